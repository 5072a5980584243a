// Alert popups as the desktop's notifications: a room of the local chat
// service with the switch on sends its popup to a small notification server
// on a private session bus; the server's click brings the room to the front.
// Without the server the program's own popup shows, and the log says why.
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMdiArea>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/DesktopServices.h"
#include "common/QStringPrinter.h"
#include "frame/TaskStrip.h"
#include "platform/DesktopAlert.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kNotifiedRoom = 554721;  // a room without bots
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kName = QStringLiteral("org.freedesktop.Notifications");

// The desktop's side, on a connection of its own: keeps every Notify call and
// answers it with a new id, or the replaced one's; Click() is the user
// clicking a notification.
class NotificationServer : public QDBusVirtualObject {
 public:
  struct Notice {
    uint id, replaces;
    QString app, summary, body;
    QStringList actions;
    int timeoutMs;
  };

  // Once the test's session bus runs.
  bool Start() {
    bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-server"));
    return bus_.isConnected() && bus_.registerVirtualObject(kPath, this) && bus_.registerService(kName);
  }
  QString Error() const { return bus_.lastError().message(); }
  void Stop() {
    bus_.unregisterService(kName);
    bus_.unregisterObject(kPath);
  }
  void Click(uint id) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kName, QStringLiteral("ActionInvoked"));
    signal << id << QStringLiteral("default");
    bus_.send(signal);
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("GetCapabilities")) {
      connection.send(message.createReply(QStringList{QStringLiteral("body"), QStringLiteral("actions")}));
      return true;
    }
    if (message.member() != QLatin1String("Notify")) return false;
    const QList<QVariant> a = message.arguments();
    if (a.size() != 8) return false;
    const uint replaces = a[1].toUInt();
    notices.append({replaces ? replaces : uint(notices.size() + 1), replaces, a[0].toString(), a[3].toString(),
                    a[4].toString(), a[5].toStringList(), a[7].toInt()});
    connection.send(message.createReply(QVariant::fromValue(notices.last().id)));
    return true;
  }

  QList<Notice> notices;

 private:
  QDBusConnection bus_{QString()};
};

class DesktopNotificationsE2e : public test::ChatE2e {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.Start()) << bus_.Error().toStdString();
    ASSERT_TRUE(server_.Start()) << server_.Error().toStdString();
    ChatE2e::SetUp();
    TXMLConfig().Write(Keys::Extras::NotificacoesDoSistema, true);
  }
  void TearDown() override {
    ChatE2e::TearDown();
    server_.Stop();
  }
  void SayToUser(TfCenter2& room, const QString& text) {
    Service().Control("POST", "/inject?nodeid=" + Node(kNotifiedRoom),
                      "nick=carla&type=message&to=" + QUrl::toPercentEncoding(room.Session().ServiceNick) +
                          "&text=" + QUrl::toPercentEncoding(text));
  }
  // The connector to the front with a click on its task-strip button: the room is behind.
  bool ConnectorToFront() {
    TaskStrip& strip = *Frame().findChild<TaskStrip*>();
    auto* window = qobject_cast<QMdiSubWindow*>(Frame().Connector()->parentWidget());
    const int index = strip.IndexOf(window);
    if (index < 0) return false;
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(index).center());
    return QTest::qWaitFor([&] { return Frame().Workspace()->currentSubWindow() == window; }, test::kWaitMs);
  }
  static bool OwnPopupShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<DesktopAlert*>(w) && w->isVisible()) return true;
    return false;
  }

  test::SessionBus bus_;
  NotificationServer server_;
};

TEST_F(DesktopNotificationsE2e, PopupsGoToTheDesktopAndAClickBringsTheRoomBack) {
  TfCenter2* room = Enter(ServerKind::Uol, kNotifiedRoom, "avisado");
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  auto* roomWindow = qobject_cast<QMdiSubWindow*>(room->parentWidget());
  ASSERT_TRUE(ConnectorToFront());

  SayToUser(*room, "oi, tudo bem?");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.notices.isEmpty(); }, test::kWaitMs))
      << log_.lines.join('\n').toStdString();
  const NotificationServer::Notice notice = server_.notices.first();
  EXPECT_EQ(notice.replaces, 0u);
  EXPECT_EQ(notice.app, "Zumbio");
  EXPECT_EQ(notice.summary, "carla");
  EXPECT_EQ(notice.body, "oi, tudo bem?");
  EXPECT_EQ(notice.actions, QStringList({"default", roomWindow->windowTitle()}));
  EXPECT_EQ(notice.timeoutMs, 7000);
  EXPECT_FALSE(OwnPopupShown());

  server_.Click(notice.id);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Frame().Workspace()->currentSubWindow() == roomWindow; }, test::kWaitMs));

  // The room's next alert takes the place of its last one.
  ASSERT_TRUE(ConnectorToFront());
  SayToUser(*room, "mais uma");
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.notices.size() == 2; }, test::kWaitMs));
  EXPECT_EQ(server_.notices.last().replaces, notice.id);
  EXPECT_EQ(server_.notices.last().body, "mais uma");

  // The desktop loses its notification service: the program's own popup instead.
  server_.Stop();
  SayToUser(*room, "e agora?");
  EXPECT_TRUE(QTest::qWaitFor([&] { return OwnPopupShown(); }, test::kWaitMs));
  EXPECT_EQ(server_.notices.size(), 2);
  EXPECT_FALSE(log_.lines.filter("notificações da área de trabalho indisponíveis").isEmpty())
      << log_.lines.join('\n').toStdString();
}

}  // namespace
}  // namespace zumbio
