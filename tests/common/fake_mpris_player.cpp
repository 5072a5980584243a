// Another desktop player for the tests: owns "org.mpris.MediaPlayer2.NAME"
// on the session bus and reports, until killed, one song in one state.
//   fake-mpris-player NAME STATUS TITLE ARTIST LENGTH_SECONDS
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

// Exports PlaybackStatus and Metadata on the owner's object; both come from the command line and
// never change while the process runs.
class Player : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
 public:
  Player(QObject* owner, QStringList args) : QDBusAbstractAdaptor(owner), args_(std::move(args)) {}
  // STATUS is returned exactly as given, without checking it.
  QString PlaybackStatus() const { return args_[1]; }
  QVariantMap Metadata() const {
    // The artist goes out as a list and the length in microseconds: "240" gives 240000000, and a
    // non-numeric length gives 0.
    return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/t/1")))},
            {QStringLiteral("xesam:title"), args_[2]},
            {QStringLiteral("xesam:artist"), QStringList{args_[3]}},
            {QStringLiteral("mpris:length"), args_[4].toLongLong() * 1000000}};
  }

 private:
  QStringList args_;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: fake-mpris-player NAME STATUS TITLE ARTIST LENGTH_SECONDS\n");
    return 2;
  }
  QObject owner;
  // The adaptor is a child of owner and is deleted with it.
  new Player(&owner, args);
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The object is registered before the name, so any client that sees the name already finds the
  // object.
  if (!bus.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), &owner, QDBusConnection::ExportAdaptors) ||
      !bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + args[0])) {
    std::fprintf(stderr, "fake-mpris-player: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  // Flushed at once so a parent reading the pipe sees "ready" without waiting for the buffer to
  // fill.
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "fake_mpris_player.moc"
