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

  // One switch; value "0"/"off"/"" turns a flag off. False for unknown names or values.
  bool Set(const QByteArray& name, const QByteArray& value);
  bool SetSwitch(const QByteArray& setting);  // "name" or "name=value"
  void Clear() { *this = Faults(); }
  QJsonObject ToJson() const;
};

}  // namespace zumbio::service
