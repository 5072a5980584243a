#pragma once
// One room's stream as it arrives. The room window hands every read, as the
// socket's Windows-1252 bytes, to Feed() and acts on what comes back, in
// order:
//
//  - before joining: the send token (Joined), or its failure (TokenFailed:
//    the window logs "erro ao localizar ID." under "conector" and closes), or
//    one of the service's refusals (Refused: RefusalLogText under
//    "conector", then closing and the connector's retry in the refusal's
//    order);
//  - after joining: one Event per event, cut at the kind's end-of-event
//    script, with the user-list script text of that event for RefreshUserList.
//
// After TokenFailed or Refused the receiver has ended and Feed() returns
// nothing more. The receiver keeps no window state: the window skips Feed()
// once it is closing, and stops acting on the items of a read when it closes
// while handling them. Its one log line of its own is for an over-long event
// it drops.
//
// The work is linear in the bytes received however they are split into reads:
// every marker search resumes where the last one stopped. After joining the
// bytes are scanned once for the end-of-event script (memmem) and each event
// is decoded from 1252 once, whole; before joining only the few bytes around
// the token marker and the fresh text for the refusals are decoded.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include "base/ServerKind.h"

namespace zumbio {

enum class StreamRefusal {
  RoomFull,         // "sala cheia.": close the window, then trigger the connector's retry
  NickUnavailable,  // "Nick indisponível.": trigger the connector's retry, then close the window
};

// The refusal's log line (tag "conector").
QString RefusalLogText(StreamRefusal refusal);
// Whether the connector's retry comes before the window closes.
bool RetryBeforeClosing(StreamRefusal refusal);

struct StreamItem {
  enum class Type { Joined, TokenFailed, Refused, Event };
  Type type = Type::Event;
  QString sendToken;   // Joined: the send token, ending with "&nout=1"
  StreamRefusal refusal = StreamRefusal::RoomFull;  // Refused
  QString chunk;       // Event: its text, up to and including the end-of-event script
  QString userList;    // Event: the user-list script for RefreshUserList, or empty
};

class StreamReceiver {
 public:
  explicit StreamReceiver(ServerKind kind);

  QList<StreamItem> Feed(QByteArrayView bytes);

  ServerKind Kind() const { return kind_; }
  bool Joined() const { return joined_; }
  bool Ended() const { return ended_; }
  int TokenAttempts() const { return attempts_; }
  const QString& SendToken() const { return sendToken_; }
  // Bytes (one character each) received and not handed on yet.
  qsizetype Buffered() const { return buffer_.size() - start_; }

  // An event that grows past this many bytes without its end-of-event
  // script is dropped whole (one log line, however long it goes on); before
  // joining, a stream this long without its token fails as a missing token.
  static constexpr qsizetype kMaxEvent = qsizetype(1) << 20;

 private:
  void SeekToken(QList<StreamItem>& items);
  bool TryToken(qsizetype markerAt, QList<StreamItem>& items);
  void FailToken(QList<StreamItem>& items);
  void SeekRefusal(QList<StreamItem>& items);
  void CutEvents(QList<StreamItem>& items);
  void Compact();

  ServerKind kind_;
  QByteArray buffer_;
  qsizetype start_ = 0;          // where the unhanded text begins
  qsizetype tokenScan_ = 0;      // next position to look for the token marker
  qsizetype pendingMarker_ = -1; // a token marker waiting for the end of its script
  qsizetype refusalScan_ = 0;    // text before this was searched for refusals
  qsizetype eventScan_ = 0;      // next position to look for the end-of-event script
  bool skipping_ = false;        // dropping an over-long event up to its end
  bool joined_ = false;
  bool ended_ = false;
  int attempts_ = 0;
  QString sendToken_;
};

// The end-of-event script of a kind.
QString EndOfEventScript(ServerKind kind);
QByteArrayView EndOfEventBytes(ServerKind kind);

// The user-list script of one event's text for RefreshUserList, or empty.
QString UserListScriptOf(ServerKind kind, QStringView chunk);

// The send token of a token script in the text (ending with "&nout=1"), or
// empty when the text holds no readable one (text with no 1252 form reads
// as "?").
QString ExtractSendToken(ServerKind kind, const QString& text);

}  // namespace zumbio
