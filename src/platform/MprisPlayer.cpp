/*
 * Publishes the player over MPRIS: two adaptors attached to the MprisPlayer export the root and
 * Player interfaces, read state through StatusText and Metadata, and turn D-Bus method calls into
 * the caller's Commands. Publish must succeed before anything is visible; until then SetStatus and
 * SetSong only update local state and send no PropertiesChanged. Each song change increments
 * track_, giving the desktop a fresh track id. The destructor releases the object path and bus
 * name only if publishing succeeded.
 */
#include "platform/MprisPlayer.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>

#include "base/LogLine.h"

namespace zumbio {
namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kTag = QStringLiteral("player");

// Commands left unset are ignored, so a D-Bus call for one of them does nothing.
void RunIf(const std::function<void()>& command) {
  if (command) command();
}

}  // namespace

// org.mpris.MediaPlayer2: who the player is.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ No)
  Q_PROPERTY(bool CanRaise READ Yes)
  Q_PROPERTY(bool HasTrackList READ No)
  Q_PROPERTY(QString Identity READ Identity)
  Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ UriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ MimeTypes)
 public:
  MprisRootAdaptor(MprisPlayer* player) : QDBusAbstractAdaptor(player), player_(player) {}
  bool No() const { return false; }
  bool Yes() const { return true; }
  QString Identity() const { return QStringLiteral("Zumbio Media Player"); }
  QString DesktopEntry() const { return QStringLiteral("zumbio"); }
  QStringList UriSchemes() const { return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")}; }
  QStringList MimeTypes() const {
    return {QStringLiteral("audio/midi"), QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-ms-wma")};
  }
 public slots:
  void Raise() { RunIf(player_->Run().raise); }
  // A no-op, consistent with CanQuit reporting false.
  void Quit() {}

 private:
  MprisPlayer* player_;
};

// org.mpris.MediaPlayer2.Player: state, song and commands.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Rate READ One)
  Q_PROPERTY(double MinimumRate READ One)
  Q_PROPERTY(double MaximumRate READ One)
  Q_PROPERTY(bool CanGoNext READ Yes)
  Q_PROPERTY(bool CanGoPrevious READ Yes)
  Q_PROPERTY(bool CanPlay READ Yes)
  Q_PROPERTY(bool CanPause READ Yes)
  Q_PROPERTY(bool CanSeek READ No)
  Q_PROPERTY(bool CanControl READ Yes)
 public:
  MprisPlayerAdaptor(MprisPlayer* player) : QDBusAbstractAdaptor(player), player_(player) {}
  QString PlaybackStatus() const { return player_->StatusText(); }
  QVariantMap Metadata() const { return player_->Metadata(); }
  double One() const { return 1.0; }
  bool Yes() const { return true; }
  bool No() const { return false; }
 public slots:
  void Play() { RunIf(player_->Run().play); }
  void Pause() { RunIf(player_->Run().pause); }
  void PlayPause() { RunIf(player_->Run().playPause); }
  void Stop() { RunIf(player_->Run().stop); }
  void Next() { RunIf(player_->Run().next); }
  void Previous() { RunIf(player_->Run().previous); }
  // Seeking, positioning and opening URIs are accepted but ignored; CanSeek reports false.
  void Seek(qlonglong) {}
  void SetPosition(const QDBusObjectPath&, qlonglong) {}
  void OpenUri(const QString&) {}

 private:
  MprisPlayer* player_;
};

MprisPlayer::MprisPlayer(Commands commands, QObject* parent) : QObject(parent), commands_(std::move(commands)) {
  // Each adaptor takes the player as its QObject parent, so the player owns and frees both;
  // ExportAdaptors in Publish is what exports them.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
}

MprisPlayer::~MprisPlayer() {
  if (!published_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterObject(kObjectPath);
  bus.unregisterService(serviceName_);
}

bool MprisPlayer::Publish() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    LogLine(kTag, QStringLiteral("sem barramento de sessão: a área de trabalho não verá o que o player toca."));
    return false;
  }
  // A second program of the same user (another configuration) gets a name of its own.
  serviceName_ = QStringLiteral("org.mpris.MediaPlayer2.zumbio");
  // If the plain name is taken, the process id makes it distinct: pid 4321 gives
  // org.mpris.MediaPlayer2.zumbio.instance4321.
  if (bus.interface()->isServiceRegistered(serviceName_))
    serviceName_ += QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
  // The object is registered first, so it is unregistered on either failure and nothing stays half
  // published.
  if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors) || !bus.registerService(serviceName_)) {
    LogLine(kTag, QStringLiteral("não foi possível publicar o player no barramento de sessão: ") + bus.lastError().message());
    bus.unregisterObject(kObjectPath);
    return false;
  }
  published_ = true;
  return true;
}

QString MprisPlayer::StatusText() const {
  switch (status_) {
    case Status::Playing: return QStringLiteral("Playing");
    case Status::Paused: return QStringLiteral("Paused");
    // Stopped falls through to the shared return, which also covers any value outside the enum.
    case Status::Stopped: break;
  }
  return QStringLiteral("Stopped");
}

QVariantMap MprisPlayer::Metadata() const {
  QVariantMap map;
  map.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QStringLiteral("/net/zumbio/player/track/%1").arg(track_))));
  if (!song_.title.isEmpty()) map.insert(QStringLiteral("xesam:title"), song_.title);
  // MPRIS gives xesam:artist as a list of strings, hence a one-element list.
  if (!song_.artist.isEmpty()) map.insert(QStringLiteral("xesam:artist"), QStringList{song_.artist});
  if (!song_.album.isEmpty()) map.insert(QStringLiteral("xesam:album"), song_.album);
  if (song_.lengthMicroseconds > 0) map.insert(QStringLiteral("mpris:length"), song_.lengthMicroseconds);
  return map;
}

void MprisPlayer::SetStatus(Status status) {
  // Setting the same status again sends nothing, so callers may report it on every tick.
  if (status == status_) return;
  status_ = status;
  Announce(QStringLiteral("PlaybackStatus"), StatusText());
}

void MprisPlayer::SetSong(const Song& song) {
  // An identical song keeps its track id; any field change, length included, counts as a new track
  // and announces the whole metadata.
  if (song == song_) return;
  song_ = song;
  ++track_;
  Announce(QStringLiteral("Metadata"), Metadata());
}

void MprisPlayer::Announce(const QString& property, const QVariant& value) {
  if (!published_) return;
  QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("PropertiesChanged"));
  // PropertiesChanged carries the interface name, a map of changed properties with their new
  // values, and an empty list of invalidated properties.
  signal << kPlayerInterface << QVariantMap{{property, value}} << QStringList{};
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace zumbio

#include "MprisPlayer.moc"
