#pragma once
// One visit to a room without its window: the room's state, the stream
// socket, the joining actions, the refusals and the dispatch of each event
// in its fixed order. What belongs to the window (the body, closing, the
// user list) or to later features (filters, away, alerts, MIDI) is asked of
// a RoomHost, one call per step, so each feature fills its own step and the
// order stays here.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "base/ServerKind.h"
#include "room/RoomEvent.h"
#include "room/RoomOpening.h"
#include "room/RoomSettings.h"
#include "room/SendRoomMessage.h"
#include "room/StreamReceiver.h"

namespace zumbio {

class ZmbClientSocket;

// Step 3 of the dispatch: what the filters decide about a sender.
enum class SenderFilter {
  Show,     // goes on
  Hidden,   // ignored or black-listed: not shown; only the flood window restarts
  Dropped,  // friends-only mode: nothing at all
};

class RoomHost {
 public:
  virtual ~RoomHost() = default;

  // The window.
  virtual void ShowNotice(const QString& html) = 0;
  virtual void WriteBody(const QString& html, bool autoScroll) = 0;
  virtual void CloseRoom() = 0;   // a refusal or a missing token: the window closes itself
  virtual QString Caption() const = 0;

  // The dispatch of one event, step by step (see RoomSession::Dispatch).
  virtual void MarkEntryExitAlerts(RoomEvent&) {}                          // 2
  virtual SenderFilter FilterSender(const RoomEvent&) { return SenderFilter::Show; }  // 3
  virtual void ShowInvitation(const RoomEvent&) = 0;                       // 4
  virtual void AwayAutoReply(const RoomEvent&) {}                          // 6
  virtual void RenderEntry(RoomEvent& event) = 0;                          // 7
  virtual void Alerts(const RoomEvent&) {}                                 // 8
  virtual bool CheckSpam(const RoomEvent&) { return false; }               // 9: true when it was spam
  virtual void CheckFlood(const RoomEvent&) {}                             // 9
  virtual void RestartFloodWindow() {}                                     // 10
  virtual void MidiAutoPlay(const RoomEvent&) {}                           // 11

  // What the composer adds to the user's own messages (prefix, suffix, colours).
  virtual SendStyle CurrentSendStyle() const { return {}; }

  // Joining and the user list.
  virtual void JoinedRoom() {}                      // after the state became joined
  virtual void HistoryRecorded() {}                 // "historico.zmb" was written on joining
  virtual void RestoreQueue() {}                    // on joining, with "SalvarFila": the saved MIDI queue
  virtual void RefreshUserList(const QString&) {}   // a participant text arrived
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

  // Sends one message into the room (a new send worker; nothing is reported).
  void SendRoomMessage(const RoomMessage& message);
  // The farewell of "Sair" (when announcing is on): sets Closing first.
  void SendFarewell(const QString& firstAction);

  // The order in which one parsed event takes effect.
  void Dispatch(RoomEvent& event);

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
  QStringList PresentNicks;  // "Todos", the user, then the others, from the last participant text
  QStringList IgnoredNicks, UnignoredNicks;  // this room's ignore list and the nicks taken off it
  RoomOpening Opening;

 signals:
  void Sent(const QString& body);  // a message was handed to a send worker (its form body)

 private:
  void OnConnected();
  void OnRead(const QString& text);
  void OnDisconnected();
  void OnError(const QString& message, int code);
  void Join(const QString& sendToken);
  void Refuse(StreamRefusal refusal);
  void FailToken();
  void RunJoiningActions();

  RoomHost& host_;
  RoomSettings settings_;
  ZmbClientSocket* socket_;
  StreamReceiver receiver_{ServerKind::Uol};  // holds what arrived and is not handed on yet
  bool entryAnnounced_ = false;
  QTimer joinDeadline_;
};

}  // namespace zumbio
