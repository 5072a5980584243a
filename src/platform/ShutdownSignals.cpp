/*
 * Turns SIGTERM and SIGINT into a Qt signal. The handler writes the signal number as one byte into
 * a socket pair, and a QSocketNotifier on the read end reads it on the UI loop and emits
 * requested(). The pair lives in a global because a signal handler cannot reach the object.
 */
#include "platform/ShutdownSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/LogLine.h"

namespace zumbio {
namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int number) {
  const unsigned char byte = static_cast<unsigned char>(number);
  // errno is saved and restored so that the interrupted code does not see an error left by the
  // handler's write.
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
    LogLine(QStringLiteral("erro"), QStringLiteral("sinais de término não instalados"));
    return;
  }
  ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  // The write end was set nonblocking just above, so a full buffer drops the byte instead of
  // blocking inside the handler.
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) == 1) emit requested(byte);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
  if (g_pipe[0] < 0) return;
  // The default handlers go back before the sockets close, so a late signal cannot write into a
  // closed descriptor.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  delete notifier_;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace zumbio
