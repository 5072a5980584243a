/*
 * Holds every live room and visitor session and applies the chat rules to them. Rooms are built
 * once from the room data, one per node id and kind, and sessions are owned by sessions_ and also
 * indexed by entry token, send token and room occupancy. A visitor goes through Enter, which
 * creates the session, then Listen, which attaches a stream and announces the entry; Deliver sends
 * each event to the room's joined streams, and Leave undoes every index. A 10-second sweep removes
 * entries whose stream never came, and a 1-second timer asks each stream whether its peer is still
 * there.
 */
#include "chat/Chat.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTime>

#include "base/CodePage.h"
#include "chat/Listener.h"
#include "http/HttpMessage.h"

namespace zumbio::service {
namespace {

// Sweep removes a session that has no stream once it is older than this.
constexpr qint64 kUnjoinedLifetimeMs = 60000;  // an entry whose stream never came

// HTML-escapes the five markup characters, for example "a<b" becomes "a&lt;b". Nicks are stored in
// this form, so uniqueness checks compare escaped forms.
QString Escape(const QString& text) {
  QString out;
  for (QChar c : text) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      case '\'': out += QLatin1String("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// The length limits apply to the nick as typed, so escaping can make the stored nick longer than
// 30 characters. The reserved names are refused in any letter case.
bool IsValidNick(const QString& nick) {
  if (nick.size() < 3 || nick.size() > 30) return false;
  for (QChar c : nick)
    if (c.unicode() < 0x20 || QStringLiteral("<>\"\\:").contains(c)) return false;
  for (const char* reserved : {"Todos", "UOL", "BOL", "Links Patrocinados", "Bate-papo UOL", "Bate-papo BOL"})
    if (nick.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0) return false;
  return true;
}

Chat::Chat(RoomData data, const Hosts& hosts, Faults& faults, quint32 seed, QObject* parent)
    : QObject(parent), data_(std::move(data)), hosts_(hosts), faults_(faults), seed_(seed) {
  // One markup per kind, at the index MarkupOf reads.
  for (Kind kind : {Kind::Uol, Kind::Bol, Kind::Classic}) markups_[int(kind)] = Markup::Make(kind, hosts_);
  for (const RoomDefinition& definition : data_.rooms) {
    // Each kind named in a definition gets its own LiveRoom under its node id. room.definition
    // points into data_.rooms, which is not changed after construction, so the pointer stays
    // valid; std::map does not move its elements.
    for (auto it = definition.nodeIds.begin(); it != definition.nodeIds.end(); ++it) {
      LiveRoom& room = rooms_[it.value()];
      room.kind = it.key();
      room.nodeId = it.value();
      room.definition = &definition;
    }
  }
  connect(&sweep_, &QTimer::timeout, this, &Chat::Sweep);
  sweep_.start(10000);
  // CheckAlive can lead to Gone, but Gone is connected queued in Listen, so Leave runs after this
  // loop and sessions_ does not change while it iterates.
  connect(&liveness_, &QTimer::timeout, this, [this] {
    for (auto& [id, session] : sessions_)
      if (session->listener) session->listener->CheckAlive();
  });
  liveness_.start(1000);
}

Chat::~Chat() = default;

LiveRoom* Chat::Room(int nodeId) {
  auto it = rooms_.find(nodeId);
  return it == rooms_.end() ? nullptr : &it->second;
}

// Returns nullptr when the node exists but belongs to another kind.
LiveRoom* Chat::Room(Kind kind, int nodeId) {
  LiveRoom* room = Room(nodeId);
  return room && room->kind == kind ? room : nullptr;
}

QList<LiveRoom*> Chat::Rooms() {
  QList<LiveRoom*> out;
  for (auto& [id, room] : rooms_) out.append(&room);
  return out;
}

// The comparison ignores case and uses the stored escaped form, so callers pass escaped nicks.
Session* Chat::ByNick(const LiveRoom& room, const QString& nick) const {
  for (Session* s : room.occupants)
    if (s->nick.compare(nick, Qt::CaseInsensitive) == 0) return s;
  return nullptr;
}

Session* Chat::NewSession(LiveRoom& room, const QString& nick, const QString& color, bool bot) {
  auto session = std::make_unique<Session>();
  Session* s = session.get();
  // Ids increase from 1 and are never reused, so each entry token, which embeds the id, is
  // distinct.
  s->id = nextId_++;
  s->kind = room.kind;
  s->room = &room;
  s->nick = nick;
  s->color = color;
  s->bot = bot;
  s->lastSeenMs = QDateTime::currentMSecsSinceEpoch();
  // Bots get no tokens, so no entry or send request can reach them.
  if (!bot) {
    s->entryToken = "E" + QByteArray::number(s->id) + "x" + RandomAlnum(40);
    s->sendToken = MakeSendToken(s->id);
    byEntry_.insert(s->entryToken, s);
    bySend_.insert(s->sendToken, s);
  }
  room.occupants.append(s);
  // sessions_ owns the session; the raw pointers kept in occupants and the token indexes are
  // removed again in Leave.
  sessions_[s->id] = std::move(session);
  return s;
}

Chat::EntryStatus Chat::Enter(LiveRoom& room, const QString& nick, const QString& color, Session** session) {
  if (!IsValidNick(nick)) return EntryStatus::InvalidNick;
  // Seats held by peers that are already gone are freed before the capacity test. The capacity
  // counts bots and entries whose stream has not come yet.
  DropDeadStreams(room);
  if (room.occupants.size() >= room.definition->capacity) return EntryStatus::Full;
  const QString written = Escape(nick);
  // On any refusal *session is left untouched.
  if (ByNick(room, written)) return EntryStatus::NickInUse;
  *session = NewSession(room, written, color, false);
  return EntryStatus::Ok;
}

// Bots skip the nick rules and the capacity test, and are joined without a stream, so Deliver
// never writes to them.
Session* Chat::AddBot(LiveRoom& room, const QString& nick, const QString& color) {
  Session* s = NewSession(room, Escape(nick), color, true);
  s->joined = true;
  return s;
}

int Chat::JoinedCount(const LiveRoom& room) const {
  int n = 0;
  // Counts visitors that have a stream, even one that has not joined because of the notoken fault.
  for (const Session* s : room.occupants) n += (!s->bot && s->listener) ? 1 : 0;
  return n;
}

UserList Chat::ListFor(const LiveRoom& room, const Session* viewer) const {
  UserList list;
  for (const Session* s : room.occupants)
    if (s->joined) list.nicks << s->nick;
  if (viewer) list.ignored = viewer->ignored;
  return list;
}

void Chat::Refuse(QTcpSocket* socket, Kind kind, int nodeId, const QByteArray& why) {
  // This stream belongs to no session; it only carries the refusal page.
  auto* listener = new Listener(socket, faults_, seed_, kMaxBuffered);
  listener->Write(MarkupOf(kind).RefusalPage(why, nodeId), false);
  listener->CloseWhenDrained();
}

void Chat::Listen(Session* session, QTcpSocket* socket) {
  LiveRoom& room = *session->room;
  session->lastSeenMs = QDateTime::currentMSecsSinceEpoch();
  Record(room, {{"type", "listen"}, {"nick", session->nick}, {"cookie", QString::fromLatin1(session->cookie)}});
  if (!faults_.refuse.isEmpty()) {
    Refuse(socket, room.kind, room.nodeId, faults_.refuse);
    // A visitor who had already joined keeps the seat, and the refusal closes only this stream.
    if (!session->joined) Leave(session, false);  // a refused entry holds no seat
    return;
  }
  if (session->listener) {
    // A second stream for the same entry replaces the first without an exit.
    disconnect(session->listener, nullptr, this, nullptr);
    session->listener->CloseWhenDrained();
  }
  auto* listener = new Listener(socket, faults_, seed_ + quint32(session->id), kMaxBuffered);
  session->listener = listener;
  // The handler captures the id rather than the pointer, because the session may be erased before
  // the queued Gone arrives.
  const quint64 id = session->id;
  // Queued: a stream can fail inside a write of Deliver, which must not see the room change under it.
  connect(
      listener, &Listener::Gone, this,
      [this, id, listener] {
        auto it = sessions_.find(id);
        if (it == sessions_.end()) return;
        Session* s = it->second.get();
        // A Gone from a stream that has been replaced is ignored; a null QPointer means the
        // current stream object is already destroyed.
        if (s->listener.isNull() || s->listener == listener) Leave(s, s->joined);
      },
      Qt::QueuedConnection);
  const Markup& markup = MarkupOf(room.kind);
  listener->Write(markup.StreamHead() + ToAnsi(markup.TokenScript(session->sendToken, faults_.noToken)), false);
  // With notoken the session never joins: it is left out of lists and events, and when its stream
  // goes it leaves without an exit notice.
  if (!faults_.noToken.isEmpty()) return;
  const bool rejoin = session->joined;
  session->joined = true;
  // A second stream of a visitor who has already joined gets only the people list, with no second
  // entry notice.
  if (rejoin) {
    listener->Write(ToAnsi(markup.ListChunk(ListFor(room, session))), true);
    return;
  }
  Deliver(room, EventFrom(*session, ChatEvent::Type::Entry), session);
}

// Callers must not use session after this call; erasing it from sessions_ destroys it.
void Chat::Leave(Session* session, bool announce) {
  LiveRoom& room = *session->room;
  room.occupants.removeOne(session);
  byEntry_.remove(session->entryToken);
  bySend_.remove(session->sendToken);
  if (session->listener) {
    disconnect(session->listener, nullptr, this, nullptr);
    session->listener->CloseWhenDrained();
  }
  Record(room, {{"type", "leave"}, {"nick", session->nick}});
  if (announce) {
    // The exit event is built before the erase because it reads the session. It is delivered
    // afterwards, so the leaver is neither written to nor listed.
    ChatEvent exit = EventFrom(*session, ChatEvent::Type::Exit);
    sessions_.erase(session->id);
    Deliver(room, exit, nullptr);
  } else {
    sessions_.erase(session->id);
  }
}

ChatEvent Chat::EventFrom(const Session& from, ChatEvent::Type type) const {
  ChatEvent e;
  e.type = type;
  e.sender = from.nick;
  e.color = from.color;
  if (type == ChatEvent::Type::Entry) e.action = QStringLiteral("entra na sala...");
  if (type == ChatEvent::Type::Exit) e.action = QStringLiteral("sai da sala...");
  return e;
}

void Chat::Deliver(LiveRoom& room, ChatEvent event, const Session* from, const Session* onlyTo) {
  QElapsedTimer clock;
  clock.start();
  if (event.time.isEmpty()) event.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  const Markup& markup = MarkupOf(room.kind);
  const bool withList = event.type == ChatEvent::Type::Entry || event.type == ChatEvent::Type::Exit;
  const bool isMessage = event.type == ChatEvent::Type::Message;
  // A private message whose target is not in the room gets a null target and reaches only its
  // sender.
  const Session* target = isMessage && !event.target.isEmpty() ? ByNick(room, event.target) : nullptr;
  const bool privately = isMessage && event.reserved && !event.target.isEmpty();
  QByteArray common;
  QHash<QString, QByteArray> byIgnoreList;  // entries and exits: the list differs by what each ignores
  for (Session* s : room.occupants) {
    if (!s->listener || !s->joined) continue;
    if (onlyTo && s != onlyTo) continue;
    const bool own = s == from;
    if (privately && !own && s != target) continue;
    // Only messages are filtered by ignore lists; entries and exits still reach those who ignore
    // the person.
    if (isMessage && !own && s->ignored.contains(event.sender, Qt::CaseInsensitive)) continue;
    QByteArray bytes;
    if (withList) {
      const UserList list = ListFor(room, s);
      // Viewers with the same ignore list share one chunk, and the sender gets a separate one. '>'
      // cannot occur in ignored names because SetIgnore strips it, so the joined key is
      // unambiguous.
      const QString key = (own ? QStringLiteral("me|") : QString()) + list.ignored.join(QLatin1Char('>'));
      auto cached = byIgnoreList.find(key);
      if (cached == byIgnoreList.end()) cached = byIgnoreList.insert(key, ToAnsi(markup.EventChunk(event, own, &list)));
      bytes = *cached;
    } else if (own) {
      bytes = ToAnsi(markup.EventChunk(event, true, nullptr));
    } else {
      // Non-sender chunks for other events are built once, on first need.
      if (common.isEmpty()) common = ToAnsi(markup.EventChunk(event, false, nullptr));
      bytes = common;
    }
    s->listener->Write(bytes, true);
  }
  fanoutMicros_.push_back(clock.nsecsElapsed() / 1000);
  // Keeps only the last 10,000 timings, in microseconds.
  if (fanoutMicros_.size() > 10000) fanoutMicros_.pop_front();
  // Events meant for a single stream are not reported to spy watchers.
  if (!onlyTo) emit Delivered(&room, event);
}

void Chat::SetIgnore(Session* session, const QString& nick, bool ignore) {
  QString name;
  // Strips control and markup characters after trimming, so " Ana<b " becomes "Anab"; a name left
  // empty changes nothing.
  for (QChar c : nick.trimmed())
    if (c.unicode() >= 0x20 && !QStringLiteral("<>\"\\").contains(c)) name += c;
  if (name.isEmpty()) return;
  qsizetype at = -1;
  for (qsizetype i = 0; i < session->ignored.size() && at < 0; ++i)
    if (session->ignored[i].compare(name, Qt::CaseInsensitive) == 0) at = i;
  // Names are matched in any letter case, so ignoring the same nick twice adds it once.
  if (ignore && at < 0) session->ignored.append(name);
  if (!ignore && at >= 0) session->ignored.removeAt(at);
  // The list is sent again even when nothing changed, so the viewer's ignore marks stay current.
  if (session->listener && session->joined)
    session->listener->Write(ToAnsi(MarkupOf(session->kind).ListChunk(ListFor(*session->room, session))), true);
}

void Chat::Record(LiveRoom& room, QJsonObject entry) {
  entry.insert("at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  room.received.push_back(entry);
  while (qsizetype(room.received.size()) > kMaxRecords) room.received.pop_front();
}

void Chat::DropDeadStreams(LiveRoom& room) {
  QList<Session*> dead;
  for (Session* s : room.occupants) {
    if (!s->listener) continue;
    s->listener->CheckAlive();
    if (s->listener->IsGone()) dead.append(s);
  }
  // Dead sessions are collected first because Leave changes room.occupants; Leave is called
  // directly, not queued, so the seats are free before Enter tests capacity.
  for (Session* s : dead) Leave(s, s->joined);
}

void Chat::Sweep() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  QList<Session*> stale;
  for (auto& [id, s] : sessions_)
    if (!s->bot && !s->listener && now - s->lastSeenMs > kUnjoinedLifetimeMs) stale.append(s.get());
  for (Session* s : stale) Leave(s, s->joined);
}

}  // namespace zumbio::service
