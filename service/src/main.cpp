// zumbio-service: the local chat service, a stand-in for the chat service
// that serves every page, answer and stream the client reads, on loopback.
//
// Start it with one command (from the build tree):
//     build/bin/zumbio-service --port 8800
// and point the client at it:
//     ZUMBIO_LOCAL_SERVICE=127.0.0.1:8800 build/bin/zumbio
// With --port 0 it picks a free block of ports. When it is ready it prints
// one line on stdout:
//     zumbio-service ready base=B uol=B bol=B+1 maker=B+2 tls=B+3 web=B+4 control=B+5 stream=B+6 ca=FILE
// Options: see service/README.md or --help.
#include <QGuiApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include "Options.h"
#include "Service.h"

namespace {

// A thousand listeners need more descriptors than the usual soft limit.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// SIGTERM and SIGINT end the event loop, so temporary files are removed.
int g_signalPipe[2] = {-1, -1};
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto ignored = write(g_signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are drawn without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::signal(SIGPIPE, SIG_IGN);
  RaiseDescriptorLimit();
  QGuiApplication app(argc, argv);
  if (pipe(g_signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
  }
  QString error;
  const auto options = zumbio::service::ParseOptions(app.arguments(), &error);
  if (!options) {
    std::fputs(qPrintable(error), stderr);
    return 2;
  }
  zumbio::service::Service service(*options);
  if (!service.Start(&error)) {
    std::fprintf(stderr, "zumbio-service: %s\n", qPrintable(error));
    return 1;
  }
  std::printf("%s\n", service.ReadyLine().constData());
  std::fflush(stdout);
  return app.exec();
}
