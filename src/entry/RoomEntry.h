#pragma once
// The room entry: the connector's procedure that walks the service's entry
// page, security check, entry post and room page, and ends by handing the
// room's values to a new room window. Each web request runs on a worker; its
// answer comes back on this object's thread and starts the next step.
//
// The window behind the entry (the connector) is reached through EntryWindow;
// the subscriber login is the connector's SubscriberLogin.
#include <QObject>
#include <QString>

#include "base/ServerKind.h"
#include "room/RoomOpening.h"

namespace zumbio {

class SubscriberLogin;

// The connector's controls as the entry reads them.
struct ConnectorInputs {
  ServerKind kind = ServerKind::Uol;  // the service combo
  QString nodeIdBox;
  QString nickBox;                    // as typed, avatar prefix included
  QString phrase;                     // the entry phrase
  int uolColour = 0;
  int bolColour = 0;
  bool uolPlus = false;
  bool autoRetry = false;
};

class EntryWindow {
 public:
  virtual ~EntryWindow() = default;
  virtual ConnectorInputs Inputs() const = 0;
  virtual void MoveToCorner() = 0;                        // the connector to the frame's top-left corner
  virtual void OpenSubscriberDialog() = 0;                // credentials are missing
  virtual int OpenRooms() const = 0;                      // room windows open in the frame
  virtual void UpdateHistories() = 0;                     // nick and phrase histories
  virtual void ShowCodePage(const QString& imageUrl) = 0; // the security check
  virtual void SetService(ServerKind kind) = 0;           // the service combo follows the entry
  virtual void OpenRoom(const RoomOpening& opening) = 0;  // the room window
  virtual void EntryEnded() = 0;                          // the entry page led nowhere: back to idle
};

class RoomEntry : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxRooms = 15;

  RoomEntry(EntryWindow& window, SubscriberLogin& login, QObject* parent = nullptr);

  // From the first step (enter button, Enter, favourites, room list, retries).
  void Start();
  // From the entry page on, with the service and NodeID the window shows (the
  // search window's entries).
  void FetchEntryPage();
  // The code the user typed on the security check page.
  void SendCode(const QString& code);

  // "http://" + code host of the kind + "/" + key + suffix ("=.jpg", "=.wav").
  static QString CodeAddress(ServerKind kind, const QString& key, const QString& suffix);
  // The system's millisecond tick as a signed 32-bit decimal.
  static QString TickText();

  // The entry's state, for the window and for tests.
  ServerKind Kind() const { return kind_; }
  const QString& NodeId() const { return nodeId_; }
  const QString& EntryNick() const { return entryNick_; }
  const QString& EntryKey() const { return entryKey_; }
  bool HasCodeImage() const { return hasCodeImage_; }
  const QString& LastPage() const { return lastPage_; }
  const QString& EntryToken() const { return entryToken_; }
  const QString& ServiceNick() const { return serviceNick_; }
  const QString& RoomTitle() const { return roomTitle_; }
  const QString& StreamPort() const { return streamPort_; }
  const QString& RoomTick() const { return roomTick_; }
  const QString& RoomCookie() const { return roomCookie_; }

 private:
  void AfterLoginCheck();
  void EntryPageArrived(const QString& page);
  void ReadEntryPage();
  void EndAtEntryPage(const QString& why);
  void PostEntry(const QString& code);
  void AnswerArrived(const QString& page);
  void Retry();
  void FetchRoomPage();
  void RoomPageArrived(const QString& page, const QString& cookie);
  void OpenRoom();
  bool VisitorLogin() const;

  EntryWindow& window_;
  SubscriberLogin& login_;
  ServerKind kind_ = ServerKind::Uol;
  QString nodeId_, entryNick_, entryKey_;
  bool hasCodeImage_ = false;
  QString lastPage_, entryToken_, serviceNick_, roomTitle_, streamPort_, roomTick_, roomCookie_;
};

}  // namespace zumbio
