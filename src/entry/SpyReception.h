#pragma once
// The reception of a spy stream: the text that each read of the raw socket
// brings goes in, what the spy window must do comes out (blocks to write,
// the new people list, a restart).
//
// The service writes the stream in events that end with its scroll script
// ("...scl()</script>"). A read may carry any cut of the stream, and several
// events: each whole event is examined as a piece of its own, and the rest
// waits for the next read (or for the end of the connection; the service's
// "Gostou?" notice and its error 15, which end a stream without an end of
// event, are examined at once). What waits is bounded.
// Each examined piece goes through the steps of the spy page: the message
// scripts are unwrapped, the BOL people section is gathered, the HTTP head is
// dropped, the service's "Gostou?" notice and its error 15 ask for a restart,
// and the kind's renderer and people readers run.
//
// Every step looks at each received character a bounded number of times, so
// the work stays linear in what the socket brings.
#include <QString>
#include <QStringList>
#include <optional>

#include "base/ServerKind.h"

namespace zumbio {

struct SpyStep {
  QStringList writes;                 // blocks for the view, in order (safe form)
  std::optional<QStringList> people;  // the people list now, when a piece carried it
  bool restart = false;               // close the stream and start again from the spy page
};

class SpyReceiver {
 public:
  // Text held back waiting for the end of an event is examined as it is once
  // it grows beyond this many characters; a BOL people section still
  // incomplete at that size is dropped.
  static constexpr qsizetype kMaxHeld = 1024 * 1024;

  explicit SpyReceiver(ServerKind kind);

  // A new connection: nothing is held, the BOL people section is gathered anew.
  void Reset();
  // One read event's text (already converted from Windows-1252).
  SpyStep Feed(const QString& text);
  // The connection ended: what was held back is examined now.
  SpyStep Flush();

  ServerKind Kind() const { return kind_; }
  // The connection has brought at least one whole event.
  bool Streamed() const { return streamed_; }

 private:
  void Examine(QString piece, SpyStep& step);
  void Gather(const QString& piece, SpyStep& step);
  void ReadByKind(const QString& piece, SpyStep& step);
  bool EndsSpyHere();
  QString TakeHeld();

  ServerKind kind_;
  QString held_;               // received text after the last end of an event
  qsizetype checked_ = 0;      // how much of held_ has been searched for the service's last words
  QString section_;            // BOL: the pieces since the connection began
  bool gathering_ = true;      // BOL: the people section is not complete yet
  bool streamed_ = false;
  qsizetype listAt_ = -1;      // first <div class="esta-na-sala"> in section_
  qsizetype rollingAt_ = -1;   // first <div class="esta-rolando"> in section_
};

}  // namespace zumbio
