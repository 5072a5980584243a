/*
 * Runs one room's stream connection: Open stores the connector's values and starts the socket and
 * a join deadline, OnConnected sends the stream request, and OnRead feeds bytes to the
 * StreamReceiver and turns its items into host calls. The Closing flag stops further host calls
 * once the room is going away. Messages and ignore commands leave through Post with the tokens and
 * cookie gathered here.
 */
#include "room/RoomSession.h"

#include <QCoreApplication>
#include <QTimer>

#include "base/LogLine.h"
#include "net/Workers.h"
#include "net/ZmbClientSocket.h"
#include "room/IgnoreCommands.h"
#include "room/Notice.h"
#include "room/StreamParser.h"
#include "room/StreamRequest.h"

namespace zumbio {
namespace {

const QString kRoomTag = QStringLiteral("sala");

// The rooms joined in this run, counted program-wide.
int gRoomSequence = 0;

}  // namespace

RoomSession::RoomSession(RoomHost& host, RoomSettings settings, QObject* parent)
    : QObject(parent), host_(host), settings_(std::move(settings)), socket_(new ZmbClientSocket(this)) {
  connect(socket_, &ZmbClientSocket::Connected, this, &RoomSession::OnConnected);
  connect(socket_, &ZmbClientSocket::ReadBytes, this, &RoomSession::OnRead);
  connect(socket_, &ZmbClientSocket::Disconnected, this, &RoomSession::OnDisconnected);
  connect(socket_, &ZmbClientSocket::Error, this, &RoomSession::OnError);
  joinDeadline_.setSingleShot(true);
  // Acts only if no send token came in time; a join or a close under way makes it a no-op.
  connect(&joinDeadline_, &QTimer::timeout, this, [this] {
    if (Joined || Closing) return;
    FailToken();
    socket_->Close();  // the service may hold it open for good
  });
}

RoomSession::~RoomSession() {
  Closing = true;
  // Detaching the socket's signals means none of this session's slots run while it is being
  // destroyed.
  socket_->disconnect(this);
}

void RoomSession::Open(const RoomOpening& opening) {
  Opening = opening;
  Kind = opening.kind;
  ServiceNick = opening.serviceNick;
  TypedNick = opening.typedNick;
  EntryToken = opening.entryToken;
  NodeID = opening.nodeId;
  receiver_ = StreamReceiver(Kind);
  // An empty stream host in the opening falls back to the kind's stream-host name.
  socket_->Host = opening.streamHost.isEmpty() ? HostName(StreamHostRole(Kind)) : opening.streamHost;
  socket_->Port = opening.streamPort;
  joinDeadline_.start(settings_.joinDeadlineMs);
  socket_->Open();
}

void RoomSession::OnConnected() {
  // Reset again so each connection parses from an empty buffer.
  receiver_ = StreamReceiver(Kind);
  StreamCookie = Opening.roomCookie;
  socket_->Write(StreamRequestText({Kind, EntryToken, Opening.roomTick, socket_->Port, StreamCookie, Opening.streamHost}));
}

void RoomSession::OnRead(const QByteArray& bytes) {
  if (Closing) return;
  const QList<StreamItem> items = receiver_.Feed(bytes);
  TokenAttempts = receiver_.TokenAttempts();
  for (const StreamItem& item : items) {
    // Checked per item because a host call such as EventArrived may close the room mid-batch;
    // token failure and refusal return at once, dropping any later items.
    if (Closing) return;
    switch (item.type) {
      case StreamItem::Type::Joined:
        Join(item.sendToken);
        break;
      case StreamItem::Type::TokenFailed:
        FailToken();
        return;
      case StreamItem::Type::Refused:
        Refuse(item.refusal);
        return;
      case StreamItem::Type::Event: {
        RoomEvent event = ParseStreamEvent(Kind, item.chunk, ServiceNick);
        host_.EventArrived(event);
        if (!item.userList.isEmpty() && !Closing) host_.ParticipantsArrived(item.userList);
        break;
      }
    }
  }
}

void RoomSession::OnDisconnected() {
  joinDeadline_.stop();
  // The deadline stops in every case; the notice and StreamEnded come only for a room not already
  // closing.
  if (Closing) return;
  host_.ShowNotice(DisconnectedNotice());
  host_.StreamEnded();
}

// An error neither sets Closing nor closes the room; it only logs and writes the error into the
// body.
void RoomSession::OnError(const QString&, int) {
  joinDeadline_.stop();
  LogLine(kRoomTag, SocketErrorLogText());
  host_.WriteBody(SocketErrorBodyHtml(), true);
}

void RoomSession::Refuse(StreamRefusal refusal) {
  LogLine(QStringLiteral("conector"), RefusalLogText(refusal));
  const bool retryFirst = RetryBeforeClosing(refusal);
  Closing = true;
  // The connector's retry acts only when its automatic retry is ticked.
  const auto retry = Opening.retry;
  // The local copy of the retry stays at hand after CloseRoom; when not run first, it is queued on
  // qApp, which outlives this session.
  if (retryFirst && retry) retry();
  host_.CloseRoom();
  // The window closes on its next turn of the event loop; the retry follows it.
  if (!retryFirst && retry) QTimer::singleShot(0, qApp, retry);
}

void RoomSession::FailToken() {
  LogLine(QStringLiteral("conector"), QStringLiteral("erro ao localizar ID."));
  Closing = true;
  joinDeadline_.stop();
  host_.CloseRoom();
}

void RoomSession::Join(const QString& sendToken) {
  joinDeadline_.stop();
  SendToken = sendToken;
  Joined = true;
  LogLine(kRoomTag, QStringLiteral("Conexão ok. Sala acessada."));
  // Pre-increment: the first room joined in a run gets 1.
  Sequence = ++gRoomSequence;
  host_.Joined();
}

void RoomSession::SendRoomMessage(const RoomMessage& message, const SendStyle& style) {
  const QString body = SendRoomMessageBody(message, style);
  Post(MakeRoomSendRequest(Kind, EntryToken, SendToken, StreamCookie, body, settings_.sendPriority));
  emit Sent(body);
}

// Same tokens and cookie as a message, but no Sent is emitted.
void RoomSession::PostServiceCommand(const QString& body) {
  Post(ServiceIgnoreRequest(Kind, EntryToken, SendToken, StreamCookie, body, settings_.sendPriority));
}

}  // namespace zumbio
