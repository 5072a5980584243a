// The room list window against the local chat service: its theme menus,
// listings in the three kinds, the buttons and the context menu, and what
// entering, spying and keeping a favourite hand on.
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/TestHome.h"
#include "entry/TfSalas.h"
#include "ui/entry/MenuPath.h"
#include "uisupport/ProgramIcons.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

using test::MenuItem;

// Holds the last call any of the window's three actions made. The field what names the action. a
// and b are its two string arguments: enter leaves b empty, spy puts the node in a and the caption
// in b, and favourite puts the name in a and the node in b. Each call overwrites the one before,
// so a test resets it with {} before a check that needs a fresh start.
struct Handed {
  QString what;
  ServerKind kind = ServerKind::Uol;
  QString a, b;
};

class RoomListWindowTest : public test::EntryService {
 protected:
  // The actions are wired before the window is built because TfSalas takes them at construction.
  // Each action only records its arguments into handed_, so the tests can check what the window
  // handed on without anything entering a room.
  void SetUp() override {
    test::EntryService::SetUp();
    RoomListActions actions;
    actions.enter = [this](ServerKind kind, const QString& node) { handed_ = {"enter", kind, node, {}}; };
    actions.spy = [this](ServerKind kind, const QString& node, const QString& caption) {
      handed_ = {"spy", kind, node, caption};
    };
    actions.favourite = [this](ServerKind kind, const QString& name, const QString& node) {
      handed_ = {"favourite", kind, name, node};
    };
    salas_ = std::make_unique<TfSalas>(actions);
    // The window is sized and shown so its rows have real geometry, which the double-click test
    // needs in order to find a cell to click.
    salas_->resize(420, 400);
    salas_->show();
  }
  // The window is destroyed before the service fixture tears down, so nothing it started outlives
  // the service.
  void TearDown() override {
    salas_.reset();
    test::EntryService::TearDown();
  }
  // Chooses the theme through its menu item and waits for its rooms.
  void Choose(QMenu* menu, const QStringList& path) {
    // The spy is attached before the item is triggered, so the listing is counted even if it
    // arrives quickly. The wait then expects exactly one listingShown per choice.
    QSignalSpy shown(salas_.get(), &TfSalas::listingShown);
    QAction* item = MenuItem(menu, path);
    ASSERT_TRUE(item) << path.join(" > ").toStdString();
    item->trigger();
    // On a timeout the recorded log is printed, which shows how far the listing got.
    ASSERT_TRUE(test::WaitUntil([&] { return shown.size() == 1; })) << log_.lines.join(u'\n').toStdString();
  }
  // Flattens each top-level row as column0|column1|column2, for example "Rock|0|354740", so a
  // whole listing compares as one string list.
  QStringList Rows() const {
    QStringList rows;
    for (int i = 0; i < salas_->List()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = salas_->List()->topLevelItem(i);
      rows << row->text(0) + u'|' + row->text(1) + u'|' + row->text(2);
    }
    return rows;
  }
  void Select(int row) { salas_->List()->setCurrentItem(salas_->List()->topLevelItem(row)); }

  test::ScopedHome home_;
  test::LogRecorder log_;
  std::unique_ptr<TfSalas> salas_;
  Handed handed_;
};

// Loading reads the theme files and must log nothing. Both menus start with the hidden "Favoritos"
// placeholder, and every listed path leads to an action whose data holds its node tag.
TEST_F(RoomListWindowTest, TheThemeMenusFollowTheShippedFilesAndTheirPlaceholderIsHidden) {
  salas_->LoadThemeMenus();
  for (QMenu* menu : {salas_->UolMenu(), salas_->BolMenu()}) {
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), "Favoritos");
    EXPECT_FALSE(menu->actions().first()->isVisible());
  }
  const struct {
    QMenu* menu;
    QStringList path;
    const char* tag;
  } items[] = {
      {salas_->UolMenu(), {"Cidades e Regiões", "Sudeste", "São Paulo"}, "310101"},
      {salas_->UolMenu(), {"Papo Livre"}, "340104"},
      {salas_->UolMenu(), {"Bate-papo UOL - Clássico", "Interesses"}, "360104"},
      {salas_->BolMenu(), {"Interesses", "Música"}, "440101"},
  };
  // A missing item fails here with its path printed as "A > B > C".
  for (const auto& i : items) {
    const QAction* item = MenuItem(i.menu, i.path);
    ASSERT_TRUE(item) << i.path.join(" > ").toStdString();
    EXPECT_EQ(item->data().toString(), i.tag);
  }
  EXPECT_TRUE(log_.lines.isEmpty()) << log_.lines.join(u'\n').toStdString();
}

// Each line parsed is level^caption^node^kind, and "\n" separates the lines. Level 0 goes under
// the hidden placeholder. A line with no node, such as "1^Pai", becomes a parent for the deeper
// levels that follow it.
TEST_F(RoomListWindowTest, TheBuilderNestsByLevelAndOnlyThemeKindsChoose) {
  QMenu menu;
  AddThemeMenuPlaceholder(&menu);
  std::vector<ThemeChoice> chosen;
  const RoomMenu tree = ParseRoomMenu(QStringLiteral("0^Escondido^1^uol\n1^Pai\n2^Filho^22^uol\n2^Nada^23^xyz\n"
                                                     "1^Clássico^31^old##comentário\n1^Sem número^abc^bol\nX^Fim^9^uol\n"
                                                     "1^Depois^10^uol"),
                                      QStringLiteral("teste"));
  // Six items are built: Escondido, Pai, Filho, Nada, Clássico and Sem número. The line "X^Fim"
  // stops the build, so it and "Depois" are not counted.
  EXPECT_EQ(FillThemeMenu(&menu, tree, [&](const ThemeChoice& c) { chosen.push_back(c); }), 6);
  QAction* placeholder = menu.actions().first();
  EXPECT_FALSE(placeholder->isVisible());
  EXPECT_EQ(placeholder->menu()->actions().first()->text(), "Escondido");
  EXPECT_FALSE(MenuItem(&menu, {"Depois"})) << "a level that is not a number ends the menu";
  MenuItem(&menu, {"Pai"})->trigger();  // a parent only opens its submenu
  // Nada has the kind "xyz", which is not one of the known kinds, so triggering it records no
  // choice.
  MenuItem(&menu, {"Pai", "Nada"})->trigger();
  EXPECT_TRUE(chosen.empty());
  MenuItem(&menu, {"Pai", "Filho"})->trigger();
  // The kind "old" chooses the classic service, and the text after "##" does not stop the choice.
  MenuItem(&menu, {"Clássico"})->trigger();
  // A node that is not a number, here "abc", is handed on as "0" (see chosen[2]).
  MenuItem(&menu, {"Sem número"})->trigger();
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0].mode, ServerKind::Uol);
  EXPECT_EQ(chosen[0].nodeId, "22");
  EXPECT_EQ(chosen[0].caption, "Filho");
  EXPECT_EQ(chosen[1].mode, ServerKind::Classic);
  EXPECT_EQ(chosen[1].nodeId, "31");
  EXPECT_EQ(chosen[2].mode, ServerKind::Bol);
  EXPECT_EQ(chosen[2].nodeId, "0");
}

// One entry is injected into room 554714 first. That is why the second São Paulo row reads 1 in
// the middle column while every other room reads 0.
TEST_F(RoomListWindowTest, AThemeOfEachKindListsItsRoomsWithHeaderPicturesAndLogLines) {
  salas_->LoadThemeMenus();
  Service().Control("POST", "/inject?type=entry&nodeid=554714&nick=fulano");
  struct Case {
    QMenu* menu;
    QStringList path;
    const char* header;
    const char* loading;
    QStringList rows;
    int picture;
  };
  const Case cases[] = {
      {salas_->UolMenu(), {"Cidades e Regiões", "Sudeste", "São Paulo"}, "UOL - São Paulo",
       "salas|carregando salas UOL...", {"São Paulo (1)|0|554710", "São Paulo (2)|1|554714"}, 0},
      {salas_->BolMenu(), {"Interesses", "Música"}, "BOL - Música", "salas|carregando salas BOL...",
       {"Rock|0|354740", "Sertanejo|0|354741", "Pagode & Samba|0|354742"}, 1},
      {salas_->UolMenu(), {"Bate-papo UOL - Clássico", "Idades"}, "UOL - Idades",
       "salas|carregando salas UOL Clássicas...", {"20 a 30 anos|0|454720", "Mais de 50|0|454722"}, 0},
      {salas_->UolMenu(), {"Salas de Assinantes", "Assinantes UOL"}, "UOL - Assinantes UOL",
       "salas|carregando salas UOL...", {"Sala do Assinante|0|554780", "Clube dos Assinantes|0|554781"}, 0},
  };
  for (const Case& c : cases) {
    // The log is cleared per case so the exact comparison below sees only this listing's two
    // lines.
    log_.lines.clear();
    Choose(c.menu, c.path);
    // The header is "<service> - <caption>". A classic theme still shows "UOL - " in its header,
    // while its loading line says "UOL Clássicas".
    EXPECT_EQ(salas_->Header()->text(), QString::fromUtf8(c.header));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(log_.lines, (QStringList{QString::fromUtf8(c.loading), "Salas|Listagem completa."}));
    const QTreeWidgetItem* first = salas_->List()->topLevelItem(0);
    // Icons are compared as 16-pixel images. The classic case expects picture 0, the same as UOL,
    // and BOL expects picture 1.
    EXPECT_EQ(first->icon(0).pixmap(16).toImage(), ServerIcon(c.picture).pixmap(16).toImage());
    EXPECT_EQ(first->textAlignment(1), int(Qt::AlignCenter));
  }
  // A subscribers' theme without rooms says so.
  log_.lines.clear();
  // A subscribers' theme with no rooms adds a third log line after the usual two.
  Choose(salas_->UolMenu(), {"Salas de Assinantes", "Assinantes - Encontros"});
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(log_.lines, (QStringList{"salas|carregando salas UOL...", "Salas|Listagem completa.",
                                     "assinantes|Nenhuma sala criada neste tema."}));
  // Undoes the entry injected at the start of the test.
  Service().Control("POST", "/inject?type=exit&nodeid=554714&nick=fulano");
}

// Atualizar only refetches once a theme has been chosen. The refetch logs only "Listagem
// completa.", not the loading line.
TEST_F(RoomListWindowTest, AtualizarFetchesTheChosenThemeAgainAndNothingBeforeATheme) {
  QSignalSpy shown(salas_.get(), &TfSalas::listingShown);
  // No theme has been chosen yet, so this must neither log nor emit listingShown. The count of 1
  // checked further down proves the second part.
  salas_->RefreshAction()->trigger();
  EXPECT_TRUE(log_.lines.isEmpty());
  salas_->ChooseTheme({ServerKind::Uol, QStringLiteral("310101"), QStringLiteral("São Paulo")});
  ASSERT_TRUE(test::WaitUntil([&] { return shown.size() == 1; }));
  ASSERT_EQ(Rows().size(), 2);
  EXPECT_EQ(shown.size(), 1) << "Atualizar before a theme fetched something";
  Service().Control("POST", "/inject?type=entry&nodeid=554710&nick=beltrano");
  log_.lines.clear();
  salas_->RefreshAction()->trigger();
  // The refresh empties the list at once, before the new listing arrives.
  EXPECT_EQ(salas_->List()->topLevelItemCount(), 0);
  ASSERT_TRUE(test::WaitUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(Rows().first(), "São Paulo (1)|1|554710");
  // The injected entry shows as 1 in the first row's middle column after the refetch.
  EXPECT_EQ(log_.lines, QStringList{"Salas|Listagem completa."});
  Service().Control("POST", "/inject?type=exit&nodeid=554710&nick=beltrano");
}

// Two themes are chosen without waiting in between, so both answers are in flight together. The
// header follows the last choice, but each answer adds its own row, tagged with the kind it was
// requested for.
TEST_F(RoomListWindowTest, AListingThatArrivesAfterAModeSwitchGoesToItsOwnReader) {
  QSignalSpy shown(salas_.get(), &TfSalas::listingShown);
  salas_->ChooseTheme({ServerKind::Uol, QStringLiteral("330101"), QStringLiteral("Amizade")});
  salas_->ChooseTheme({ServerKind::Bol, QStringLiteral("430101"), QStringLiteral("Amizade")});
  ASSERT_TRUE(test::WaitUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(salas_->Header()->text(), "BOL - Amizade");
  QStringList byMode;
  for (int i = 0; i < salas_->List()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = salas_->List()->topLevelItem(i);
    byMode << QStringLiteral("%1 %2").arg(int(TfSalas::RowMode(row))).arg(row->text(2));
  }
  // Sorting makes the check independent of which answer arrived first.
  byMode.sort();
  EXPECT_EQ(byMode, (QStringList{"0 554730", "1 354730"}));
  // Entering each row goes to the service it was listed by.
  for (int i = 0; i < 2; ++i) {
    Select(i);
    salas_->EnterSelected();
    // Entering hands on the kind stored in the row, not the window's current mode.
    EXPECT_EQ(handed_.kind, TfSalas::RowMode(salas_->List()->topLevelItem(i)));
  }
}

// Row 2 of this BOL theme is "Pagode & Samba" with node 354742. The theme caption is given as
// "M&úsica" so the test can see how "&" is treated in the favourite name.
TEST_F(RoomListWindowTest, RowCommandsAreOnlyForASelectedRowAndHandTheRoomOn) {
  salas_->ChooseTheme({ServerKind::Bol, QStringLiteral("440101"), QStringLiteral("M&úsica")});
  ASSERT_TRUE(test::WaitUntil([&] { return salas_->List()->topLevelItemCount() == 3; }));
  // With no row selected, both buttons and every non-separator item of the context menu are off,
  // and EnterSelected hands nothing on.
  EXPECT_FALSE(salas_->EnterButton()->isEnabled());
  EXPECT_FALSE(salas_->SpyButton()->isEnabled());
  salas_->ContextMenu()->popup(QPoint(0, 0));
  for (QAction* item : salas_->ContextMenu()->actions())
    EXPECT_FALSE(!item->isSeparator() && item->isEnabled()) << item->text().toStdString();
  salas_->ContextMenu()->hide();
  salas_->EnterSelected();
  EXPECT_TRUE(handed_.what.isEmpty());

  Select(2);
  EXPECT_TRUE(salas_->EnterButton()->isEnabled());
  EXPECT_TRUE(salas_->SpyButton()->isEnabled());
  salas_->EnterButton()->click();
  EXPECT_EQ(handed_.what, "enter");
  EXPECT_EQ(handed_.kind, ServerKind::Bol);
  EXPECT_EQ(handed_.a, "354742");
  salas_->SpyButton()->click();
  EXPECT_EQ(handed_.what, "spy");
  // The spy caption is "Espiando - <room> - NodeID <node>". The room's "&" is kept here.
  EXPECT_EQ(handed_.b, "Espiando - Pagode & Samba - NodeID 354742");
  salas_->ContextMenu()->popup(QPoint(0, 0));
  for (QAction* item : salas_->ContextMenu()->actions()) EXPECT_TRUE(item->isSeparator() || item->isEnabled());
  // The last context-menu item is the favourite command.
  salas_->ContextMenu()->actions().last()->trigger();
  salas_->ContextMenu()->hide();
  EXPECT_EQ(handed_.what, "favourite");
  EXPECT_EQ(handed_.kind, ServerKind::Bol);
  // The favourite name is "<service> - <theme> - <room>" with every "&" dropped. "M&úsica" becomes
  // "Música", and "Pagode & Samba" keeps both spaces, giving the double space.
  EXPECT_EQ(handed_.a, "BOL - Música - Pagode  Samba");
  EXPECT_EQ(handed_.b, "354742");

  // A double click enters and leaves the buttons off.
  handed_ = {};
  const QTreeWidgetItem* row = salas_->List()->topLevelItem(0);
  const QRect cell = salas_->List()->visualItemRect(row);
  // The window must be exposed before synthesized mouse events can reach the list's viewport.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(salas_.get()));
  QTest::mouseClick(salas_->List()->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(salas_->List()->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(handed_.what, "enter");
  EXPECT_EQ(handed_.a, "354740");
  // After a double click enters row 0 (node 354740), both buttons are off again.
  EXPECT_FALSE(salas_->EnterButton()->isEnabled());
  EXPECT_FALSE(salas_->SpyButton()->isEnabled());
}

TEST_F(RoomListWindowTest, WithoutASpyWindowTheSpyCommandsStayOff) {
  // Replacing salas_ destroys the fixture's window. The new one gets only an enter action; spy and
  // favourite are left empty.
  salas_ = std::make_unique<TfSalas>(RoomListActions{[](ServerKind, const QString&) {}, {}, {}});
  // ShowListing takes a raw classic answer directly. Its single room comes from the link with
  // nodeid=7 and is named "A".
  salas_->ShowListing(ServerKind::Classic, QStringLiteral("<th><span>OCUPANTES\n<th><a href=\"goroom.html?nodeid=7\" "
                                                          "onclick=\"abreSala(7,1);\" rel=\"nofollow\">A</a></th>\n"
                                                          "blocoFacebook"));
  // Even with a row selected, Espiar stays off when no spy action was given.
  Select(0);
  EXPECT_TRUE(salas_->EnterButton()->isEnabled());
  EXPECT_FALSE(salas_->SpyButton()->isEnabled());
  const QHeaderView* header = salas_->List()->header();
  // The columns are fixed at 230, 53 and 80 pixels, and the header does not respond to clicks.
  EXPECT_EQ(header->sectionSize(0), 230);
  EXPECT_EQ(header->sectionSize(1), 53);
  EXPECT_EQ(header->sectionSize(2), 80);
  EXPECT_FALSE(header->sectionsClickable());
}

}  // namespace
}  // namespace zumbio
