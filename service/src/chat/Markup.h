#pragma once
// How each service kind writes its stream: the token script that opens it,
// one chunk per event closed by the kind's end-of-event script, the user-list
// script, and the refusals. One subclass per kind (MarkupUol.cpp,
// MarkupBol.cpp, MarkupClassic.cpp); texts are built as QString and leave as
// Windows-1252 bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "chat/ChatTypes.h"

namespace zumbio::service {

// Addresses the pages write, as the client sees the service.
struct Hosts {
  QString uol;     // "http://host:port" of the UOL pages (also its picture and icon host)
  QString bol;     // the BOL pages and icons
  QString web;     // other pages: MIDI files, sounds
  QString video;   // the video site
  QString stream;  // "host:port" of the streams
};

struct UserList {
  QStringList nicks;    // everybody in the room, as written in pages
  QStringList ignored;  // whom this listener ignores
};

// The arguments of a private-room invitation script: who invites, the address
// that accepts (a private video room, "bpm") and the one that declines
// ("ChatDenyingCommand"; the page's script adds "&deny=true").
QString InvitationArguments(const Hosts& hosts, Kind kind, const QString& nick, int id);

// The status line, headers and page start of a stream's answer (room and spy
// streams alike), with what the page's head holds.
QByteArray StreamAnswerHead(const QByteArray& inHead);

class Markup {
 public:
  explicit Markup(const Hosts& hosts) : hosts_(hosts) {}
  virtual ~Markup() = default;
  static std::unique_ptr<Markup> Make(Kind kind, const Hosts& hosts);

  // Status line, headers and the page's start, up to the token script.
  QByteArray StreamHead() const;
  // The token script; "absent" leaves it out, "short" writes one too short to be read.
  virtual QString TokenScript(const QByteArray& sendToken, const QByteArray& noToken) const = 0;
  // One event, with the sender's own mark when forSender, the user list when given.
  virtual QString EventChunk(const ChatEvent& event, bool forSender, const UserList* list) const = 0;
  // A chunk that only carries the user list (the client drops it as an event).
  virtual QString ListChunk(const UserList& list) const = 0;
  virtual QString ListScript(const UserList& list) const = 0;
  // The page a stream answers instead of joining (see Faults: refuse=).
  QByteArray RefusalPage(const QByteArray& why, int nodeId) const;

 protected:
  static QString Joined(const QStringList& nicks) { return nicks.join(QLatin1Char('>')); }
  QString VideoObject(const ChatEvent& event) const;
  Hosts hosts_;
};

// Token texts: a send token of 320 characters (letters and digits) that
// names its session, and decoy entries of 24.
QByteArray MakeSendToken(quint64 sessionId);
QByteArray RandomAlnum(int length);

}  // namespace zumbio::service
