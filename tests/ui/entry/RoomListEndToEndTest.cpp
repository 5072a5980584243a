// The room list inside the connector, as start-up leaves it, against the
// local chat service: a theme picked from its menu shows the rooms with their
// head counts, a room entered from the list opens its window and goes into
// the history, its body menu keeps it as a favourite, and a room of the list
// can be spied on.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "common/Keyboard.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "datafiles/RoomEntryFile.h"
#include "entry/SecurityCheckPage.h"
#include "entry/TfConector.h"
#include "entry/TfEspiar.h"
#include "entry/TfSalas.h"
#include "frame/TMainForm.h"
#include "listeditor/TfPoly.h"
#include "room/TfCenter2.h"
#include "ui/entry/MenuPath.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

using test::MenuItem;

class RoomListEndToEnd : public test::EntryService {
 protected:
  void SetUp() override {
    test::EntryService::SetUp();
    // What the start-up makes: the connector, the room list, the log and the room menus.
    frame_ = std::make_unique<TMainForm>();
    frame_->CreateConnector();
    frame_->CreateRoomList();
    frame_->CreateLog(false);
    frame_->FillRoomMenus();
    frame_->show();
  }
  void TearDown() override {
    frame_.reset();
    test::EntryService::TearDown();
  }
  TfConector& C() { return *frame_->Connector(); }
  TfSalas& Salas() { return *frame_->RoomList(); }
  QString Log() const { return log_.lines.join(u'\n'); }
  static QStringList Captions(QMenu* menu) {
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    return captions;
  }
  QStringList HistoryCaptions() const { return Captions(frame_->findChild<QMenu*>("mnHistorico")); }

  test::ScopedHome home_;
  test::LogRecorder log_;
  std::unique_ptr<TMainForm> frame_;
};

TEST_F(RoomListEndToEnd, PickAThemeSeeTheHeadCountsAndEnterARoom) {
  ASSERT_EQ(Salas().parentWidget(), C().RoomListPlace()) << "docked in the connector's room-list page";
  EXPECT_TRUE(Salas().isVisible());
  for (const char* nick : {"primeiro", "segundo", "terceiro"})
    Service().Control("POST", QByteArray("/inject?type=entry&nodeid=354720&nick=") + nick);

  QAction* theme = MenuItem(Salas().BolMenu(), {"Idades", "20 a 30"});
  ASSERT_TRUE(theme);
  theme->trigger();
  QTreeWidget* list = Salas().List();
  ASSERT_TRUE(test::WaitUntil([&] { return list->topLevelItemCount() == 1; })) << Log().toStdString();
  const QTreeWidgetItem* row = list->topLevelItem(0);
  EXPECT_EQ(row->text(0), "20 a 30 anos");
  EXPECT_EQ(row->text(1), "3");
  EXPECT_EQ(row->text(2), "354720");

  // Entering from the list: the connector takes the service and the NodeID
  // and walks the entry up to the room window.
  list->setCurrentItem(list->topLevelItem(0));
  C().SetNick(QStringLiteral("visitante"));
  Salas().EnterButton()->click();
  EXPECT_EQ(C().Service(), ServerKind::Bol);
  EXPECT_EQ(C().NodeIdBox()->value(), 354720);
  SecurityCheckPage& page = *C().CodeCheck();
  ASSERT_TRUE(test::WaitUntil([&] { return C().CurrentMiddlePage() == TfConector::CodePage && page.HasPicture(); }))
      << Log().toStdString();
  ASSERT_TRUE(test::Type(page.CodeBox(), CodeOf(page.ShownUrl())));  // the page puts the focus there
  ASSERT_TRUE(test::Press(page.CodeBox(), Qt::Key_Return));
  TfCenter2* room = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] {
    for (QMdiSubWindow* w : frame_->Workspace()->subWindowList())
      if (auto* r = qobject_cast<TfCenter2*>(w->widget())) room = r;
    return room != nullptr;
  })) << Log().toStdString();
  EXPECT_EQ(room->windowTitle(), "20 a 30 anos");
  EXPECT_EQ(C().CurrentMiddlePage(), TfConector::RoomListPage);

  // Joining recorded the room, and the "Histórico" menu shows it.
  ASSERT_TRUE(test::WaitUntil([&] { return HistoryCaptions().contains("20 a 30 anos"); })) << Log().toStdString();
  EXPECT_EQ(ReadLines(HistoryFile()), QStringList{"BOL^20 a 30 anos^354720"});

  // The body menu offers the room to the favourites manager; "OK" keeps it.
  const auto managed = test::WhenModal<TfPoly>([](TfPoly& manager) {
    EXPECT_EQ(manager.windowTitle(), "Gerenciar Favoritos");
    EXPECT_EQ(manager.cbbServer->currentText(), "BOL");
    EXPECT_EQ(manager.feWord->text(), "20 a 30 anos");
    EXPECT_EQ(manager.feNodeID->text(), "354720");
    manager.btOk->click();
  });
  QAction* keep = nullptr;
  for (QAction* item : room->BodyMenu()->actions())
    if (item->text() == "Adicionar aos Favoritos") keep = item;
  ASSERT_TRUE(keep);
  keep->trigger();
  ASSERT_TRUE(test::WaitUntil([&] { return *managed; }));
  EXPECT_EQ(ReadLines(FavouritesFile()), QStringList{"BOL^20 a 30 anos^354720"});
  EXPECT_TRUE(Captions(frame_->findChild<QMenu*>("mnFavoritos")).contains("20 a 30 anos"));

  // The service counts the visitor too.
  Salas().RefreshAction()->trigger();
  ASSERT_TRUE(test::WaitUntil([&] { return list->topLevelItemCount() == 1; }));
  EXPECT_EQ(list->topLevelItem(0)->text(1), "4");
}

TEST_F(RoomListEndToEnd, SpyOnAClassicRoomOfTheListKeepsItsKind) {
  Service().Control("POST", "/inject?type=entry&nodeid=454740&nick=roqueiro");
  QAction* theme = MenuItem(Salas().UolMenu(), {"Bate-papo UOL - Clássico", "Interesses"});
  ASSERT_TRUE(theme);
  theme->trigger();
  QTreeWidget* list = Salas().List();
  QTreeWidgetItem* rock = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] {
    const auto found = list->findItems("Rock", Qt::MatchExactly);
    rock = found.value(0);
    return rock != nullptr;
  })) << Log().toStdString();
  list->setCurrentItem(rock);
  ASSERT_TRUE(Salas().SpyButton()->isEnabled());
  Salas().SpyButton()->click();

  TfEspiar* spy = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] {
    for (QMdiSubWindow* w : frame_->Workspace()->subWindowList())
      if (auto* s = qobject_cast<TfEspiar*>(w->widget())) spy = s;
    return spy != nullptr;
  }));
  EXPECT_EQ(spy->windowTitle(), "Espiando - Rock - NodeID 454740");
  EXPECT_EQ(spy->Session()->Kind(), ServerKind::Classic) << "the room list keeps the classic kind";
  ASSERT_TRUE(test::WaitUntil([&] { return spy->People()->count() > 0; })) << Log().toStdString();
  EXPECT_FALSE(spy->People()->findItems("roqueiro", Qt::MatchExactly).isEmpty());
  EXPECT_EQ(spy->Status()->text(), QStringLiteral("%1 pessoa(s) na sala").arg(spy->People()->count()));
}

}  // namespace
}  // namespace zumbio
