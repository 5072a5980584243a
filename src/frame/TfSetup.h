#pragma once
// The preferences dialog: ten pages that edit the settings file's keys
// ("Programa", "Histórico", "Sala", "Mensagens", "HTML", "Avisos",
// "Ortografia", "Conexão", "Logins e Senhas", and "Extras" for what today's
// chat users expect beyond them). It loads every key into its
// control when created; "OK" writes them all back, keeps the passwords in the
// keyring and closes accepted, and the frame then applies what takes effect
// at once (Logins() says what it needs). "Cancelar" writes nothing. The
// corrector table is edited in place: each change is saved at once.
#include <QDialog>
#include <optional>

#include "frame/SetupBindings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace zumbio {

class CorrectorTable;
class TXMLConfig;

// The accounts as the dialog leaves them; a password only when the user
// changed it (else the one kept stays).
struct SetupLogins {
  QString uolUser;
  std::optional<QString> uolPassword;
  QString microblogUser;
  std::optional<QString> microblogPassword;
  QString microblogText;
};

class TfSetup : public QDialog {
  Q_OBJECT
 public:
  TfSetup(CorrectorTable& corrector, QWidget* parent = nullptr);

  const SetupBindings& Bindings() const { return bindings_; }
  SetupLogins Logins() const;

  // "OK": writes every key (the dialog stays open, and says why, while a
  // colour text is not a colour).
  void Confirm();
  void ShowPage(int index);
  QTabBar* Tabs() const { return FlatTabControl1; }
  QStackedWidget* Pages() const { return pages_; }
  QPushButton* OkButton() const { return SpeedButton8; }
  QPushButton* CancelButton() const { return sbFechar; }

  // "Programa".
  QCheckBox *cbSystray, *cbMinimizar, *cbStatusBar, *cbMenu, *fcbMax, *cbAvisarFechar, *fcbLogNoConector;
  QCheckBox *fcbBoss, *fcbBossAway;
  QComboBox* cbbBoss;
  // "Histórico".
  QCheckBox *cbHistNick, *cbHistFrases, *cbHistMsgs, *cbHistSalas;
  QSpinBox *seHistNicks, *seHistFrases, *seHistMsgs, *seHistSalas;
  // "Sala".
  QCheckBox *cbLLN, *cbMaximizar, *fcbPrivada, *fcbLog, *cbPropaganda, *fcbSalvarFila, *cbSeletivo;
  QCheckBox *fcbOuvindo, *fcbZmbPlayer, *fcbMSN, *fcbMSNSala, *fcbWMP;
  QLabel* lbDownload;
  // "Mensagens".
  QCheckBox *fcbMsgAoClicarIgnorar, *fcbFlood, *fcbMsgAoIgnorar, *fcbSpam, *fcbAutoSpam, *fcbMsgSpam;
  QLineEdit *feMsgAoClicarIgnorar, *feMsgAoIgnorar, *feIgnoreMsg;
  QSpinBox *seFlood, *seFloodInterval;
  QCheckBox *fcbInitialChars, *cbFinalchars, *cbAvisarAway, *fcbIdle;
  QLineEdit *feInitialChars, *eFinalChar;
  QComboBox* cbAway;
  QSpinBox* fseIdle;
  // "HTML".
  QCheckBox *cbAutoRolagemHTML, *cbMidi, *cbImg, *fcbVisu_UOLK, *fcbUOLMaisVelho, *fcbVisu_Avatares;
  QCheckBox *fcbVisu_Emoticons, *fcbVisu_MsgColor, *fcbVisu_Format, *fcbBody, *fcbGrayOut;
  QRadioButton *rbBgcolor, *rbBackground;
  QLineEdit *cbHTMLbgcolor, *cbHTMLbgColorMsg, *cbHTMLbgColorRec, *feFontColor;
  QToolButton *fbBgColor, *fbBgColorMsg, *fbBgColorRec, *fbFontColor;  // "Cor"
  QLineEdit *eBackground, *feBackgroundImg;
  QToolButton *fbBackground, *fbBackgroundImg;  // the image buttons
  QCheckBox* fcbBackgroundPNG;
  QPushButton* fbNovaPNG;  // "Nova Imagem PNG Transparente"
  QComboBox* fcbFont;
  QSpinBox* seFontSize;
  QSpinBox* seLimiteBody;
  // "Avisos".
  QCheckBox *cbRecebe, *cbEntra, *cbSai, *cbAmigoEntra, *cbAmigoSai;
  QLineEdit *eRecebe, *eEntra, *eSai, *eAmigoEntra, *eAmigoSai;
  QToolButton *fbRecebe, *fbEntra, *fbSai, *fbAmigoEntra, *fbAmigoSai;
  QCheckBox *cbPopRecebe, *cbPopEntra, *cbPopSai, *cbPopAmigoEntra, *cbPopAmigoSai;
  QSpinBox* fePop;
  // "Ortografia".
  QListWidget *lbDe, *lbPara;
  QLineEdit *feDE, *fePARA;
  QPushButton *btAdd, *btDel, *btLimpar;
  QCheckBox *fcbUpper, *fcbCorretor;
  // "Conexão".
  QComboBox* fcbThread;
  QLabel* lbAqui;
  // "Logins e Senhas".
  QLineEdit *feAssUOLName, *feAssUOLPass, *feAssTwitterName, *feAssTwitterPass, *feTextoTwitter;
  QPushButton *fbLimparUOL, *fbLimparTwitter, *fbLimparTexto;
  QList<QLabel*> codeLabels;  // "[NOMEDASALA]", "[SERVIDOR]", "[NICK]"
  // "Extras".
  QCheckBox *cbCompletarNicks, *cbEntrarDeNovo, *cbMarcarNaoLidas, *cbNotificacoesDoSistema;

 private:
  QWidget* ProgramPage();
  QWidget* HistoryPage();
  QWidget* RoomPage();
  QWidget* MessagesPage();
  QWidget* HtmlPage();
  QWidget* AlertsPage();
  QWidget* SpellingPage();
  QWidget* ConnectionPage();
  QWidget* LoginsPage();
  QWidget* ExtrasPage();
  void BindKeys();
  void LoadPasswords(TXMLConfig& cfg);
  void StorePasswords() const;

  // HTML page.
  QToolButton* ColourButton(QLineEdit* edit);
  QToolButton* FileButton(QLineEdit* edit, const QString& filter, int chosenFilter, std::function<void()> chosen);
  void PickColour(QLineEdit* edit);
  void OpenTransparentWizard();
  // The colour text that is not a colour, with its caption; empty when all are.
  QString InvalidColour() const;

  // Corrector page.
  void FillCorrectorLists();
  void AddCorrectorPair();
  void RemoveCorrectorPair();
  void ClearCorrector();
  void ShowCorrectorMessage(const QString& message);

  CorrectorTable& corrector_;
  SetupBindings bindings_;
  QList<std::pair<QLineEdit*, QString>> colourEdits_;  // with their captions
  QTabBar* FlatTabControl1;
  QStackedWidget* pages_;
  QPushButton* SpeedButton8;  // "OK"
  QPushButton* sbFechar;      // "Cancelar"
};

}  // namespace zumbio
