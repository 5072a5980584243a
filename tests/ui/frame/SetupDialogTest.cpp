// The preferences dialog: every key it edits goes into its control and back
// out unchanged, bad stored values come in as the nearest valid ones, and
// its buttons, links and the corrector page do what the user asks.
#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/PasswordScrambler.h"
#include "base/TXMLConfig.h"
#include "common/LogAndFiles.h"
#include "common/ModalDialog.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "frame/TfSetup.h"
#include "media/TfPNG.h"
#include "media/TransparentPng.h"
#include "ui/frame/SetupDriving.h"
#include "text/Corrector.h"

namespace zumbio {
namespace {

// A key's stored text when it is absent from the file.
const QString kAbsent = QStringLiteral("\x01");

// Reads the key through a fresh TXMLConfig on every call. It returns kAbsent when the key is
// missing, which keeps a missing key apart from one stored as empty text.
QString Stored(const std::pair<QString, QString>& key) {
  const TXMLConfig cfg;
  return cfg.ReadString(key.first, key.second, kAbsent);
}

// What the binding's control shows, as its first key would store it.
QString Shown(const SetupBinding& b) {
  using K = SetupBinding::Kind;
  // Check and radio buttons give "1" or "0", a spin box its value in decimal, a choice box its
  // index, a font box its item text, and the line-edit kinds their text.
  switch (b.kind) {
    case K::Check:
    case K::Radio: return static_cast<QAbstractButton*>(b.control)->isChecked() ? "1" : "0";
    case K::Number: return QString::number(static_cast<QSpinBox*>(b.control)->value());
    case K::Choice: return QString::number(static_cast<QComboBox*>(b.control)->currentIndex());
    case K::Font: return static_cast<QComboBox*>(b.control)->currentText();
    case K::Text:
    case K::Colour:
    case K::File: return static_cast<QLineEdit*>(b.control)->text();
  }
  // Reached only for a kind value outside the enumerators handled above.
  return {};
}

class SetupDialogTest : public ::testing::Test {
 protected:
  // Runs before each test, so the user-data folder that MakeFile writes into is in place.
  void SetUp() override { Folders::EnsureAll(); }

  // The dialog shown as the frame shows it, but not modal, so the test goes on.
  TfSetup* Open() {
    // Each call destroys the previous dialog and builds a new one on the fixture's corrector
    // table. The corrector test relies on this: its edits show up in corrector_ itself.
    dialog_ = std::make_unique<TfSetup>(corrector_);
    dialog_->show();
    // This is an EXPECT and not an ASSERT because the function returns a pointer, and gtest's
    // fatal assertions can only be used in functions returning void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return dialog_.get();
  }

  // These wrappers bind the shared driving helpers to whichever dialog Open() made last.
  void Click(QAbstractButton* button) { test::Click(*dialog_, button); }
  void Retype(QWidget* field, const QString& text) { test::Retype(*dialog_, field, text); }
  void ShowPageOf(QWidget* control) { test::ShowPageOf(*dialog_, control); }

  // Writes a one-byte file so the path exists. The dialog clears picture paths that point at
  // missing files, as the bad-values test shows.
  static QString MakeFile(const QString& name) {
    const QString path = Folders::UserData() + name;
    EXPECT_TRUE(test::WriteBytes(path, "x"));
    return path;
  }

  // The declaration order means dialog_ is destroyed first, before the corrector table it uses,
  // and the home directory goes last.
  test::ScopedHome home_;
  CorrectorTable corrector_;
  std::unique_ptr<TfSetup> dialog_;
};

TEST_F(SetupDialogTest, EveryKeyLoadsIntoItsControlAndOkWritesItBackUnchanged) {
  // Values other than the defaults, made from what the controls offer.
  std::vector<std::pair<std::pair<QString, QString>, QString>> stored;
  {
    // A first dialog, opened on an empty home, gives each binding its default. Each binding then
    // gets a stored value that differs from that default.
    for (const SetupBinding& b : Open()->Bindings().All()) {
      using K = SetupBinding::Kind;
      const QString shown = Shown(b);
      QString other;
      switch (b.kind) {
        // A check box's value is flipped: "1" becomes "0" and "0" becomes "1".
        case K::Check: other = shown == "1" ? "0" : "1"; break;
        case K::Radio:
          // A radio pair writes its first key as shown and its second key as the opposite. For
          // example, shown "1" gives keys[0]="1" and keys[1]="0", and the reopened control shows
          // "0". The continue skips the shared write at the bottom.
          stored.push_back({b.keys[0], shown == "1" ? "1" : "0"});
          stored.push_back({b.keys[1], shown == "1" ? "0" : "1"});
          continue;
        case K::Number: {
          const auto* box = static_cast<QSpinBox*>(b.control);
          // One step up unless the box is at its maximum, then one step down. For example,
          // Pop_Delay 7 gives 8, while a value of 5000 with maximum 5000 gives 4999.
          other = QString::number(box->value() < box->maximum() ? box->value() + 1 : box->value() - 1);
          break;
        }
        case K::Choice: {
          const auto* box = static_cast<QComboBox*>(b.control);
          // The next index, wrapping round. For example, index 2 of 3 items gives (2 + 1) % 3 = 0.
          other = QString::number((box->currentIndex() + 1) % box->count());
          break;
        }
        // The running count makes every text unique, and the "é" checks that non-ASCII text
        // survives the round trip. For example, with 12 pairs stored so far the text is "t12é".
        case K::Text: other = QStringLiteral("t%1é").arg(stored.size()); break;
        // Two digits from the count, zero-padded, keep the colour at six hex digits. For example,
        // 7 pairs give "#12ab07" and 123 pairs give "#12ab23".
        case K::Colour: other = QStringLiteral("#12ab%1").arg(stored.size() % 100, 2, 10, QLatin1Char('0')); break;
        // The file is actually created, since a picture that does not exist would be cleared on
        // load.
        case K::File: other = MakeFile(QStringLiteral("f%1.png").arg(stored.size())); break;
        case K::Font: {
          const auto* box = static_cast<QComboBox*>(b.control);
          // A fatal assertion here ends the whole test body, not just this iteration.
          ASSERT_GT(box->count(), 1) << "one font only on this display";
          // Picks item 1 when item 0 is shown, and item 0 otherwise.
          other = box->itemText(box->currentIndex() == 0 ? 1 : 0);
          break;
        }
      }
      // Every key of a binding gets the same value, so mirrored keys stay equal.
      for (const auto& key : b.keys) stored.push_back({key, other});
    }
  }
  {
    // All values are written together, before the second dialog reads them.
    TXMLConfig cfg;
    for (const auto& [key, value] : stored) cfg.WriteString(key.first, key.second, value);
  }

  // The reopened dialog must show each stored value, then OK must write every pair back exactly as
  // it was stored, both keys of each radio pair included.
  auto dialog = Open();
  // (The last key is the one the control shows: a radio pair's second, a mirror's equal.)
  for (const SetupBinding& b : dialog->Bindings().All())
    EXPECT_EQ(Shown(b), Stored(b.keys.back())) << b.keys.back().second.toStdString();
  Click(dialog->OkButton());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  for (const auto& [key, value] : stored) EXPECT_EQ(Stored(key), value) << key.second.toStdString();
}

// Checks that the dialog binds exactly this list of keys, no more and no fewer.
TEST_F(SetupDialogTest, EveryKeyOfItsPagesHasItsControl) {
  // The keys the dialog edits, by section; "StatusBar" and "Ver_Avatar" are
  // the keys the frame and the rooms follow, kept equal to the dialog's own.
  const std::pair<const char*, QStringList> pages[] = {
      {"Geral", {"Systray", "Minimizar", "Status", "StatusBar", "Menu", "Maximizar", "Avisar_Fechar", "Log_Conector",
                 "usar_bosskey", "boss_key", "boss_away"}},
      {"Sala", {"LLN", "Maximizar", "Privativa_Janela", "SalvarLog", "FazerPropaganda", "SalvarFila", "Musica_Winamp",
                "Musica_ZmbPlayer", "Musica_MSN", "Sala_MSN", "WMP", "MsgAoClicarIgnorar", "MsgAoClicarIgnorar_Text",
                "IgnorarFlood", "IgnoreMsgs", "IgnoreInterval", "MsgAoIgnorado", "MsgAoIgnorado_Text", "IgnorarSpam",
                "AutoUpdateSpam", "MsgAoIgnorarSpam", "MsgAoIgnorar_Text"}},
      {"Banner", {"RsvSeletivo", "Initial", "Initial_Text", "Final", "Final_Text", "AvisarAway", "MsgAway", "Idle",
                  "Idle_Interval"}},
      {"HTML", {"RolagemAutomatica", "Midi", "Imagem", "Ver_UOLK", "Perfil_UOL_Antigo", "Ver_Avatares", "Ver_Avatar",
                "Ver_Emoticons", "Ver_MsgsColor", "Ver_MsgsFormat", "Limpar_Body", "Action_UOL", "CorFundo",
                "CorFundo_Text", "CorFundoMsg", "CorFundoRec", "Fundo", "Fundo_Text", "Imagem_Transp",
                "Imagem_Transp_Text", "Font_Name", "Font_Size", "Font_Color", "Limite_Body"}},
      {"Som", {"Recebe", "Recebe_Text", "Entra", "Entra_Text", "Sai", "Sai_Text", "Amigo_Entra", "Amigo_Entra_Text",
               "Amigo_Sai", "Amigo_Sai_Text"}},
      {"Popup", {"Pop_Recebe", "Pop_Entra", "Pop_Sai", "Pop_Amigo_Entra", "Pop_Amigo_Sai", "Pop_Delay"}},
      {"Corretor", {"PrimeiraMaiuscula", "Corretor"}},
      {"Conexão", {"Thread"}},
      {"Histórico", {"Nicks", "Nicks_Count", "Frases", "Frases_Count", "Msgs", "Msgs_Count", "Salas", "Salas_Count"}},
      // The passwords go to the keyring, not to the file.
      {"Login", {"Usuario", "Usuario_Twitter", "Twitter_Text"}},
      {"Extras", {"CompletarNicks", "EntrarDeNovo", "MarcarNaoLidas", "NotificacoesDoSistema"}},
  };
  // Both lists hold "section/key" strings and are sorted, so order does not matter. Duplicates are
  // kept, so a key bound twice would also fail.
  QStringList wanted, bound;
  for (const auto& [section, keys] : pages)
    for (const QString& key : keys) wanted << QString::fromUtf8(section) + '/' + key;
  for (const SetupBinding& b : Open()->Bindings().All())
    for (const auto& [section, key] : b.keys) bound << section + '/' + key;
  wanted.sort();
  bound.sort();
  EXPECT_EQ(bound, wanted);
}

// With no settings file, OK must write every key except those whose control shows empty text.
TEST_F(SetupDialogTest, WithoutASettingsFileOkWritesEveryDefaultButEmptyTexts) {
  auto dialog = Open();
  Click(dialog->OkButton());
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  const TXMLConfig cfg;
  for (const SetupBinding& b : dialog->Bindings().All()) {
    for (const auto& key : b.keys) {
      const QString value = cfg.ReadString(key.first, key.second, kAbsent);
      // Only text kinds can show an empty string. A check box shows "0", so it must still be
      // written.
      const bool emptyText = Shown(b).isEmpty();
      EXPECT_EQ(value == kAbsent, emptyText) << key.second.toStdString();
    }
  }
  // The defaults, as every reader reads them.
  EXPECT_EQ(cfg.ReadString("Sala", "MsgAoIgnorado_Text", kAbsent), "Você passa a ser ignorado.");
  EXPECT_EQ(cfg.ReadString("HTML", "Font_Name", kAbsent), "Verdana");
  EXPECT_EQ(cfg.ReadString("Popup", "Pop_Delay", kAbsent), "7");
  EXPECT_EQ(cfg.ReadString("Geral", "Status", kAbsent), "1");
  EXPECT_EQ(cfg.ReadString("Login", "Twitter_Text", kAbsent), "Estou na sala [NOMEDASALA] do [SERVIDOR]");
  EXPECT_EQ(cfg.ReadString("Som", "Recebe_Text", kAbsent), Folders::Program() + "som/bipbip.wav");
  // Neither password key may appear in the file at all.
  for (const char* password : {"Senha", "Senha_Twitter"}) EXPECT_EQ(cfg.ReadString("Login", password, kAbsent), kAbsent);
}

// Each stored value is a bad one, either out of range, unparsable, malformed or a missing file.
// The dialog must load the nearest valid value and OK must store that instead. For example,
// Pop_Delay 99999 becomes the maximum 5000, Idle_Interval 1 becomes 3, Font_Size 2 becomes 8,
// "cinco" becomes 5, and the five-digit "#12345" becomes "#000000".
TEST_F(SetupDialogTest, BadStoredValuesOpenAsTheNearestValidOnesAndAreWrittenBackValid) {
  const QString picture = MakeFile("fundo.jpg");
  struct Case {
    const char *section, *key, *stored, *shown;
  };
  const Case cases[] = {
      {"Sala", "IgnoreMsgs", "cinco", "5"},           {"Popup", "Pop_Delay", "99999", "5000"},
      {"Banner", "Idle_Interval", "1", "3"},           {"Banner", "MsgAway", "40", "17"},
      {"Conexão", "Thread", "-1", "0"},                {"Histórico", "Nicks_Count", "0", "1"},
      {"HTML", "Font_Size", "2", "8"},                 {"HTML", "Font_Name", "Fonte Que Não Há", "Verdana"},
      {"HTML", "CorFundo_Text", "azul", "#FFFFFF"},    {"HTML", "Font_Color", "#12345", "#000000"},
      {"HTML", "Fundo_Text", "/não/existe/fundo.jpg", ""}, {"HTML", "Fundo", "1", "0"},
      {"HTML", "CorFundo", "0", "1"},                  {"HTML", "Imagem_Transp", "1", "0"},
      {"HTML", "Imagem_Transp_Text", "C:\\Zumbio\\imagem\\bg_msg_gen.png", ""},
      {"HTML", "Ver_Avatar", "x", "1"},
  };
  {
    TXMLConfig cfg;
    for (const Case& c : cases) cfg.WriteString(c.section, c.key, QString::fromUtf8(c.stored));
    // Ver_Avatares is stored alongside the cases but is not itself among the values checked.
    cfg.WriteString("HTML", "Ver_Avatares", "1");
  }
  // The capture starts before Open() so it records what loading reports. At least one line must
  // name Fundo_Text, the missing picture.
  test::LogCapture log;
  auto dialog = Open();
  Click(dialog->OkButton());
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  // The missing picture path is stored as empty and Fundo flips to "0", while CorFundo flips to
  // "1" in its place.
  for (const Case& c : cases) EXPECT_EQ(Stored({c.section, c.key}), QString::fromUtf8(c.shown)) << c.key;
  EXPECT_TRUE(log.lines.join('\n').contains("Fundo_Text")) << log.lines.join('\n').toStdString();

  // A picture that is there stays chosen.
  {
    TXMLConfig cfg;
    cfg.Write(Keys::HTML::Fundo, true);
    cfg.Write(Keys::HTML::FundoText, picture);
  }
  // Open() destroys the earlier dialog, so the dialog pointer is reassigned here rather than
  // reused.
  dialog = Open();
  EXPECT_TRUE(dialog->rbBackground->isChecked());
  EXPECT_EQ(dialog->eBackground->text(), picture);
}

TEST_F(SetupDialogTest, PopupDelayTakesFiveThousandSeconds) {
  auto dialog = Open();
  // 5000 is the top of the range, and it must be accepted and stored as typed.
  Retype(dialog->fePop, "5000");
  EXPECT_EQ(dialog->fePop->value(), 5000);
  Click(dialog->OkButton());
  EXPECT_EQ(Stored({"Popup", "Pop_Delay"}), "5000");
}

TEST_F(SetupDialogTest, EachTabShowsItsPageAndCancelWritesNothing) {
  auto dialog = Open();
  const QStringList tabs{"Programa", "Histórico", "Sala", "Mensagens", "HTML", "Avisos", "Ortografia", "Conexão",
                         "Logins e Senhas", "Extras"};
  ASSERT_EQ(dialog->Tabs()->count(), tabs.size());
  // Clicking from the last tab back to the first means each click lands on a tab other than the
  // one just shown. A click that did nothing would leave the previous index and fail.
  for (int i = tabs.size() - 1; i >= 0; --i) {
    EXPECT_EQ(dialog->Tabs()->tabText(i), tabs[i]);
    QTest::mouseClick(dialog->Tabs(), Qt::LeftButton, Qt::NoModifier, dialog->Tabs()->tabRect(i).center());
    EXPECT_EQ(dialog->Pages()->currentIndex(), i);
  }
  // Even after a check box is changed, Cancel must leave no settings file at all.
  Click(dialog->cbSystray);
  Click(dialog->CancelButton());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(QFile::exists(TXMLConfig().FileName()));
}

TEST_F(SetupDialogTest, ColourButtonsTakeTheChosenColourAndATextThatIsNoColourIsExplained) {
  auto dialog = Open();
  ShowPageOf(dialog->fbBgColorRec);
  // The handler picks the colour and accepts, standing in for the user.
  auto picked = test::WhenModal<QColorDialog>([](QColorDialog& d) {
    d.setCurrentColor(QColor(0xAB, 0x01, 0xCD));
    d.accept();
  });
  Click(dialog->fbBgColorRec);
  ASSERT_TRUE(*picked);
  // The line edit takes the colour as lower-case hex, with 0xAB, 0x01, 0xCD giving "#ab01cd".
  EXPECT_EQ(dialog->cbHTMLbgColorRec->text(), "#ab01cd");
  // The button's icon is repainted in the chosen colour, sampled at the centre of a 16x16 pixmap.
  EXPECT_EQ(dialog->fbBgColorRec->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(0xAB, 0x01, 0xCD));

  // "#zz0000" is not a colour. OK must warn, naming the value and the field, keep the dialog open,
  // and write nothing.
  Retype(dialog->feFontColor, "#zz0000");
  QString said;
  auto warned = test::WhenModal<QMessageBox>([&said](QMessageBox& box) {
    said = box.text();
    box.accept();
  });
  Click(dialog->OkButton());
  ASSERT_TRUE(*warned);
  EXPECT_TRUE(said.contains("\"#zz0000\" não é uma cor (Cor da fonte)")) << said.toStdString();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(QFile::exists(TXMLConfig().FileName()));  // nothing written while a colour is wrong

  // Once the text is a valid colour, OK writes both the font colour and the colour picked earlier
  // from the button.
  Retype(dialog->feFontColor, "#00ff00");
  Click(dialog->OkButton());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Stored({"HTML", "Font_Color"}), "#00ff00");
  EXPECT_EQ(Stored({"HTML", "CorFundoRec"}), "#ab01cd");
}

TEST_F(SetupDialogTest, PictureAndSoundButtonsFillTheirFieldAndChooseWhatUsesIt) {
  const QString picture = MakeFile("corpo.jpg"), messages = MakeFile("msg.png"), sound = MakeFile("entra.wav");
  auto dialog = Open();
  struct Case {
    QToolButton* button;
    QString file;
    QLineEdit* field;
    QAbstractButton* chosen;
    QString filter;
  };
  // Each button opens a file dialog with the filter shown. Choosing a file fills the field and,
  // where there is a toggle, turns it on. The sound button has no toggle.
  const Case cases[] = {
      {dialog->fbBackground, picture, dialog->eBackground, dialog->rbBackground, "Arquivo JPEG (*.jpg)"},
      {dialog->fbBackgroundImg, messages, dialog->feBackgroundImg, dialog->fcbBackgroundPNG, "Arquivo JPEG (*.jpg)"},
      {dialog->fbEntra, sound, dialog->eEntra, nullptr, "MP3 ou WAV (*.mp3 *.wav)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field->objectName().toStdString());
    ShowPageOf(c.button);
    Click(c.button);
    // The file dialog opens modal to the preferences without blocking; its first
    // showing may take a while on a busy machine.
    QFileDialog* d = nullptr;
    // The file dialog is found as a child of the preferences dialog, and the test polls until it
    // is visible.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      d = dialog->findChild<QFileDialog*>();
      return d && d->isVisible();
    }, 60000));
    EXPECT_EQ(d->selectedNameFilter(), c.filter);
    // The QPointer becomes null when the file dialog is deleted, which is how the wait below tells
    // that it is gone.
    const QPointer<QFileDialog> open(d);
    d->selectFile(c.file);
    static_cast<QDialog*>(d)->accept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open; }, 20000));  // gone with its choice
    EXPECT_EQ(c.field->text(), c.file);
    if (c.chosen) {
      EXPECT_TRUE(c.chosen->isChecked());
    }
  }
  // The wizard's picture becomes the messages' background; "Cancelar" there changes nothing.
  dialog->feBackgroundImg->clear();
  dialog->fcbBackgroundPNG->setChecked(false);
  ShowPageOf(dialog->fbNovaPNG);
  // Cancel runs first, and the field and check box must stay blank. Then OK fills the field with
  // the transparent picture's path and checks the box.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancelar");
    auto wizard = test::WhenModal<TfPNG>(
        [ok](TfPNG& w) { QTest::mouseClick(ok ? w.btOk : w.btCancelar, Qt::LeftButton); }, 120000);
    Click(dialog->fbNovaPNG);
    ASSERT_TRUE(*wizard);
    EXPECT_EQ(dialog->feBackgroundImg->text(), ok ? TransparentPngPath() : QString());
    EXPECT_EQ(dialog->fcbBackgroundPNG->isChecked(), ok);
  }
}

TEST_F(SetupDialogTest, CodeLabelsAddToTheMicroblogTextAndLinksAndClearButtonsAct) {
  auto dialog = Open();
  Retype(dialog->feTextoTwitter, "Na ");
  // Each code label, clicked in turn, appends its code to the text: "Na " becomes "Na
  // [NOMEDASALA][SERVIDOR][NICK]".
  for (QLabel* code : dialog->codeLabels) QTest::mouseClick(code, Qt::LeftButton);
  EXPECT_EQ(dialog->feTextoTwitter->text(), "Na [NOMEDASALA][SERVIDOR][NICK]");
  Click(dialog->fbLimparTexto);
  EXPECT_EQ(dialog->feTextoTwitter->text(), "");

  Retype(dialog->feAssUOLName, "ana@uol.com.br");
  Retype(dialog->feAssUOLPass, "segredo");
  Retype(dialog->feAssTwitterName, "ana");
  Retype(dialog->feAssTwitterPass, "piu");
  // Each clear button empties both the name and the password of its own login only.
  Click(dialog->fbLimparUOL);
  EXPECT_EQ(dialog->feAssUOLName->text() + dialog->feAssUOLPass->text(), "");
  EXPECT_EQ(dialog->feAssTwitterName->text(), "ana");
  Click(dialog->fbLimparTwitter);
  EXPECT_EQ(dialog->feAssTwitterName->text() + dialog->feAssTwitterPass->text(), "");
  // Cleared passwords count as changed: "OK" forgets the kept ones.
  EXPECT_EQ(dialog->Logins().uolPassword, QString());
  EXPECT_EQ(dialog->Logins().microblogPassword, QString());

  ShowPageOf(dialog->fcbThread);
  // The link resets the connection choice from index 2 back to index 0.
  dialog->fcbThread->setCurrentIndex(2);
  QTest::mouseClick(dialog->lbAqui, Qt::LeftButton);
  EXPECT_EQ(dialog->fcbThread->currentIndex(), 0);
}

TEST_F(SetupDialogTest, PasswordsGoToTheKeyringAndNeverIntoTheSettingsFile) {
  {
    // An old file's scrambled microblog password is read once.
    TXMLConfig cfg;
    // Only the old scrambled form is stored. The dialog must still show the password in plain
    // text.
    cfg.Write(Keys::Login::SenhaTwitter, ScramblePassword("antiga", PasswordScramblerKey()));
  }
  auto dialog = Open();
  EXPECT_EQ(dialog->feAssTwitterPass->text(), "antiga");
  // A password only loaded, not edited, counts as unchanged and reports no value.
  EXPECT_FALSE(dialog->Logins().microblogPassword);  // not changed
  Retype(dialog->feAssUOLPass, "segredo1");
  Retype(dialog->feAssTwitterPass, "segredo2");
  Click(dialog->OkButton());
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Logins().uolPassword, "segredo1");
  EXPECT_EQ(dialog->Logins().microblogPassword, "segredo2");
  // The whole settings file is searched for each new password, both plain and in scrambled form.
  const QByteArray file = test::ReadBytes(TXMLConfig().FileName());
  for (const char* password : {"segredo1", "segredo2"}) {
    EXPECT_FALSE(file.contains(password));
    EXPECT_FALSE(file.contains(ScramblePassword(password, PasswordScramblerKey()).toUtf8()));
  }
  // This session (with or without a keyring) reads them back.
  dialog = Open();
  // Reading the passwords back can take time, so the test polls for each field.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->feAssUOLPass->text() == "segredo1"; }, 20000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->feAssTwitterPass->text() == "segredo2"; }, 20000));
}

TEST_F(SetupDialogTest, TheCorrectorPageAddsRemovesAndClearsWithItsMessages) {
  // The table is replaced before Open() so the dialog lists these two entries.
  corrector_ = CorrectorTable::FromLines({"vc=você", "q=que"});
  auto dialog = Open();
  ShowPageOf(dialog->lbDe);
  EXPECT_EQ(dialog->lbDe->count(), 2);
  // Both buttons start disabled: the fields are empty and no row is selected.
  EXPECT_FALSE(dialog->btAdd->isEnabled());
  EXPECT_FALSE(dialog->btDel->isEnabled());

  Retype(dialog->feDE, "blz");
  EXPECT_FALSE(dialog->btAdd->isEnabled());  // the right word is missing
  Retype(dialog->fePARA, "beleza");
  Click(dialog->btAdd);
  // The table in memory appends at the end, while the saved file is sorted.
  EXPECT_EQ(corrector_.Lines(), (QStringList{"vc=você", "q=que", "blz=beleza"}));
  EXPECT_EQ(dialog->lbDe->item(2)->text() + "=" + dialog->lbPara->item(2)->text(), "blz=beleza");
  EXPECT_EQ(dialog->feDE->text() + dialog->fePARA->text(), "");
  EXPECT_EQ(LoadCorrectorTable()->Lines(), (QStringList{"blz=beleza", "q=que", "vc=você"}));  // sorted in the file

  QString said;
  // Builds a handler that records "title|text" of the next message box and clicks the given
  // button.
  auto answer = [&said](QMessageBox::StandardButton button) {
    return test::WhenModal<QMessageBox>([&said, button](QMessageBox& box) {
      said = box.windowTitle() + "|" + box.text();
      box.button(button)->click();
    });
  };
  // "VC" is refused as a duplicate of "vc", so the comparison ignores case, and the table keeps
  // its 3 entries.
  Retype(dialog->feDE, "VC");
  Retype(dialog->fePARA, "vocês");
  auto refused = answer(QMessageBox::Ok);
  Click(dialog->btAdd);
  ASSERT_TRUE(*refused);
  EXPECT_EQ(said, "Zumbio - Corretor Ortográfico|A palavra \"VC\" já está na lista");
  EXPECT_EQ(corrector_.Size(), 3);

  // A line chosen in one box is chosen in the other; "Cancel" keeps it.
  QTest::mouseClick(dialog->lbPara->viewport(), Qt::LeftButton, Qt::NoModifier,
                    dialog->lbPara->visualItemRect(dialog->lbPara->item(0)).center());
  EXPECT_EQ(dialog->lbDe->currentRow(), 0);
  ASSERT_TRUE(dialog->btDel->isEnabled());
  auto kept = answer(QMessageBox::Cancel);
  Click(dialog->btDel);
  ASSERT_TRUE(*kept);
  EXPECT_EQ(said, "Zumbio - Corretor Ortográfico|Tem certeza que deseja remover a palavra \"vc\"?");
  EXPECT_EQ(corrector_.Size(), 3);
  auto removed = answer(QMessageBox::Ok);
  Click(dialog->btDel);
  ASSERT_TRUE(*removed);
  // Removing "vc" leaves the other two entries in their order, and both lists drop the row.
  EXPECT_EQ(corrector_.Lines(), (QStringList{"q=que", "blz=beleza"}));
  EXPECT_EQ(dialog->lbDe->count(), 2);
  EXPECT_EQ(dialog->lbPara->item(0)->text(), "que");

  // The question, then the message of what was done.
  std::shared_ptr<bool> told;
  // The second handler is armed inside the first, while the question is up and before OK is
  // clicked. The confirmation that follows OK is therefore caught too.
  auto cleared = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
    said = box.text();
    told = test::WhenModal<QMessageBox>([&](QMessageBox& next) {
      said += "|" + next.text();
      next.accept();
    });
    box.button(QMessageBox::Ok)->click();
  });
  Click(dialog->btLimpar);
  ASSERT_TRUE(*cleared);
  ASSERT_TRUE(told && *told);
  EXPECT_EQ(said, "Tem certeza que deseja deletar todos os itens?|Itens deletados.");
  EXPECT_EQ(corrector_.Size(), 0);
  EXPECT_EQ(dialog->lbDe->count() + dialog->lbPara->count(), 0);
  // Clearing the table also empties the saved file.
  EXPECT_EQ(LoadCorrectorTable()->Size(), 0);
}

}  // namespace
}  // namespace zumbio
