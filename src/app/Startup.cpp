#include "app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/CommandLine.h"
#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/LogLine.h"
#include "body/BodyView.h"
#include "datafiles/DefaultData.h"
#include "frame/NowPlayingRelay.h"
#include "frame/TMainForm.h"
#include "frame/TfSplash.h"
#include "media/MidiSoundfont.h"
#include "media/TfPlayer.h"
#include "media/TfRadio.h"
#include "net/NowPlayingChannel.h"
#include "platform/DesktopOpener.h"
#include "platform/ShutdownSignals.h"
#include "platform/SingleInstance.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {
namespace {

// An error that escapes an event handler is logged with the tag "erro"; the
// program goes on.
class ZumbioApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      LogLine(QStringLiteral("erro"), QString::fromLocal8Bit(error.what()));
    } catch (...) {
      LogLine(QStringLiteral("erro"), QStringLiteral("erro desconhecido"));
    }
    return false;
  }
};

// ZUMBIO_READY_FILE=FILE: once the program's window has painted itself, the
// time since start-up in milliseconds is written to FILE (for the start-up
// benchmark and the tests that wait for the window). A window whose content
// covers it whole (the radio's web view) gets no paint of its own, so the
// first paint of any widget in it counts.
class ReadyReporter : public QObject {
 public:
  ReadyReporter(QWidget* window, QString file) : QObject(window), window_(window), file_(std::move(file)) {
    clock_.start();
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_) {
      qApp->removeEventFilter(this);
      QFile out(file_);
      if (out.open(QIODevice::WriteOnly)) out.write(QByteArray::number(clock_.elapsed()) + '\n');
    }
    return false;
  }

 private:
  QWidget* window_;
  QString file_;
  QElapsedTimer clock_;
};

int SplashInterval() {
  return qEnvironmentVariable("ZUMBIO_NO_SPLASH_PACING") == QStringLiteral("1") ? 0
                                                                                : TfSplash::kDefaultIntervalMs;
}

// An entry asked for on the command line, here or by a later start.
void RunEntryOrder(TMainForm& frame, const EntryOrder& order) {
  TfConector* connector = frame.Connector();
  if (!connector) return;
  if (frame.isMinimized()) frame.showNormal();
  frame.raise();
  frame.activateWindow();
  frame.BringConnectorToFront();
  if (order.nick) connector->SetNick(*order.nick);
  connector->EnterRoom(order.kind, order.nodeId);
}

int RunChat(ZumbioApplication& app, SingleInstance& instance, const QStringList& handOver) {
  app.setQuitOnLastWindowClosed(false);  // the frame ends the program when it closes
  // This run holds the lock: no other run of the program is saving into
  // these folders, so a temporary found there was left by one that died.
  RemoveStaleTemporaries();
  // Before the frame reads and writes its files: a folder that takes no
  // writes is said once, not once per file.
  ReportUnwritableFolders();
  auto frame = std::make_unique<TMainForm>();
  frame->StartMakerServices();
  const QString readyFile = qEnvironmentVariable("ZUMBIO_READY_FILE");
  if (!readyFile.isEmpty()) new ReadyReporter(frame.get(), readyFile);

  instance.Listen();
  TMainForm* form = frame.get();
  QObject::connect(&instance, &SingleInstance::requestReceived, form, [form](const QStringList& request) {
    LogLine(QStringLiteral("conector"), QStringLiteral("pedido de outra instância: ") + request.join(u' '));
    if (const auto order = EntryOrderFrom(request)) RunEntryOrder(*form, *order);
  });
  ShutdownSignals shutdown;
  QObject::connect(&shutdown, &ShutdownSignals::requested, frame.get(), [&frame] { frame->CloseWithoutAsking(); });

  QPointer<TfSplash> splash = new TfSplash(*frame, SplashInterval());
  // The command line's entry starts once start-up has made the connector and the log.
  if (const auto order = EntryOrderFrom(handOver))
    QObject::connect(splash.data(), &TfSplash::finished, form, [form, order = *order] { RunEntryOrder(*form, order); });
  splash->Start();
  const int code = app.exec();
  delete splash.data();
  frame.reset();  // writes the settings and saves the lists
  return code;
}

// "/player": the media player as the only window. It sends nothing to rooms;
// the plug-in's messages serve its lyrics page.
int RunStandalonePlayer(ZumbioApplication& app) {
  app.setApplicationDisplayName(QStringLiteral("Zumbio Media Player"));
  QPointer<TfPlayer> player = new TfPlayer(nullptr, PlayerSource::Local, true);
  const QString readyFile = qEnvironmentVariable("ZUMBIO_READY_FILE");
  if (!readyFile.isEmpty()) new ReadyReporter(player.data(), readyFile);
  NowPlayingChannel plugin;
  NowPlayingRelay relay;
  if (plugin.Listen())
    QObject::connect(&plugin, &NowPlayingChannel::messageReceived, player.data(), [&relay, player](const QString& text) {
      if (const auto lookup = relay.FromPlugin(text, player->LyricsShowing()).lyricsQuery) player->LookUpLyrics(*lookup);
    });
  ShutdownSignals shutdown;
  QObject::connect(&shutdown, &ShutdownSignals::requested, player.data(), &QWidget::close);
  player->show();
  return app.exec();
}

// "/radio": the radio is the program's only window. Its station file is
// written with the other built-in data when missing, as a first start in
// chat mode would.
int RunRadio(ZumbioApplication& app) {
  WriteMissingDefaultData();
  TfRadio radio(true);
  // The window manager shows the radio's own caption, with no program name after it.
  app.setApplicationDisplayName(radio.windowTitle());
  const QString readyFile = qEnvironmentVariable("ZUMBIO_READY_FILE");
  if (!readyFile.isEmpty()) new ReadyReporter(&radio, readyFile);
  ShutdownSignals shutdown;
  QObject::connect(&shutdown, &ShutdownSignals::requested, &radio, &QWidget::close);
  radio.show();
  return app.exec();
}

}  // namespace

int RunZumbio(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
  const CommandLine line = ParseCommandLine(args);
  switch (line.mode) {
    case RunMode::Help:
      std::fputs(qPrintable(UsageText()), stdout);
      return 0;
    case RunMode::Version:
      std::fputs(qPrintable(VersionText()), stdout);
      return 0;
    case RunMode::Error:
      std::fprintf(stderr, "zumbio: %s\nTry 'zumbio --help'.\n", qPrintable(line.error));
      return 2;
    default:
      break;
  }

  // The lock is taken in every run mode; only chat mode gives way to it,
  // before anything is shown or printed.
  SingleInstance instance;
  instance.TryLock();
  if (line.mode == RunMode::Chat && instance.AnotherInstance()) {
    if (!line.handOver.isEmpty()) instance.HandOver(line.handOver);
    return 0;
  }

  // Qt warns on standard error when this is missing; the lock's folder serves.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(SingleInstance::RuntimeFolder()));
  BodyView::ChooseRendering();
  PreferLightSoundfont(Folders::Runtime());
  ZumbioApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("zumbio"));
  app.setApplicationDisplayName(QStringLiteral("Zumbio"));
  app.setDesktopFileName(QStringLiteral("zumbio"));
  app.setWindowIcon(AppIcon());
  Folders::EnsureAll();
  LoadHostRoles();
  if (!line.localServiceHost.isEmpty()) SetLocalService(line.localServiceHost, line.localServicePort);

  switch (line.mode) {
    case RunMode::Site:
      return OpenUrl(MakerPage(HostRole::MakerSite)) ? 0 : 1;
    case RunMode::Forum:
      return OpenUrl(MakerPage(HostRole::MakerForum)) ? 0 : 1;
    case RunMode::Radio:
      return RunRadio(app);
    case RunMode::Player:
      return RunStandalonePlayer(app);
    default:
      return RunChat(app, instance, line.handOver);
  }
}

}  // namespace zumbio
