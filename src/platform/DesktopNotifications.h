#pragma once
// The desktop's own notifications (org.freedesktop.Notifications on the
// session bus) in place of the program's popup window: a summary, a body,
// the room as the default action, shown for the given time. Each object keeps
// one notification on the desktop, which the next one replaces (as the
// program's own popup window shows one alert at a time); a click on it emits
// Activated. Each call to the service is
// asynchronous and waits at most kReplyTimeoutMs; when the desktop has no
// notification service, or it refuses or does not answer in time, the
// caller's fallback runs (and a line in the system log says why).
#include <QObject>
#include <QString>
#include <functional>

namespace zumbio {

struct DesktopNotice {
  QString summary;
  QString body;     // plain text
  QString action;   // the label of the default action (the room)
  int timeoutMs = -1;
};

class DesktopNotifications : public QObject {
  Q_OBJECT
 public:
  static constexpr int kReplyTimeoutMs = 5000;
  static QString Service() { return QStringLiteral("org.freedesktop.Notifications"); }

  explicit DesktopNotifications(QObject* parent = nullptr);

  void Show(const DesktopNotice& notice, std::function<void()> fallback);

 signals:
  void Activated();

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnClosed(uint id, uint reason);

 private:
  uint shown_ = 0;         // this object's notification on the desktop, 0 for none
  bool markup_ = true;     // the server reads markup in bodies (until it says otherwise)
};

}  // namespace zumbio
