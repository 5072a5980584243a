#pragma once
// A visitor of the local chat service, written from the description of the
// service's pages (not from the client's code): it walks the entry, reads the
// stream and cuts it at each kind's end-of-event script, and takes an event's
// fields with the markers the client looks for. Blocking sockets, bounded waits.
#include <QRegularExpression>
#include <QString>
#include <QTcpSocket>
#include <memory>
#include <ostream>

#include "common/LocalChatService.h"
#include "common/QStringPrinter.h"

namespace zumbio::test {

// The value between two markers, each looked up from the start of the text.
QString Between(const QString& text, const QString& open, const QString& close);
// The form encoding of nicks and keys (1252 bytes; letters, digits and @*_-.!$'() kept, blank as +).
QByteArray FormEncode(const QString& text);

// The fields of one event, by kind, as the client extracts them.
struct EventFields {
  QString time, sender, senderColor, action, target, text, reservedMark;
  bool fromMe = false;
  QString userList;  // the user-list script's text, empty when none
};
EventFields ParseEvent(int kind, const QString& chunk);

class ChatVisitor {
 public:
  enum class Form { Visitor, SubscriberCode, SubscriberHidden };
  ChatVisitor(LocalChatService& service, int kind, int nodeId) : service_(service), kind_(kind), nodeId_(nodeId) {}

  int EntryPort() const { return service_.Port(kind_ == 1 ? "bol" : "uol"); }
  // Fetches the entry page and takes the key as the client would (form decides the search).
  bool FetchEntryPage(Form form = Form::Visitor);
  // Posts the entry in the body form of the case; returns the answer's body.
  QByteArray PostEntry(const QString& nick, const QString& code, Form form = Form::Visitor,
                       const QByteArray& colour = "%23fe0000");
  QString CodeOfKey() const;  // from the control port
  // The whole walk: entry page, code, post, room page, stream, token. False with Error().
  bool Enter(const QString& nick, Form form = Form::Visitor);
  // Opens the stream and reads until the token is taken (or what came instead).
  bool OpenStream();
  // The next event chunk (up to and including the end-of-event script), or empty.
  QString NextChunk(int timeoutMs = 20000);
  // Reads what arrives within ms without waiting for a marker.
  QString ReadFor(int ms);
  // Posts a body to the send endpoint with this visitor's send token.
  RawReply Send(const QByteArray& body);
  RawReply Say(const QString& text, const QString& target = QStringLiteral("Todos"), bool reserved = false);

  QString Error() const { return error_; }
  QString EndMarker() const;
  QByteArray entryKey, entryToken, sendToken;
  QString serviceNick, roomTitle, entryPage, streamStart;
  int streamPort = 0;
  int reads = 0;  // separate reads of the stream so far
  QTcpSocket stream;

 private:
  bool Fail(const QString& why) {
    error_ = why;
    return false;
  }
  LocalChatService& service_;
  int kind_;
  int nodeId_;
  QString buffer_;
  QString error_;
};

}  // namespace zumbio::test
