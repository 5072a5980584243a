// The room window's people side without a service: the list view with its
// groups, pictures and counter, clicks, the nick menus and the "Ignore"
// submenu, and the room's ignore list in the list editor. Commands that talk
// to the service are in the end-to-end tests.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "listeditor/TfPoly.h"
#include "room/ComposerPanel.h"
#include "room/TfCenter2.h"
#include "room/UserListView.h"

namespace zumbio {
namespace {

// Builds the script text that RefreshUserList is given: the nicks are joined with '>' into one
// argument, so {"Eu", "Ana"} becomes "Eu>Ana".
QString Participants(const QStringList& nicks) {
  return QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"\");</script>")
      .arg(nicks.join(u'>'));
}

// "Group: caption picture" for every row the view shows, headers included.
QStringList Rows(QTreeWidget* view) {
  QStringList rows;
  for (int g = 0; g < view->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = view->topLevelItem(g);
    // Hidden groups and their children add no rows. In the first test below, a fresh room shows
    // only "[Usuários]" because its other groups are hidden.
    if (group->isHidden()) continue;
    rows << "[" + group->text(0) + "]";
    for (int i = 0; i < group->childCount(); ++i)
      rows << group->child(i)->text(0) + " " + group->child(i)->data(0, Qt::UserRole).toString();
  }
  return rows;
}

// Each caption is prefixed with "hidden:" when invisible and then "off:" when disabled, so an item
// that is both reads "hidden:off:Caps Lock".
QStringList Captions(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions())
    out << (a->isVisible() ? "" : "hidden:") + QString(a->isEnabled() ? "" : "off:") + a->text();
  return out;
}

class PeopleWindowTest : public ::testing::Test {
 protected:
  // The room is not shown. The service nick "Eu" is what the tests expect as the user's own entry:
  // picture 93, a blank third column, and the target chosen when a clicked nick is absent.
  TfCenter2* NewRoom() {
    auto* room = new TfCenter2(frame, ServerKind::Uol);
    frame.AddChild(room);
    room->Session().ServiceNick = "Eu";
    return room;
  }
  // Declared before frame, so it is constructed first and destroyed last, around the frame's whole
  // life.
  test::ScopedHome home;
  TMainForm frame;
};

TEST_F(PeopleWindowTest, TheListShowsGroupsPicturesAndTheCounter) {
  TfCenter2* room = NewRoom();
  EXPECT_EQ(Rows(room->lvUsers), (QStringList{"[Usuários]", "Todos 88"}));
  EXPECT_EQ(room->lPessoas->text(), "Pessoas");
  EXPECT_EQ(room->UserView().SelectedNick(), "Todos");
  EXPECT_TRUE(room->lvUsers->isHeaderHidden());

  frame.Lists().SetFriends({"Amiga"});
  frame.Lists().SetBlack({"Negro"});
  // Amiga is both a friend and ignored. In the expected rows she sits under Amigos with 89, while
  // Chato (ignored, 90) and Negro (black-listed, 91) go under Ignorados.
  room->Visit().People().IgnoredNicks = {"Chato", "Amiga"};
  room->RefreshUserList(Participants({"zeca", "Eu", "Amiga", "Chato", "Negro", "[05]Bia", "ana&amp;co"}));
  EXPECT_EQ(Rows(room->lvUsers), (QStringList{"[Amigos]", "Amiga 89", "[Usuários]", "Todos 88", "Eu 93",
                                              "ana&co 87", "Bia 5", "zeca 87", "[Ignorados]", "Chato 90",
                                              "Negro 91"}));
  EXPECT_EQ(room->lPessoas->text(), "7 pessoa(s)");
  QTreeWidgetItem* bia = room->UserView().Item("[05]Bia");
  ASSERT_NE(bia, nullptr);
  EXPECT_EQ(bia->text(1), "[05]Bia");
  EXPECT_EQ(bia->text(2), "[05]Bia");
  EXPECT_FALSE(bia->icon(0).isNull());
  EXPECT_EQ(room->UserView().Item("Eu")->text(2), "  ");

  // Who leaves goes; the friends list edited elsewhere follows on the next refresh.
  frame.Lists().SetFriends({});
  // After ListsEdited and the next refresh, Amiga is no longer a friend and falls under Ignorados
  // with 90; everyone not in the new list is gone.
  frame.ListsEdited();
  room->RefreshUserList(Participants({"Eu", "Amiga"}));
  EXPECT_EQ(Rows(room->lvUsers), (QStringList{"[Usuários]", "Todos 88", "Eu 93", "[Ignorados]", "Amiga 90"}));
  EXPECT_EQ(room->lPessoas->text(), "2 pessoa(s)");
}

TEST_F(PeopleWindowTest, ClicksInTheListAndOnTheTabsFollowEachOther) {
  frame.show();
  TfCenter2* room = NewRoom();
  room->RefreshUserList(Participants({"Eu", "Ana", "Bia"}));
  QTreeWidget* list = room->lvUsers;
  UserListView& view = room->UserView();
  QTreeWidgetItem* ana = view.Item("Ana");
  // A click on Ana's entry makes her the current target tab.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(ana).center());
  EXPECT_EQ(room->Targets().CurrentTab().nick, "Ana");
  EXPECT_EQ(room->pControle->pcWhoto->tabText(room->pControle->pcWhoto->currentIndex()), "Ana");
  // A click on the "Todos" tab selects its entry.
  QTabBar* tabs = room->pControle->pcWhoto;
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(view.SelectedNick(), "Todos");
  // A nick clicked in the body: selected and the target; one gone: the user.
  room->NickClicked("Bia");
  EXPECT_EQ(view.SelectedNick(), "Bia");
  EXPECT_EQ(room->Targets().CurrentTab().nick, "Bia");
  // An absent nick leaves the list selection on Bia but turns the target back to the user.
  room->NickClicked("Ninguem");
  EXPECT_EQ(view.SelectedNick(), "Bia");
  EXPECT_EQ(room->Targets().CurrentTab().nick, "Eu");
  // The target leaves the room: the tab closes and the user's entry is selected.
  room->SelectTarget("Ana");
  // Ana's tab closes; the Bia and Eu tabs opened by the clicks above stay.
  room->RefreshUserList(Participants({"Eu", "Bia"}));
  EXPECT_EQ(room->Targets().CurrentTab().nick, "Eu");
  EXPECT_EQ(view.SelectedNick(), "Eu");
  QStringList captions;
  for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
  EXPECT_EQ(captions, (QStringList{"Todos", "Bia", "Eu"}));
}

TEST_F(PeopleWindowTest, NickMenusShowTheirItemsForTheNick) {
  frame.show();
  TfCenter2* room = NewRoom();
  frame.Lists().SetFriends({"Amiga"});
  frame.Lists().SetBlack({"Negro"});
  room->Visit().People().IgnoredNicks = {"Chato"};
  room->RefreshUserList(Participants({"Eu", "Amiga", "Chato", "Negro", "Zeca&Cia"}));

  // The list's menu opens on an entry once the list has the focus.
  room->activateWindow();
  // The list's menu opens only once the list has the focus, so the signal is emitted after waiting
  // for it.
  room->lvUsers->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return room->lvUsers->hasFocus(); }));
  QTreeWidgetItem* zeca = room->UserView().Item("Zeca&Cia");
  emit room->lvUsers->customContextMenuRequested(room->lvUsers->visualItemRect(zeca).center());
  NickMenu* menu = room->ListMenu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  menu->close();
  // The nick's '&' is doubled so the menu does not take it as a shortcut mark. The "off:" items
  // are disabled section headings.
  EXPECT_EQ(Captions(menu),
            (QStringList{"Zeca&&Cia", "off:     Normal", "Mensagem", "Ignorar", "Adicionar à Lista de Amigos",
                         "Adicionar à Lista Negra", "off:     Extra", "Adicionar à Fila de Midis",
                         "off:     Frases", "Enviar tagline", "Cantada", "Machista", "Assim disse Onário",
                         "off:     Inútil", "Informar o link para download", "Receber mensagens somente de amigos"}));
  // The first item, the nick itself, is the bold default action.
  EXPECT_EQ(menu->defaultAction(), menu->actions().first());
  EXPECT_TRUE(menu->defaultAction()->font().bold());

  // Friend and black-list items by place: the body's friend item waits for an ignored nick.
  const struct {
    const char* nick;
    bool listFriend, bodyFriend, black;
    const char* ignoreCaption;
  } cases[] = {
      {"Amiga", false, false, true, "Ignorar"},
      {"Chato", true, false, true, "Deixar de Ignorar"},
      {"Negro", true, true, false, "Ignorar"},
      {"Zeca&Cia", true, true, true, "Ignorar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nick);
    room->ShowBodyNickMenu(c.nick, QPoint(10, 10));
    NickMenu* body = room->BodyNickMenu();
    ASSERT_TRUE(body->isVisible());
    body->close();
    EXPECT_EQ(body->Item(NickMenu::Command::Friend)->isEnabled(), c.bodyFriend);
    EXPECT_EQ(body->Item(NickMenu::Command::Black)->isEnabled(), c.black);
    EXPECT_EQ(body->Item(NickMenu::Command::Ignore)->text(), c.ignoreCaption);
    // The state is built from the frame's lists and the room's ignore list, as for the list's own
    // menu.
    NickMenu::State state;
    state.nick = c.nick;
    state.isFriend = frame.Lists().IsFriend(c.nick);
    state.blackListed = frame.Lists().IsBlack(c.nick);
    state.ignored = room->Visit().People().IsIgnored(c.nick);
    menu->Prepare(state);
    EXPECT_EQ(menu->Item(NickMenu::Command::Friend)->isEnabled(), c.listFriend);
  }
  // A nick that is not present gets no menu.
  room->BodyNickMenu()->close();
  room->ShowBodyNickMenu("Ninguem", QPoint(10, 10));
  EXPECT_FALSE(room->BodyNickMenu()->isVisible());

  // Friends-only mode from the menu: the item's caption and mark follow.
  menu->Prepare({"Zeca&Cia"});
  menu->Item(NickMenu::Command::FriendsOnly)->trigger();
  EXPECT_TRUE(room->Visit().People().FriendsOnly);
  NickMenu::State on{"Zeca&Cia"};
  on.friendsOnly = true;
  menu->Prepare(on);
  EXPECT_EQ(menu->Item(NickMenu::Command::FriendsOnly)->text(), "Você está recebendo mensagens somente de amigos");
  EXPECT_TRUE(menu->Item(NickMenu::Command::FriendsOnly)->isChecked());
  // Zeca's picture goes from 87 to 90, the value the ignored entries carry in the first test.
  EXPECT_EQ(room->UserView().Item("Zeca&Cia")->data(0, Qt::UserRole).toInt(), 90);
}

TEST_F(PeopleWindowTest, TheIgnoreSubmenuTogglesTheFilters) {
  TfCenter2* room = NewRoom();
  QMenu* ignore = nullptr;
  // The submenu is found as the action with a menu whose text is "Ignore".
  for (QAction* a : room->MoreMenu()->actions())
    if (a->menu() && a->text() == "Ignore") ignore = a->menu();
  ASSERT_NE(ignore, nullptr);
  EXPECT_EQ(Captions(ignore), (QStringList{"Lista de Ignorados", "Flood", "hidden:off:Caps Lock", "Spam",
                                           "Auto resposta - Flood", "Auto resposta - Spam",
                                           "Enviar mensagem ao ignorar"}));
  // A reference, so the reads below see what the triggers change.
  const FilterSwitches& s = room->Visit().People().Switches;
  EXPECT_TRUE(s.flood);
  EXPECT_TRUE(s.spam);
  EXPECT_FALSE(s.replyFlood);
  // The items toggle: Flood goes from on to off, and the spam auto reply from off to on.
  ignore->actions()[1]->trigger();  // "Flood"
  ignore->actions()[5]->trigger();  // "Auto resposta - Spam"
  EXPECT_FALSE(s.flood);
  EXPECT_TRUE(s.replySpam);
  EXPECT_FALSE(ignore->actions()[1]->isChecked());
}

TEST_F(PeopleWindowTest, TheRoomsIgnoreListOpensInTheEditorsRoomMode) {
  TfCenter2* room = NewRoom();
  room->Visit().People().IgnoredNicks = {"Chato", "Mala"};
  room->RefreshUserList(Participants({"Eu", "Chato"}));
  QStringList seen;
  // Set before the click, since the editor is shown modally from it. ran reports whether the
  // callback ran.
  auto ran = test::WhenModal<TfPoly>([&](TfPoly& d) {
    // The editor lists Mala too, though only Chato is present in the room.
    seen << d.windowTitle() << d.lDefinicao->text() << d.Lines().join(',');
    EXPECT_FALSE(d.feWord->isVisibleTo(&d));
    EXPECT_FALSE(d.btadd->isVisibleTo(&d));
    EXPECT_TRUE(d.RoomModeForDeleting());
    EXPECT_TRUE(d.RoomModeForClearing());
    // Cancel leaves the room's list as it was, as the checks after it show.
    d.btCancel->click();
  });
  room->fsbIgnorados->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(seen, (QStringList{"Lista de ignorados na sala atual", "Lista de nicks ignorados", "Chato,Mala"}));
  EXPECT_EQ(room->Visit().People().IgnoredNicks, (QStringList{"Chato", "Mala"}));
  EXPECT_EQ(room->fsbIgnorados->toolTip(), "Lista de ignorados nesta sala");
}

TEST_F(PeopleWindowTest, TheFramesIgnoreListEntryIsThereWhileARoomIsInFront) {
  frame.show();
  QAction* entry = frame.Actions().ignoreList;
  QAction* button = nullptr;
  for (QAction* tool : frame.ToolBar()->actions())
    if (tool->toolTip() == "Lista de Ignorados") button = tool;
  ASSERT_NE(button, nullptr);
  // With no room in front, the menu entry and the tool button are both hidden.
  EXPECT_FALSE(entry->isVisible());
  EXPECT_FALSE(button->isVisible());

  TfCenter2* room = NewRoom();
  frame.Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(room->parentWidget()));
  EXPECT_TRUE(entry->isVisible());
  EXPECT_TRUE(button->isVisible());
  room->Visit().People().IgnoredNicks = {"Chato"};
  auto ran = test::WhenModal<TfPoly>([](TfPoly& d) {
    EXPECT_EQ(d.windowTitle(), "Lista de ignorados na sala atual");
    // Clearing the words and pressing OK empties the room's ignore list.
    d.lbWords->clear();
    d.btOk->click();
  });
  button->trigger();
  ASSERT_TRUE(*ran);
  EXPECT_TRUE(room->Visit().People().IgnoredNicks.isEmpty());

  // Another child window in front: the entry goes.
  frame.Workspace()->setActiveSubWindow(frame.AddChild(new QLabel("outra")));
  EXPECT_FALSE(entry->isVisible());
  EXPECT_FALSE(button->isVisible());
}

}  // namespace
}  // namespace zumbio
