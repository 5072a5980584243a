#include "platform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "base/LogLine.h"

namespace zumbio {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(DesktopNotifications::Service(), kPath, DesktopNotifications::Service(),
                                        method);
}

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(Service(), kPath, Service(), QStringLiteral("ActionInvoked"), this,
              SLOT(OnActionInvoked(uint, QString)));
  bus.connect(Service(), kPath, Service(), QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint, uint)));
  // A server without "body-markup" shows the body as it is: nothing to escape then.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(Call(QStringLiteral("GetCapabilities")), kReplyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QStringList> reply = *call;
    if (reply.isValid()) markup_ = reply.value().contains(QStringLiteral("body-markup"));
    call->deleteLater();
  });
}

void DesktopNotifications::Show(const DesktopNotice& notice, std::function<void()> fallback) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    LogLine(QStringLiteral("sala"), QStringLiteral("notificações da área de trabalho: sem barramento de sessão."));
    fallback();
    return;
  }
  QDBusMessage call = Call(QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("category"), QStringLiteral("im.received")}};
  call << QStringLiteral("Zumbio") << shown_ << QString() << notice.summary
       << (markup_ ? notice.body.toHtmlEscaped() : notice.body)
       << QStringList{QStringLiteral("default"), notice.action} << hints << notice.timeoutMs;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, fallback = std::move(fallback)](QDBusPendingCallWatcher* answer) {
            answer->deleteLater();
            const QDBusPendingReply<uint> reply = *answer;
            if (reply.isValid()) {
              shown_ = reply.value();
              return;
            }
            LogLine(QStringLiteral("sala"), QStringLiteral("notificações da área de trabalho indisponíveis (%1): "
                                                           "o aviso vai na janela do programa.")
                                                .arg(reply.error().message()));
            fallback();
          });
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
  if (id == shown_ && action == QLatin1String("default")) emit Activated();
}

void DesktopNotifications::OnClosed(uint id, uint) {
  if (id == shown_) shown_ = 0;
}

}  // namespace zumbio
