#pragma once
// The chat's values: one event of a room, one visitor's session, one live
// room (a room of the data file in one service kind).
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>

#include "chat/Kind.h"
#include "chat/Listener.h"
#include "chat/RoomData.h"

namespace zumbio::service {


struct LiveRoom;

struct ChatEvent {
  enum class Type { Message, Entry, Exit, Invitation, Notice };
  Type type = Type::Message;
  QString time;    // filled when delivered, unless given (a virtual clock)
  QString sender;  // the nick as written in pages (entities escaped)
  QString color;   // "#rrggbb" as the kind writes it
  QString action;  // "fala para", "entra na sala..."
  QString target;  // empty: everybody ("Todos")
  bool reserved = false;
  QString text;    // message HTML (already escaped)
  QString icon;    // icon code ("sorriso.gif"), empty for none
  QString sound;   // "s14.wav", empty for none
  QString midi;    // address of a .mid file
  QString video;   // video id
  QString invitation;  // arguments of the private-room invitation script
};

struct Session {
  quint64 id = 0;
  Kind kind = Kind::Uol;
  LiveRoom* room = nullptr;
  QString nick;   // as written in pages
  QString color;
  QByteArray entryToken;
  QByteArray sendToken;
  QByteArray cookie;
  bool bot = false;
  bool joined = false;  // its stream got the token
  QPointer<Listener> listener;
  QStringList ignored;  // nicks whose messages it does not get
  qint64 lastSeenMs = 0;
};

struct LiveRoom {
  Kind kind = Kind::Uol;
  int nodeId = 0;
  const RoomDefinition* definition = nullptr;
  QList<Session*> occupants;  // in order of entry; bots included
  std::deque<QJsonObject> received;  // what the service received, newest last, bounded
  int spies = 0;  // spy streams watching the room
};

}  // namespace zumbio::service
