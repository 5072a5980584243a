#include "room/RoomSession.h"

#include <QCoreApplication>
#include <QTimer>

#include "base/LogLine.h"
#include "datafiles/RoomEntryFile.h"
#include "net/Workers.h"
#include "net/ZmbClientSocket.h"
#include "room/Notice.h"
#include "room/RoomTexts.h"
#include "room/SendTables.h"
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
  connect(socket_, &ZmbClientSocket::Read, this, &RoomSession::OnRead);
  connect(socket_, &ZmbClientSocket::Disconnected, this, &RoomSession::OnDisconnected);
  connect(socket_, &ZmbClientSocket::Error, this, &RoomSession::OnError);
  joinDeadline_.setSingleShot(true);
  connect(&joinDeadline_, &QTimer::timeout, this, [this] {
    if (Joined || Closing) return;
    FailToken();
    socket_->Close();  // the service may hold it open for good
  });
}

RoomSession::~RoomSession() {
  Closing = true;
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
  socket_->Host = opening.streamHost.isEmpty() ? HostName(StreamHostRole(Kind)) : opening.streamHost;
  socket_->Port = opening.streamPort;
  joinDeadline_.start(settings_.joinDeadlineMs);
  socket_->Open();
}

void RoomSession::OnConnected() {
  receiver_ = StreamReceiver(Kind);
  StreamCookie = Opening.roomCookie;
  socket_->Write(StreamRequestText({Kind, EntryToken, Opening.roomTick, socket_->Port, StreamCookie, Opening.streamHost}));
}

void RoomSession::OnRead(const QString& text) {
  if (Closing) return;
  const QList<StreamItem> items = receiver_.Feed(text);
  TokenAttempts = receiver_.TokenAttempts();
  for (const StreamItem& item : items) {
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
        Dispatch(event);
        if (!item.userList.isEmpty() && !Closing) host_.RefreshUserList(item.userList);
        break;
      }
    }
  }
}

void RoomSession::OnDisconnected() {
  joinDeadline_.stop();
  if (!Closing) host_.ShowNotice(DisconnectedNotice());
}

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
  RunJoiningActions();
}

void RoomSession::RunJoiningActions() {
  LogLine(kRoomTag, QStringLiteral("Conexão ok. Sala acessada."));
  Sequence = ++gRoomSequence;
  host_.JoinedRoom();
  if (settings_.recordRooms && RecordHistory(static_cast<int>(Kind), host_.Caption(), NodeID, settings_.roomsCount))
    host_.HistoryRecorded();
  if (settings_.saveQueue) host_.RestoreQueue();
  const QString phrase = Opening.entryPhrase.trimmed();
  if (!entryAnnounced_ && (settings_.announce || !phrase.isEmpty())) {
    entryAnnounced_ = true;
    SendRoomMessage(RoomMessage{QStringLiteral("+"), EntryAnnouncement() + u' ' + Opening.entryPhrase, false, false,
                                ActionList().first()});
  }
}

void RoomSession::SendFarewell(const QString& firstAction) {
  Closing = true;
  SendRoomMessage(RoomMessage{QStringLiteral("+"), FarewellAnnouncement(), false, false, firstAction});
}

void RoomSession::SendRoomMessage(const RoomMessage& message) {
  const QString body = SendRoomMessageBody(message, host_.CurrentSendStyle());
  PostRoomMessage(MakeRoomSendRequest(Kind, EntryToken, SendToken, StreamCookie, body, settings_.sendPriority));
  emit Sent(body);
}

void RoomSession::Dispatch(RoomEvent& event) {
  if (Closing || event.Dropped) return;
  // 1. The parser set the fields; NotPersonal starts true and FromMe as found.
  // 2. Entry and exit alert flags.
  if (event.IsEntryOrExit && !event.FromMe) host_.MarkEntryExitAlerts(event);
  // 3. Hidden senders: ignored and black-listed ones restart the flood window only.
  if (!event.FromMe && !event.IsEntryOrExit) {
    switch (host_.FilterSender(event)) {
      case SenderFilter::Show:
        break;
      case SenderFilter::Hidden:
        host_.RestartFloodWindow();
        return;
      case SenderFilter::Dropped:
        return;
    }
  }
  // 4. An invitation is a notice (and a popup) and nothing else.
  if (!event.Invitation.isEmpty() && Kind != ServerKind::Classic) {
    host_.ShowInvitation(event);
    return;
  }
  // 5. Whether the message concerns the user.
  if (event.Target == ServiceNick || event.FromMe) event.NotPersonal = false;
  // 6. Away auto-reply.
  if (event.Target == ServiceNick && !event.FromMe) host_.AwayAutoReply(event);
  // 7. The entry in the body (with the sounds and MIDI handling on the way).
  host_.RenderEntry(event);
  // 8. Popups, sounds, flashing.
  host_.Alerts(event);
  // 9. Spam, then flood; spam skips the rest.
  if (host_.CheckSpam(event)) return;
  host_.CheckFlood(event);
  // 10. The flood window starts again.
  host_.RestartFloodWindow();
  // 11. MIDI auto-play.
  host_.MidiAutoPlay(event);
}

}  // namespace zumbio
