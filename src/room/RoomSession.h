#pragma once
// The stream session of one room visit: the room's state, the stream
// socket, joining, the refusals, and the way every message and service
// command leaves the room. Each parsed event and participant text goes to
// the RoomHost (the visit), which decides what it means.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "base/ServerKind.h"
#include "room/RoomEvent.h"
#include "room/RoomOpening.h"
#include "room/RoomSettings.h"
#include "room/SendRoomMessage.h"
#include "room/StreamReceiver.h"

namespace zumbio {

class ZmbClientSocket;

// What the stream session tells the visit that owns it.
class RoomHost {
 public:
  virtual ~RoomHost() = default;
  virtual void ShowNotice(const QString& html) = 0;                  // "Desconectado"
  virtual void WriteBody(const QString& html, bool autoScroll) = 0;  // the socket's error, as it is
  virtual void CloseRoom() = 0;  // a refusal or a missing token: the window closes itself
  virtual void Joined() = 0;     // the stream gave its send token
  virtual void EventArrived(RoomEvent& event) = 0;
  virtual void ParticipantsArrived(const QString& participants) = 0;
  virtual void StreamEnded() {}  // after "Desconectado"
};

class RoomSession : public QObject {
  Q_OBJECT
 public:
  RoomSession(RoomHost& host, RoomSettings settings, QObject* parent = nullptr);
  ~RoomSession() override;

  // Takes the connector's values and activates the stream socket. A stream
  // that has not given its token within the settings' join deadline fails
  // as a missing token does (logged, the window closes); one that ended or
  // failed before is left to its notice.
  void Open(const RoomOpening& opening);

  // Sends one message into the room with what the composer adds to the
  // user's own; nothing is reported back.
  void SendRoomMessage(const RoomMessage& message, const SendStyle& style = {});
  // An ignore command of the service (its form body), posted like a message.
  void PostServiceCommand(const QString& body);
  // Where every request goes: a send worker each (they free themselves and
  // log their own failure). A test may take the requests instead.
  std::function<void(const RoomSendRequest&)> Post = PostRoomMessage;

  void SetClosing() { Closing = true; }
  const RoomSettings& Settings() const { return settings_; }
  ZmbClientSocket& Socket() { return *socket_; }

  // The room's state.
  ServerKind Kind = ServerKind::Uol;
  QString ServiceNick, TypedNick, EntryToken, NodeID;
  QString StreamCookie, SendToken;
  bool Joined = false;
  int TokenAttempts = 0;
  bool Closing = false;
  QDateTime EnteredAt = QDateTime::currentDateTime();
  int Sequence = 0;  // the program-wide room number given on joining
  RoomOpening Opening;

 signals:
  void Sent(const QString& body);  // a message was handed to a send worker (its form body)

 private:
  void OnConnected();
  void OnRead(const QByteArray& bytes);
  void OnDisconnected();
  void OnError(const QString& message, int code);
  void Join(const QString& sendToken);
  void Refuse(StreamRefusal refusal);
  void FailToken();

  RoomHost& host_;
  RoomSettings settings_;
  ZmbClientSocket* socket_;
  StreamReceiver receiver_{ServerKind::Uol};  // holds what arrived and is not handed on yet
  QTimer joinDeadline_;
};

}  // namespace zumbio
