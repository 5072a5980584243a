#pragma once
// Faults the service can inject into its streams, switched by --fault on the
// command line or by the control port. Names (value in brackets):
//   split=N,M,...  every write is cut at these byte offsets, pieces sent apart
//   split=random   every write is cut at one to four random places
//   coalesce       two events go out in one write
//   drip=MS        every write goes out in pieces of 7 bytes, MS ms apart
//   closemid       the next event is cut in half and the stream closed
//   refuse=WHAT    the stream refuses before joining: full, esgotada, nick,
//                  invalid, nickes (Spanish nick text), erro (BOL "Erro: Sala cheia")
//   notoken=HOW    the stream carries no usable token: absent, short
//   spy=WHAT       a spy stream ends after its people list: gostou (the
//                  "Gostou? Então entre na sala ou escolha outra" notice) or
//                  erro15 (the redirect to the error page of a room gone);
//                  or closedport: the spy frame names a port nobody listens on
//   garbage=N      N random bytes (1 to 65536, any value 0 to 255) go out
//                  before every event of a room stream
//   endless=MIB    the next event of each room stream never ends: after its
//                  start come MIB mebibytes (1 to 4096) of filler without an
//                  end-of-event script, then its end; "forever": no end. What
//                  the room says meanwhile waits behind it
//   stall=PATHS    requests for these paths (comma-separated, e.g.
//                  /listen.html,/goroom.html) get no answer at all; the
//                  connection stays open until the client gives up
//   reset=PATHS    requests for these paths get their connection reset (RST)
//                  without an answer
//   codehost=other the entry page's code picture (and spoken code) are named
//                  on another host than the code host
#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace zumbio::service {

struct Faults {
  QList<int> splitAt;
  bool splitRandom = false;
  bool coalesce = false;
  int dripMs = 0;
  bool closeMidEvent = false;
  QByteArray refuse;
  QByteArray noToken;
  QByteArray spy;
  int garbageBytes = 0;
  qint64 endlessBytes = 0;  // -1: forever
  QList<QByteArray> stallPaths;
  QList<QByteArray> resetPaths;
  bool foreignCodeHost = false;

  // One switch; value "0"/"off"/"" turns a flag off. False for unknown names or values.
  bool Set(const QByteArray& name, const QByteArray& value);
  bool SetSwitch(const QByteArray& setting);  // "name" or "name=value"
  void Clear() { *this = Faults(); }
  QJsonObject ToJson() const;
};

}  // namespace zumbio::service
