// The main frame's "Favoritos" and "Histórico" menus against the local chat
// service: built from their files after the fixed head, rebuilt after a
// change, what choosing an entry does for a visitor and a subscriber, and
// the two managers in the list editor.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TextFile.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "datafiles/RoomEntryFile.h"
#include "entry/TfConector.h"
#include "frame/FavouritesMenu.h"
#include "frame/TMainForm.h"
#include "listeditor/TfPoly.h"
#include "uisupport/ProgramIcons.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

// Looks the menu up by object name and returns null when the frame has none by that name.
QMenu* MenuNamed(TMainForm& frame, const char* name) { return frame.findChild<QMenu*>(QLatin1String(name)); }

// Separators are shown as "—", so an expected list reads like the menu.
QStringList Captions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions()) captions << (action->isSeparator() ? QStringLiteral("—") : action->text());
  return captions;
}

// Matches the raw action text, so a room's "&" must be given as "&&" here.
QAction* Item(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions())
    if (action->text() == caption) return action;
  return nullptr;
}

class FavouritesMenuTest : public test::EntryService {
 protected:
  // The frame is built only after the test has written its files, because the menus are built from
  // those files when the frame starts. The connector exists before any entry is chosen.
  void Open() {
    frame_ = std::make_unique<TMainForm>();
    frame_->CreateConnector();
    frame_->show();
  }
  // The frame is destroyed before the service fixture tears down.
  void TearDown() override {
    frame_.reset();
    test::EntryService::TearDown();
  }
  QMenu* Favourites() { return MenuNamed(*frame_, "mnFavoritos"); }
  QMenu* History() { return MenuNamed(*frame_, "mnHistorico"); }
  TfConector& C() { return *frame_->Connector(); }

  test::ScopedHome home_;
  test::LogRecorder log_;
  std::unique_ptr<TMainForm> frame_;
};

// Each entry line is server^caption^node. The comment line and the blank line make no item. Text
// from "#" onward is dropped, which leaves "Rock" with an empty tag. An unknown server keeps its
// item but gets no picture, and a fourth field does not stop the classic entry.
TEST_F(FavouritesMenuTest, EntriesFollowTheHeadInFileOrderWithThePictureOfTheirServer) {
  ASSERT_TRUE(Folders::EnsureAll());
  ASSERT_TRUE(WriteLines(FavouritesFile(), {"UOL^São Paulo (1)^554710", "# um comentário", "XYZ^Sala estranha^12",
                                            "BOL^Rock #e Blues^354740", "  ", "CLA^Clássica^454710^reservado"}));
  ASSERT_TRUE(WriteLines(HistoryFile(), {"BOL^Amizade^354730"}));
  Open();
  EXPECT_EQ(Captions(Favourites()),
            (QStringList{"Gerenciar Favoritos", "—", "São Paulo (1)", "Sala estranha", "Rock", "Clássica"}));
  EXPECT_EQ(Captions(History()), (QStringList{"Gerenciar Histórico", "Abrir Pasta de Logs...", "—", "Amizade"}));
  const struct {
    const char* caption;
    int picture;  // -1: none
    const char* tag;
  } items[] = {{"São Paulo (1)", 0, "554710"}, {"Sala estranha", -1, "12"}, {"Rock", 1, ""}, {"Clássica", 2, "454710"}};
  for (const auto& i : items) {
    const QAction* item = Item(Favourites(), QString::fromUtf8(i.caption));
    ASSERT_TRUE(item) << i.caption;
    EXPECT_EQ(item->data().toString(), i.tag) << i.caption;
    if (i.picture < 0) EXPECT_TRUE(item->icon().isNull()) << i.caption;
    else EXPECT_EQ(item->icon().pixmap(16).toImage(), ServerIcon(i.picture).pixmap(16).toImage()) << i.caption;
  }

  // A rebuild follows the file and leaves the head alone.
  ASSERT_TRUE(WriteLines(HistoryFile(), {"UOL^Rock^554740", "BOL^Amizade^354730"}));
  // Rebuilding the history menu follows the rewritten file, and a missing file leaves only the
  // head.
  frame_->HistoryChanged();
  EXPECT_EQ(Captions(History()),
            (QStringList{"Gerenciar Histórico", "Abrir Pasta de Logs...", "—", "Rock", "Amizade"}));
  ASSERT_TRUE(QFile::remove(HistoryFile()));
  frame_->HistoryChanged();
  EXPECT_EQ(Captions(History()), (QStringList{"Gerenciar Histórico", "Abrir Pasta de Logs...", "—"}));
}

// Choosing an entry with an unknown server leaves the connector as it was and logs nothing. A BOL
// entry for a visitor switches the connector and starts fetching at once.
TEST_F(FavouritesMenuTest, AnUnknownServerCodeDoesNothingAndAVisitorEntersAtOnce) {
  ASSERT_TRUE(Folders::EnsureAll());
  ASSERT_TRUE(WriteLines(FavouritesFile(), {"XYZ^Sala estranha^12", "BOL^Rock^354740"}));
  Open();
  C().SetService(ServerKind::Uol);
  C().NodeIdBox()->setValue(554710);
  log_.lines.clear();
  Item(Favourites(), QStringLiteral("Sala estranha"))->trigger();
  EXPECT_EQ(C().Service(), ServerKind::Uol);
  EXPECT_EQ(C().NodeIdBox()->value(), 554710);
  EXPECT_TRUE(log_.lines.isEmpty());

  Item(Favourites(), QStringLiteral("Rock"))->trigger();
  EXPECT_EQ(C().Service(), ServerKind::Bol);
  EXPECT_EQ(C().NodeIdBox()->value(), 354740);
  EXPECT_EQ(log_.lines.value(0), "conector|buscando informações.");
  ASSERT_TRUE(test::WaitUntil([&] { return C().CurrentMiddlePage() == TfConector::CodePage; }))
      << log_.lines.join(u'\n').toStdString();
}

TEST_F(FavouritesMenuTest, ASubscriberFirstSeesTheSubscriberPage) {
  ASSERT_TRUE(Folders::EnsureAll());
  ASSERT_TRUE(WriteLines(HistoryFile(), {"CLA^Amizade^454730"}));
  Open();
  // Logging in with the subscriber credentials makes the login one that is not a visitor's. That
  // is what makes the connector stop at the subscriber page.
  C().Login().SetCredentials(QString::fromLatin1(kUolUser), QString::fromLatin1(kUolPassword));
  bool loggedIn = false;
  C().Login().Run(false, [&] { loggedIn = true; });
  ASSERT_TRUE(test::WaitUntil([&] { return loggedIn; }));
  ASSERT_FALSE(C().Login().VisitorLogin());
  log_.lines.clear();
  Item(History(), QStringLiteral("Amizade"))->trigger();
  EXPECT_EQ(C().Service(), ServerKind::Classic);
  EXPECT_EQ(C().NodeIdBox()->value(), 454730);
  EXPECT_EQ(C().CurrentMiddlePage(), TfConector::SubscriberPage);
  EXPECT_TRUE(log_.lines.isEmpty()) << "no entry before the subscriber confirms";
}

// The frame offers a candidate: server 1, which the combo shows as BOL, a name with "&" and a
// node. The manager lists entries with ":" in place of "^" and still writes captions containing
// ":" back whole. Comment lines stay in the file.
TEST_F(FavouritesMenuTest, TheFavouritesManagerTakesTheCandidateAndKeepsCaptionsWithColons) {
  ASSERT_TRUE(Folders::EnsureAll());
  ASSERT_TRUE(WriteLines(FavouritesFile(), {"UOL^Sala: com dois pontos^554710", "# comentário: fica", "BOL^Rock^354740"}));
  Open();
  QStringList shown;
  const auto managed = test::WhenModal<TfPoly>([&](TfPoly& manager) {
    EXPECT_EQ(manager.windowTitle(), "Gerenciar Favoritos");
    EXPECT_EQ(manager.lDefinicao->text(), "Lista de favoritos");
    EXPECT_EQ(manager.lAdicionar->text(), "Servidor");
    EXPECT_TRUE(manager.FavouritesMode());
    EXPECT_EQ(manager.cbbServer->currentText(), "BOL");
    EXPECT_EQ(manager.feWord->text(), "BOL - Música - Pagode  Samba") << "the candidate drops \"&\"";
    EXPECT_EQ(manager.feNodeID->text(), "354742");
    shown = manager.Lines();
    // Row 2 is "BOL:Rock:354740". Deleting it and then pressing OK saves the list with the
    // candidate added.
    manager.lbWords->setCurrentRow(2);
    manager.btdel->click();
    manager.btOk->click();  // adds what the fields hold
  });
  frame_->OfferFavourite({1, "BOL - Música - Pagode & Samba", "354742"});
  ASSERT_TRUE(test::WaitUntil([&] { return *managed; }));
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[2], "BOL:Rock:354740") << "the separator shows as \":\"";
  EXPECT_FALSE(shown[0].contains(u'^'));
  EXPECT_EQ(ReadLines(FavouritesFile()),
            (QStringList{"UOL^Sala: com dois pontos^554710", "# comentário: fica", "BOL^BOL - Música - Pagode  Samba^354742"}));
  EXPECT_EQ(Captions(Favourites()), (QStringList{"Gerenciar Favoritos", "—", "Sala: com dois pontos",
                                                 "BOL - Música - Pagode  Samba"}));
}

// The history manager hides the word field and shows a taller list, so it can only delete entries.
// Deleting row 1 removes the Rock entry from both the file and the menu.
TEST_F(FavouritesMenuTest, TheHistoryManagerOnlyDeletesAndTheMenuFollows) {
  ASSERT_TRUE(Folders::EnsureAll());
  ASSERT_TRUE(WriteLines(HistoryFile(), {"UOL^Sala: A^554710", "BOL^Rock^354740", "BOL^Pagode & Samba^354742"}));
  Open();
  const auto managed = test::WhenModal<TfPoly>([&](TfPoly& manager) {
    EXPECT_EQ(manager.windowTitle(), "Gerenciar Histórico");
    EXPECT_EQ(manager.lDefinicao->text(), "Salas recentemente acessadas");
    EXPECT_FALSE(manager.feWord->isVisible());
    EXPECT_FALSE(manager.FavouritesMode());
    EXPECT_EQ(manager.lbWords->height(), TfPoly::kTallListHeight);
    manager.lbWords->setCurrentRow(1);
    manager.btdel->click();
    manager.btOk->click();
  });
  frame_->Actions().manageHistory->trigger();
  ASSERT_TRUE(*managed);
  EXPECT_EQ(ReadLines(HistoryFile()), (QStringList{"UOL^Sala: A^554710", "BOL^Pagode & Samba^354742"}));
  // A room's "&" shows as itself, not as a mnemonic.
  EXPECT_EQ(Captions(History()),
            (QStringList{"Gerenciar Histórico", "Abrir Pasta de Logs...", "—", "Sala: A", "Pagode && Samba"}));

  // A file that cannot be read is not offered for editing.
  ASSERT_TRUE(QFile::remove(HistoryFile()));
  // A directory in place of the history file makes the read fail.
  ASSERT_TRUE(QDir().mkdir(HistoryFile()));
  bool opened = false;
  // This check runs at the next event pass. If a manager were open and modal it would find it and
  // reject it; otherwise opened stays false.
  QTimer::singleShot(0, frame_.get(), [&] {
    if (auto* manager = qobject_cast<TfPoly*>(QApplication::activeModalWidget())) {
      opened = true;
      manager->reject();
    }
  });
  frame_->ManageHistory();
  QCoreApplication::processEvents();  // the check above runs here when no manager opened
  EXPECT_FALSE(opened);
  // The failed read is logged instead of a manager being opened.
  EXPECT_TRUE(log_.lines.contains("erro|não foi possível ler o arquivo historico.zmb"));
}

TEST_F(FavouritesMenuTest, TheLogFolderOpensThroughTheDesktop) {
  QTemporaryDir dir;
  const QString opened = dir.path() + QStringLiteral("/opened.txt");
  // With this variable set, the test expects the URL of the log folder to be written to the given
  // file. The variable is unset right after the menu item is triggered, so later tests run without
  // it.
  qputenv("ZUMBIO_OPEN_URL_LOG", opened.toLocal8Bit());
  Open();
  Item(History(), QStringLiteral("Abrir Pasta de Logs..."))->trigger();
  qunsetenv("ZUMBIO_OPEN_URL_LOG");
  const auto lines = ReadLines(opened);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, QStringList{QUrl::fromLocalFile(Folders::Log()).toString()});
}

}  // namespace
}  // namespace zumbio
