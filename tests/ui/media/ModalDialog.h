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
// it; call before the command that opens the dialog. `ran` tells afterwards.
template <typename D>
std::shared_ptr<bool> WhenModal(std::function<void(D&)> act, int boundMs = 20000) {
  auto ran = std::make_shared<bool>(false);
  auto deadline = std::make_shared<QDeadlineTimer>(boundMs);
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, ran, deadline, act = std::move(act)] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (deadline->hasExpired()) poll->deleteLater();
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
