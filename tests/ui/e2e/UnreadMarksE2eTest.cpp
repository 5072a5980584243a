// Unread marks with two rooms of the local chat service in one frame: the
// room behind counts the messages it receives on its task-strip button (with
// a mark for one to the user), the frame's title and the tray carry the
// total, and bringing the room to the front (a click on its button) clears
// them. With the switch off nothing is counted.
#include <QSystemTrayIcon>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/QStringPrinter.h"
#include "frame/TaskStrip.h"
#include "platform/TaskbarMark.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

// Rooms without bots, so that every message counted is one the test sent.
constexpr int kFrontRoom = 554760, kBackRoom = 554799, kOffFront = 554712, kOffBack = 554714;

class UnreadMarksE2e : public test::ChatE2e {
 protected:
  void Say(int node, const QString& nick, const QString& text, const QString& to = {}) {
    Service().Control("POST", "/inject?nodeid=" + Node(node),
                      "nick=" + QUrl::toPercentEncoding(nick) + "&type=message&text=" + QUrl::toPercentEncoding(text) +
                          "&to=" + QUrl::toPercentEncoding(to));
  }
  TaskStrip& Strip() { return *Frame().findChild<TaskStrip*>(); }
  QString ButtonOf(TfCenter2* room) {
    return Strip().tabText(Strip().IndexOf(qobject_cast<QMdiSubWindow*>(room->parentWidget())));
  }
  // A click on the room's task-strip button, as a person brings it to the front.
  bool ClickButtonOf(TfCenter2* room) {
    const int index = Strip().IndexOf(qobject_cast<QMdiSubWindow*>(room->parentWidget()));
    if (index < 0) return false;
    QTest::mouseClick(&Strip(), Qt::LeftButton, {}, Strip().tabRect(index).center());
    return true;
  }
  QString TrayHint() { return Frame().findChild<QSystemTrayIcon*>()->toolTip(); }
  // Both rooms entered, the first in front of the active frame.
  std::pair<TfCenter2*, TfCenter2*> TwoRooms(int front, int back) {
    TfCenter2* first = Enter(ServerKind::Uol, front, "frente");
    TfCenter2* second = first ? Enter(ServerKind::Uol, back, "fundo") : nullptr;
    if (!second || !ClickButtonOf(first) || !QTest::qWaitForWindowActive(&Frame(), test::kWaitMs)) return {};
    auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    if (!QTest::qWaitFor([&] { return Frame().Workspace()->currentSubWindow() == sub; }, test::kWaitMs)) return {};
    return {first, second};
  }
};

TEST_F(UnreadMarksE2e, TheRoomBehindCountsUntilItComesToTheFront) {
  const auto rooms = TwoRooms(kFrontRoom, kBackRoom);
  TfCenter2 *front = rooms.first, *back = rooms.second;
  ASSERT_NE(back, nullptr) << log_.lines.join('\n').toStdString();
  const QString title = Frame().windowTitle();
  const QString backTitle = back->parentWidget()->windowTitle();

  struct Step {
    int node;
    const char* text;
    bool toUser;
    const char* backMark;  // in front of the back room's button caption
    int total;
  } steps[] = {
      {kBackRoom, "primeira", false, "(1) ", 1},
      {kBackRoom, "segunda", false, "(2) ", 2},
      {kBackRoom, "para voce", true, "(@3) ", 3},
      {kFrontRoom, "na frente", false, "(@3) ", 3},  // the room in front counts nothing,
      {kBackRoom, "depois", false, "(@4) ", 4},       // as the next total shows
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    TfCenter2* room = s.node == kBackRoom ? back : front;
    Say(s.node, "carla", QString::fromUtf8(s.text), s.toUser ? room->Session().ServiceNick : QString());
    ASSERT_TRUE(WaitForBody(*room, QString::fromUtf8(s.text)).contains(QString::fromUtf8(s.text)));
    // The marks follow the body within a moment, all at once.
    const QString frameTitle = QStringLiteral("[%1] ").arg(s.total) + title;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Frame().windowTitle() == frameTitle; }, test::kWaitMs))
        << Frame().windowTitle().toStdString();
    EXPECT_EQ(ButtonOf(back), QString::fromUtf8(s.backMark) + backTitle);
    EXPECT_EQ(ButtonOf(front), front->parentWidget()->windowTitle());
    EXPECT_EQ(TrayHint(), TaskbarMark::UnreadHint(s.total));
  }

  ASSERT_TRUE(ClickButtonOf(back));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ButtonOf(back) == backTitle; }, test::kWaitMs)) << ButtonOf(back).toStdString();
  EXPECT_EQ(Frame().windowTitle(), title);
  EXPECT_NE(TrayHint(), "4 mensagens não lidas");
  // Now the first room is behind.
  Say(kFrontRoom, "carla", "atras agora");
  ASSERT_TRUE(WaitForBody(*front, "atras agora").contains("atras agora"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ButtonOf(front) == "(1) " + front->parentWidget()->windowTitle(); },
                              test::kWaitMs))
      << ButtonOf(front).toStdString();
}

TEST_F(UnreadMarksE2e, WithTheSwitchOffNothingIsCounted) {
  TXMLConfig().Write(Keys::Extras::MarcarNaoLidas, false);
  TfCenter2* back = TwoRooms(kOffFront, kOffBack).second;
  ASSERT_NE(back, nullptr) << log_.lines.join('\n').toStdString();
  const QString title = Frame().windowTitle();
  Say(kOffBack, "carla", "ninguem conta", back->Session().ServiceNick);
  ASSERT_TRUE(WaitForBody(*back, "ninguem conta").contains("ninguem conta"));
  EXPECT_EQ(ButtonOf(back), back->parentWidget()->windowTitle());
  EXPECT_EQ(Frame().windowTitle(), title);
}

}  // namespace
}  // namespace zumbio
