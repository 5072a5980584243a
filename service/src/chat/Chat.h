#pragma once
// The chat's state and its rules: who is in which room, the tokens that
// lead from the entry to the room page, the stream and the send endpoint,
// and the fan-out of every event to the room's streams.
#include <QHash>
#include <QObject>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>

#include "chat/ChatTypes.h"
#include "chat/Faults.h"
#include "chat/Markup.h"

class QTcpSocket;

namespace zumbio::service {

class Chat : public QObject {
  Q_OBJECT
 public:
  Chat(RoomData data, const Hosts& hosts, Faults& faults, quint32 seed, QObject* parent = nullptr);
  ~Chat() override;

  const RoomData& Data() const { return data_; }
  const Hosts& HostsOf() const { return hosts_; }
  Faults& FaultSwitches() { return faults_; }
  LiveRoom* Room(int nodeId);
  LiveRoom* Room(Kind kind, int nodeId);
  QList<LiveRoom*> Rooms();
  const Markup& MarkupOf(Kind kind) const { return *markups_[int(kind)]; }

  enum class EntryStatus { Ok, Full, NickInUse, InvalidNick };
  // nick as typed (plain text); the session gets it escaped for pages.
  EntryStatus Enter(LiveRoom& room, const QString& nick, const QString& color, Session** session);
  Session* AddBot(LiveRoom& room, const QString& nick, const QString& color);
  Session* ByEntryToken(const QByteArray& token) const { return byEntry_.value(token); }
  Session* BySendToken(const QByteArray& token) const { return bySend_.value(token); }
  Session* ByNick(const LiveRoom& room, const QString& nick) const;

  // The stream of a session: takes the socket, writes the token and joins.
  void Listen(Session* session, QTcpSocket* socket);
  // A stream that refuses before joining (why: see Faults).
  void Refuse(QTcpSocket* socket, Kind kind, int nodeId, const QByteArray& why);
  void Leave(Session* session, bool announce);

  // An event of a room, sent to its streams (reserved ones only to sender
  // and target; messages not to those who ignore the sender; onlyTo: one stream).
  void Deliver(LiveRoom& room, ChatEvent event, const Session* from, const Session* onlyTo = nullptr);
  ChatEvent EventFrom(const Session& from, ChatEvent::Type type) const;
  void SetIgnore(Session* session, const QString& nick, bool ignore);

  void Record(LiveRoom& room, QJsonObject entry);
  UserList ListFor(const LiveRoom& room, const Session* viewer) const;
  int JoinedCount(const LiveRoom& room) const;
  // The service's own time per fan-out (event built and written to every stream), last ones, in microseconds.
  const std::deque<qint64>& FanoutMicros() const { return fanoutMicros_; }

 signals:
  // An event went out to the whole room (not one meant for a single stream);
  // watchers of the room (the spy streams) follow it this way.
  void Delivered(zumbio::service::LiveRoom* room, const zumbio::service::ChatEvent& event);

 public:

  static constexpr qsizetype kMaxBuffered = 256 * 1024;  // unsent bytes a stream may hold
  static constexpr qsizetype kMaxRecords = 500;           // received records kept per room


 private:
  void Sweep();
  // Streams of the room whose peer has gone leave now (the sweep would see them a moment later).
  void DropDeadStreams(LiveRoom& room);
  Session* NewSession(LiveRoom& room, const QString& nick, const QString& color, bool bot);

  RoomData data_;
  Hosts hosts_;
  Faults& faults_;
  quint32 seed_;
  std::unique_ptr<Markup> markups_[3];
  std::map<int, LiveRoom> rooms_;  // by NodeID
  std::map<quint64, std::unique_ptr<Session>> sessions_;
  QHash<QByteArray, Session*> byEntry_;
  QHash<QByteArray, Session*> bySend_;
  quint64 nextId_ = 1;
  std::deque<qint64> fanoutMicros_;  // bounded: the last 10,000
  QTimer sweep_;
  QTimer liveness_;  // notices streams whose peer has gone
};

// Nick rules of the entry: 3 to 30 characters, no markup characters, not one of the service's own names.
bool IsValidNick(const QString& nick);

}  // namespace zumbio::service
