/*
 * A preferences dialog that builds ten pages into a stacked widget driven by a tab bar. Each
 * control is tied to a settings key through SetupBindings, and at construction the controls are
 * filled from TXMLConfig and the password keyring. The order of construction matters: the page
 * builders create the controls, BindKeys registers them, and only then does the load run. Confirm
 * checks every colour text, writes all bound keys, stores any changed passwords and accepts. The
 * corrector lists mirror the CorrectorTable row by row.
 */
#include "frame/TfSetup.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include "base/TXMLConfig.h"
#include "frame/SetupRules.h"
#include "frame/SetupWidgets.h"
#include "platform/PasswordKeyring.h"
#include "room/AwayTexts.h"

namespace zumbio {
namespace {

// The band on the left with the dialog's title written upwards.
class TitleBand : public QWidget {
 public:
  // The band is 44 pixels across, and the rotated 30-pixel title fits within it.
  explicit TitleBand(QWidget* parent) : QWidget(parent) { setFixedWidth(44); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Moving the origin to the bottom-left corner and turning by -90 degrees makes x run upwards
    // and y rightwards, so the text reads bottom to top. The rectangle is therefore given in
    // rotated terms: its width is the band's height less 16 and its height is the band's width,
    // e.g. 8,0,384,44 for a 44 by 400 band.
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(8, 0, height() - 16, width()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Preferências"));
  }
};

// Index i names page i: this order must match the page list in the constructor, and ShowPage takes
// indices into both.
const char* const kPageNames[] = {"Programa", "Histórico", "Sala",    "Mensagens",      "HTML",
                                  "Avisos",   "Ortografia", "Conexão", "Logins e Senhas", "Extras"};

}  // namespace

TfSetup::TfSetup(CorrectorTable& corrector, QWidget* parent) : QDialog(parent), corrector_(corrector) {
  setObjectName(QStringLiteral("TfSetup"));
  setWindowTitle(QStringLiteral("Zumbio - Preferências"));

  FlatTabControl1 = new QTabBar(this);
  FlatTabControl1->setObjectName(QStringLiteral("FlatTabControl1"));
  FlatTabControl1->setExpanding(false);
  // UTF-8 because several names carry accents.
  for (const char* name : kPageNames) FlatTabControl1->addTab(QString::fromUtf8(name));
  pages_ = new QStackedWidget(this);
  // Each builder creates its page's controls and sets the member pointers that BindKeys then uses.
  for (QWidget* page : {ProgramPage(), HistoryPage(), RoomPage(), MessagesPage(), HtmlPage(), AlertsPage(),
                        SpellingPage(), ConnectionPage(), LoginsPage(), ExtrasPage()})
    pages_->addWidget(page);
  // Only the tab bar drives the stack; ShowPage sets both directly.
  connect(FlatTabControl1, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  SpeedButton8 = setup::Button(this, "SpeedButton8", QStringLiteral("OK"));
  sbFechar = setup::Button(this, "sbFechar", QStringLiteral("Cancelar"));
  connect(SpeedButton8, &QPushButton::clicked, this, &TfSetup::Confirm);
  connect(sbFechar, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(SpeedButton8);
  buttons->addWidget(sbFechar);

  auto* right = new QVBoxLayout;
  right->addWidget(FlatTabControl1);
  right->addWidget(pages_, 1);
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 8, 8);
  layout->addWidget(new TitleBand(this));
  layout->addLayout(right, 1);

  // BindKeys runs before Load so that every control is registered when the values are read.
  BindKeys();
  {
    // One config object serves both the bound keys and the loading of the passwords.
    TXMLConfig cfg;
    bindings_.Load(cfg);
    LoadPasswords(cfg);
  }
  FillCorrectorLists();
  ShowPage(0);
}

void TfSetup::ShowPage(int index) {
  // Both are set directly, because a tab that is already current emits no currentChanged.
  FlatTabControl1->setCurrentIndex(index);
  pages_->setCurrentIndex(index);
}

void TfSetup::BindKeys() {
  SetupBindings& b = bindings_;
  namespace K = Keys;
  b.Check(cbSystray, K::Geral::Systray);
  b.Check(cbMinimizar, K::Geral::Minimizar);
  // The box drives the frame's status bar, which follows "StatusBar"; the
  // dialog's own "Status" is kept equal to it.
  b.Check(cbStatusBar, K::Geral::StatusBar, {K::Geral::Status});
  b.Check(cbMenu, K::Geral::Menu);
  b.Check(fcbMax, K::Geral::Maximizar);
  b.Check(cbAvisarFechar, K::Geral::AvisarFechar);
  b.Check(fcbLogNoConector, K::Geral::LogConector);
  b.Check(fcbBoss, K::Geral::UsarBossKey);
  b.Choice(cbbBoss, K::Geral::BossKey);
  b.Check(fcbBossAway, K::Geral::BossAway);

  b.Check(cbHistNick, K::Historico::Nicks);
  b.Number(seHistNicks, K::Historico::NicksCount);
  b.Check(cbHistFrases, K::Historico::Frases);
  b.Number(seHistFrases, K::Historico::FrasesCount);
  b.Check(cbHistMsgs, K::Historico::Msgs);
  b.Number(seHistMsgs, K::Historico::MsgsCount);
  b.Check(cbHistSalas, K::Historico::Salas);
  b.Number(seHistSalas, K::Historico::SalasCount);

  b.Check(cbLLN, K::Sala::LLN);
  b.Check(cbMaximizar, K::Sala::Maximizar);
  b.Check(fcbPrivada, K::Sala::PrivativaJanela);
  b.Check(fcbLog, K::Sala::SalvarLog);
  b.Check(cbPropaganda, K::Sala::FazerPropaganda);
  b.Check(fcbSalvarFila, K::Sala::SalvarFila);
  b.Check(cbSeletivo, K::Banner::RsvSeletivo);
  b.Check(fcbOuvindo, K::Sala::MusicaWinamp);
  b.Check(fcbZmbPlayer, K::Sala::MusicaZmbPlayer);
  b.Check(fcbMSN, K::Sala::MusicaMSN);
  b.Check(fcbMSNSala, K::Sala::SalaMSN);
  b.Check(fcbWMP, K::Sala::WMP);

  b.Check(fcbMsgAoClicarIgnorar, K::Sala::MsgAoClicarIgnorar);
  b.Text(feMsgAoClicarIgnorar, K::Sala::MsgAoClicarIgnorarText);
  b.Check(fcbFlood, K::Sala::IgnorarFlood);
  b.Number(seFlood, K::Sala::IgnoreMsgs);
  b.Number(seFloodInterval, K::Sala::IgnoreInterval);
  b.Check(fcbMsgAoIgnorar, K::Sala::MsgAoIgnorado);
  b.Text(feMsgAoIgnorar, K::Sala::MsgAoIgnoradoTextDialog);
  b.Check(fcbSpam, K::Sala::IgnorarSpam);
  b.Check(fcbAutoSpam, K::Sala::AutoUpdateSpam);
  b.Check(fcbMsgSpam, K::Sala::MsgAoIgnorarSpam);
  b.Text(feIgnoreMsg, K::Sala::MsgAoIgnorarText);
  b.Check(fcbInitialChars, K::Banner::Initial);
  b.Text(feInitialChars, K::Banner::InitialText);
  b.Check(cbFinalchars, K::Banner::Final);
  b.Text(eFinalChar, K::Banner::FinalText);
  b.Check(cbAvisarAway, K::Banner::AvisarAway);
  b.Choice(cbAway, K::Banner::MsgAway);
  b.Check(fcbIdle, K::Banner::Idle);
  b.Number(fseIdle, K::Banner::IdleInterval);

  b.Check(cbAutoRolagemHTML, K::HTML::RolagemAutomatica);
  b.Check(cbMidi, K::HTML::Midi);
  b.Check(cbImg, K::HTML::Imagem);
  b.Check(fcbVisu_UOLK, K::HTML::VerUOLK);
  b.Check(fcbUOLMaisVelho, K::HTML::PerfilUOLAntigo);
  // The room window follows "Ver_Avatar"; the dialog's own "Ver_Avatares" is kept equal to it.
  b.Check(fcbVisu_Avatares, K::HTML::VerAvatar, {K::HTML::VerAvatares});
  b.Check(fcbVisu_Emoticons, K::HTML::VerEmoticons);
  b.Check(fcbVisu_MsgColor, K::HTML::VerMsgsColor);
  b.Check(fcbVisu_Format, K::HTML::VerMsgsFormat);
  b.Check(fcbBody, K::HTML::LimparBody);
  b.Check(fcbGrayOut, K::HTML::ActionUOL);
  // The two radio buttons share one choice, each tied to its own key.
  b.Radio(rbBgcolor, K::HTML::CorFundo, rbBackground, K::HTML::Fundo);
  b.Colour(cbHTMLbgcolor, K::HTML::CorFundoText);
  b.File(eBackground, K::HTML::FundoText, [this] { rbBgcolor->setChecked(true); });
  b.Colour(cbHTMLbgColorMsg, K::HTML::CorFundoMsg);
  b.Colour(cbHTMLbgColorRec, K::HTML::CorFundoRec);
  b.Check(fcbBackgroundPNG, K::HTML::ImagemTransp);
  b.File(feBackgroundImg, K::HTML::ImagemTranspText, [this] { fcbBackgroundPNG->setChecked(false); });
  b.Font(fcbFont, K::HTML::FontName);
  b.Number(seFontSize, K::HTML::FontSize);
  b.Number(seLimiteBody, K::HTML::LimiteBody);
  b.Colour(feFontColor, K::HTML::FontColor);

  b.Check(cbRecebe, K::Som::Recebe);
  b.Text(eRecebe, K::Som::RecebeText());
  b.Check(cbEntra, K::Som::Entra);
  b.Text(eEntra, K::Som::EntraText);
  b.Check(cbSai, K::Som::Sai);
  b.Text(eSai, K::Som::SaiText);
  b.Check(cbAmigoEntra, K::Som::AmigoEntra);
  b.Text(eAmigoEntra, K::Som::AmigoEntraText);
  b.Check(cbAmigoSai, K::Som::AmigoSai);
  b.Text(eAmigoSai, K::Som::AmigoSaiText);
  b.Check(cbPopRecebe, K::Popup::PopRecebe);
  b.Check(cbPopEntra, K::Popup::PopEntra);
  b.Check(cbPopSai, K::Popup::PopSai);
  b.Check(cbPopAmigoEntra, K::Popup::PopAmigoEntra);
  b.Check(cbPopAmigoSai, K::Popup::PopAmigoSai);
  b.Number(fePop, K::Popup::PopDelay);

  b.Check(fcbUpper, K::Corretor::PrimeiraMaiuscula);
  b.Check(fcbCorretor, K::Corretor::Corretor);

  b.Choice(fcbThread, K::Conexao::Thread);

  // Only the user names and the default text are bound to keys; the passwords never pass through
  // bindings_ and are handled by LoadPasswords and StorePasswords.
  b.Text(feAssUOLName, K::Login::Usuario);
  b.Text(feAssTwitterName, K::Login::UsuarioTwitter);
  b.Text(feTextoTwitter, K::Login::TwitterText);

  b.Check(cbCompletarNicks, K::Extras::CompletarNicks);
  b.Check(cbEntrarDeNovo, K::Extras::EntrarDeNovo);
  b.Check(cbMarcarNaoLidas, K::Extras::MarcarNaoLidas);
  b.Check(cbNotificacoesDoSistema, K::Extras::NotificacoesDoSistema);
}

void TfSetup::Confirm() {
  // InvalidColour returns the whole message, caption included, and it is shown as is.
  const QString invalid = InvalidColour();
  if (!invalid.isEmpty()) {
    QMessageBox::warning(this, windowTitle(), invalid);
    return;
  }
  {
    TXMLConfig cfg;
    bindings_.Write(cfg);
  }  // saved before the keyring may take an old copy of a password out of the file
  StorePasswords();
  accept();
}

SetupLogins TfSetup::Logins() const {
  // isModified is set by user edits and by the "Limpar" buttons; a keyring answer arriving through
  // setText does not set it, so a loaded password counts as unchanged.
  SetupLogins logins{feAssUOLName->text(), std::nullopt, feAssTwitterName->text(), std::nullopt,
                     feTextoTwitter->text()};
  if (feAssUOLPass->isModified()) logins.uolPassword = feAssUOLPass->text();
  if (feAssTwitterPass->isModified()) logins.microblogPassword = feAssTwitterPass->text();
  return logins;
}

void TfSetup::LoadPasswords(TXMLConfig& cfg) {
  const std::pair<StoredPassword, QLineEdit*> fields[] = {{StoredPassword::Subscriber, feAssUOLPass},
                                                          {StoredPassword::Microblog, feAssTwitterPass}};
  for (const auto& [which, edit] : fields) {
    // The keyring may answer after the user has typed: what they typed stays.
    LoadPassword(which, cfg, [field = QPointer<QLineEdit>(edit)](const QString& password) {
      // The QPointer turns null if the field is gone before the keyring answers.
      if (field && !field->isModified()) field->setText(password);
    });
  }
}

void TfSetup::StorePasswords() const {
  const SetupLogins logins = Logins();
  // A password is stored only when changed; one cleared with "Limpar" is stored as empty text.
  if (logins.uolPassword) StorePassword(StoredPassword::Subscriber, *logins.uolPassword);
  if (logins.microblogPassword) StorePassword(StoredPassword::Microblog, *logins.microblogPassword);
}

}  // namespace zumbio
