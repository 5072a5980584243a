#pragma once
// Acting on a modal dialog a command opens: the action runs once the dialog
// is the active modal widget (polled, with the suite's generous bound).
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace zumbio::test {

// Arms a poll that waits for a modal dialog of type D and then runs `act` on
// it; call before the command that opens the dialog. The handle tells
// afterwards whether `act` ran; the poll ends with the handle, so a dialog
// that never came cannot be caught by a later test (whose dialog would meet
// an action that refers to a finished test).
template <typename D>
[[nodiscard]] std::shared_ptr<bool> WhenModal(std::function<void(D&)> act, int boundMs = 20000) {
  auto* poll = new QTimer(qApp);
  const QPointer<QTimer> guard(poll);
  std::shared_ptr<bool> ran(new bool(false), [guard](bool* value) {
    delete value;
    if (guard) guard->deleteLater();
  });
  const std::weak_ptr<bool> handle = ran;
  auto deadline = std::make_shared<QDeadlineTimer>(boundMs);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, handle, deadline, act = std::move(act)] {
    const std::shared_ptr<bool> ran = handle.lock();
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!ran || !dialog || !dialog->isVisible()) {
      if (!ran || deadline->hasExpired()) poll->deleteLater();
      return;
    }
    poll->stop();
    poll->deleteLater();
    *ran = true;
    act(*dialog);
  });
  poll->start();
  return ran;
}

}  // namespace zumbio::test
