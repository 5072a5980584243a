/*
 * Picks an idle source in order: the X screen-saver extension, then the D-Bus ScreenSaver service
 * if it is registered, then the program's own input events. The D-Bus source never blocks: each
 * query returns the previous answer (0 before the first reply) and starts one new call if none is
 * pending. The own-input source timestamps key, mouse-move, button and wheel events seen by an
 * application-wide event filter.
 */
#include "platform/IdleSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QEvent>

namespace zumbio {

std::unique_ptr<IdleSource> TryX11IdleSource();  // IdleSourceX11.cpp

namespace {

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The service answers in milliseconds. Calls are asynchronous: each tick
// reads the last answer and asks again, so the UI never waits for the bus.
class DBusIdleSource : public QObject, public IdleSource {
 public:
  DBusIdleSource()
      : iface_(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
               QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus()) {}
  qint64 IdleSeconds() override {
    if (!pending_) {
      pending_ = true;
      auto* watcher = new QDBusPendingCallWatcher(iface_.asyncCall(QStringLiteral("GetSessionIdleTime")), this);
      // The reply is in milliseconds; on error the previous value stays, and clearing pending_
      // lets the next tick ask again.
      connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<uint> reply = *w;
        if (!reply.isError()) lastSeconds_ = reply.value() / 1000;
        pending_ = false;
        w->deleteLater();
      });
    }
    return lastSeconds_;
  }
  const char* Name() const override { return "dbus-screensaver"; }

  static std::unique_ptr<IdleSource> Try() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The service must be registered right now; one that appears later is not picked up.
    if (!bus.isConnected() || !bus.interface()) return nullptr;
    if (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver"))) return nullptr;
    return std::make_unique<DBusIdleSource>();
  }

 private:
  QDBusInterface iface_;
  bool pending_ = false;
  qint64 lastSeconds_ = 0;
};

}  // namespace

// Counting starts at construction, so idle time before the object existed is not seen.
OwnInputIdleSource::OwnInputIdleSource() : lastInputMs_(NowMs()) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

OwnInputIdleSource::~OwnInputIdleSource() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

qint64 OwnInputIdleSource::IdleSeconds() { return (NowMs() - lastInputMs_) / 1000; }

bool OwnInputIdleSource::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      lastInputMs_ = NowMs();
      break;
    default:
      break;
  }
  // Returns false so every event still reaches its target; the filter only watches.
  return false;
}

std::unique_ptr<IdleSource> CreateIdleSource() {
  if (auto x11 = TryX11IdleSource()) return x11;
  if (auto dbus = DBusIdleSource::Try()) return dbus;
  return std::make_unique<OwnInputIdleSource>();
}

}  // namespace zumbio
