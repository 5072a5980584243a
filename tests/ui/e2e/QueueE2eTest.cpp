// The room's MIDI queue against the local chat service: the announcements
// reach the service in their exact form bodies (typed separator and "/lst"
// as keys, "just pasted" as a double click), the room shows them, and the
// queue saved on closing comes back on the next visit to the room.
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "room/NickMenu.h"
#include "room/QueuePanel.h"
#include "room/RoomFiles.h"
#include "room/UserListView.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kRoom = 554760;

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

class QueueE2e : public test::ChatE2e {
 protected:
  void EnterBot(const QString& nick) {
    Service().Control("POST", "/inject?nodeid=" + Node(kRoom), "nick=" + nick.toLatin1() + "&type=entry");
  }
  // Waits for a send of the room with exactly this form body.
  bool WaitForSend(const QString& body) {
    return QTest::qWaitFor([&] {
      for (const auto& record : Service().Control("GET", "/received?nodeid=" + Node(kRoom)).array())
        if (record.toObject()["type"].toString() == "send" && record.toObject()["body"].toString() == body) return true;
      return false;
    }, test::kWaitMs);
  }
  QStringList SentBodies() {
    QStringList bodies;
    for (const auto& record : Service().Control("GET", "/received?nodeid=" + Node(kRoom)).array())
      if (record.toObject()["type"].toString() == "send") bodies << record.toObject()["body"].toString();
    return bodies;
  }
  // "Adicionar à Fila de Midis" of the user list's menu on the nick (the
  // menu opens once the list has the focus).
  static void AddFromList(TfCenter2& room, const QString& nick) {
    QTreeWidget* list = room.lvUsers;
    list->setFocus();
    ASSERT_TRUE(test::WaitForFocus(list));
    emit list->customContextMenuRequested(list->visualItemRect(room.UserView().Item(nick)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.ListMenu()->isVisible(); }, test::kWaitMs));
    room.ListMenu()->close();
    room.ListMenu()->Item(NickMenu::Command::MidiQueue)->trigger();
  }
};

TEST_F(QueueE2e, TheAnnouncementsReachTheServiceAndTheQueueComesBackOnTheNextVisit) {
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::SalvarFila, true);
  }
  TfCenter2* ana = Enter(ServerKind::Uol, kRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  for (const char* bot : {"bia", "cid"}) EnterBot(bot);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ana->UserView().Item("bia") && ana->UserView().Item("cid"); },
                              test::kWaitMs));
  for (const char* nick : {"bia", "cid", "ana"}) AddFromList(*ana, nick);
  QueuePanel* panel = ana->fpFila;
  ASSERT_TRUE(panel->isVisible());
  ASSERT_EQ(Lines(panel->lstFila), (QStringList{"bia", "cid", "ana"}));

  // The separator typed into its box, the queue sent with "/lst".
  ASSERT_TRUE(test::ClickInto(panel->fcbSeparador));
  ASSERT_TRUE(test::Press(panel->fcbSeparador, Qt::Key_A, Qt::ControlModifier));
  ASSERT_TRUE(test::Type(panel->fcbSeparador, "~>"));
  ASSERT_TRUE(Say(*ana, "/lst"));
  EXPECT_TRUE(WaitForSend("st=fala+para&so=NULL&ei=NULL&me=%26%239835%3B+%5B+Zumbio+%2D+Midis+%5D+"
                          "ana+%7E%3E+cid+%7E+%7C%7C+Pr%F3ximo%3A+bia&pk=&re=+"))
      << SentBodies().join('\n').toStdString();
  const QString shown = "[ Zumbio - Midis ] ana ~&gt; cid ~ || Próximo: bia";
  EXPECT_TRUE(WaitForBody(*ana, shown).contains(shown));

  // "bia" has just pasted: a double click on her line.
  QListWidget* list = panel->lstFila;
  const QPoint first = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
  EXPECT_TRUE(WaitForSend("st=fala+para&so=NULL&ei=NULL&me=%26%239835%3B+%5B+Zumbio+%2D+Midis+%5D+"
                          "bia+%7E%3E+ana+%7E+%7C%7C+Acabou+de+colar%3A+bia+%7C%7C+Pr%F3ximo%3A+cid&pk=&re=+"))
      << SentBodies().join('\n').toStdString();
  EXPECT_EQ(Lines(list), (QStringList{"cid", "ana", "bia"}));

  // Closed, then the room entered again: the queue is back, and shown.
  QPointer<QWidget> window = ana->parentWidget();
  window->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::kWaitMs));
  EXPECT_EQ(test::ReadBytes(QueueFilePath(QString::number(kRoom))), "cid\r\nana\r\nbia\r\n");
  TfCenter2* eva = Enter(ServerKind::Uol, kRoom, "eva");
  ASSERT_NE(eva, nullptr) << log_.lines.join('\n').toStdString();
  EXPECT_EQ(Lines(eva->fpFila->lstFila), (QStringList{"cid", "ana", "bia"}));
  EXPECT_EQ(eva->fpFila->lProximo->text(), "cid");
  EXPECT_TRUE(eva->fpFila->isVisible());
}

}  // namespace
}  // namespace zumbio
