/*
 * Finds other MPRIS players by listing session bus names with the MPRIS prefix, minus the
 * program's own, sorted by name. FirstPlaying asks each in that order for PlaybackStatus with a
 * blocking Get call bounded by kReplyTimeoutMs. For the first one that answers Playing, it builds
 * the title and length from its Metadata.
 */
#include "platform/MprisWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace zumbio {
namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kOwnPrefix = QStringLiteral("org.mpris.MediaPlayer2.zumbio");

// Yields nothing on an error reply, a timeout or an empty reply; the Get answer is a variant
// wrapping the value.
std::optional<QVariant> Property(const QString& player, const QString& name) {
  QDBusMessage call = QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("Get"));
  call << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, MprisWatcher::kReplyTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return reply.arguments().first().value<QDBusVariant>().variant();
}

QVariantMap AsMap(const QVariant& value) {
  // Metadata may arrive as an a{sv} QDBusArgument that has to be demarshalled; a plain map is
  // taken as it is.
  if (value.canConvert<QDBusArgument>()) {
    QVariantMap map;
    value.value<QDBusArgument>() >> map;
    return map;
  }
  return value.toMap();
}

}  // namespace

QStringList MprisWatcher::Players() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {};
  QStringList players;
  for (const QString& name : bus.interface()->registeredServiceNames().value())
    if (name.startsWith(kPrefix) && !name.startsWith(kOwnPrefix)) players.append(name);
  players.sort();
  return players;
}

std::optional<PlayingSong> MprisWatcher::FirstPlaying() {
  for (const QString& player : Players()) {
    const auto status = Property(player, QStringLiteral("PlaybackStatus"));
    if (!status || status->toString() != QStringLiteral("Playing")) continue;
    const QVariantMap metadata = AsMap(Property(player, QStringLiteral("Metadata")).value_or(QVariant()));
    PlayingSong song;
    song.player = player;
    song.title = metadata.value(QStringLiteral("xesam:title")).toString();
    const QStringList artists = metadata.value(QStringLiteral("xesam:artist")).toStringList();
    // Several artists are joined with commas: artists A and B with title T give "A, B - T"; with
    // no artist the title stands alone.
    if (!artists.isEmpty() && !artists.join(QStringLiteral(", ")).isEmpty())
      song.title = artists.join(QStringLiteral(", ")) + QStringLiteral(" - ") + song.title;
    // mpris:length is in microseconds: 215000000 gives 215 seconds, and a missing length gives 0.
    song.lengthSeconds = metadata.value(QStringLiteral("mpris:length")).toLongLong() / 1000000;
    return song;
  }
  return std::nullopt;
}

}  // namespace zumbio
