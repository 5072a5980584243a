// The room list inside the connector, as start-up leaves it, against the
// local chat service: a theme picked from its menu shows the rooms with their
// head counts, and a room entered from the list opens its window.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/TestHome.h"
#include "entry/SecurityCheckPage.h"
#include "entry/TfConector.h"
#include "entry/TfSalas.h"
#include "room/TfCenter2.h"
#include "shell/TMainForm.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

QAction* MenuItem(QMenu* menu, const QStringList& path) {
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == caption && action->isVisible()) found = action;
    if (!found) return nullptr;
    menu = found->menu();
  }
  return found;
}

class RoomListEndToEnd : public test::EntryService {
 protected:
  void SetUp() override {
    test::EntryService::SetUp();
    // What start-up steps 3, 4, 5 and 7 make.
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
  QTest::keyClicks(page.CodeBox(), CodeOf(page.ShownUrl()));
  QTest::keyClick(page.CodeBox(), Qt::Key_Return);
  TfCenter2* room = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] {
    for (QMdiSubWindow* w : frame_->Workspace()->subWindowList())
      if (auto* r = qobject_cast<TfCenter2*>(w->widget())) room = r;
    return room != nullptr;
  })) << Log().toStdString();
  EXPECT_EQ(room->windowTitle(), "20 a 30 anos");
  EXPECT_EQ(C().CurrentMiddlePage(), TfConector::RoomListPage);

  // The service counts the visitor too.
  Salas().RefreshAction()->trigger();
  ASSERT_TRUE(test::WaitUntil([&] { return list->topLevelItemCount() == 1; }));
  EXPECT_EQ(list->topLevelItem(0)->text(1), "4");
}

}  // namespace
}  // namespace zumbio
