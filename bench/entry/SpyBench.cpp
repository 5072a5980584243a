// The spy's reception on the UI thread: a stream of messages and people
// lists in each kind, read as the socket delivers it (1460-byte pieces), at
// three sizes; the time must grow with the bytes and no faster. The same for
// a stream that never ends an event (held text and, on BOL, a people section
// never completed), which the reception bounds.
#include <QString>
#include <benchmark/benchmark.h>

#include "entry/SpyReception.h"

namespace {

using namespace zumbio;

const QString kTable = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"0\" width=\"100%\"><tr>");

QString Nicks(int n) {
  QStringList nicks;
  for (int i = 0; i < n; ++i) nicks << QStringLiteral("pessoa%1").arg(i);
  return nicks.join(u'>');
}

// One event of the kind's stream as the service writes it; every tenth
// carries the people list.
QString Event(ServerKind kind, int i) {
  const QString text = QStringLiteral("mensagem n&uacute;mero %1 para todos na sala").arg(i);
  const bool people = i % 10 == 0;
  switch (kind) {
    case ServerKind::Uol:
      return QStringLiteral("<div class=\"msg\"><!-- se quem enviou a mensagem foi o próprio usuário --><small>12:00:00</small> "
                            "<strong><font color=\"#0000FF\">Ana</font></strong> fala para <strong>Todos:</strong> ") +
             text + QStringLiteral("<!-- smile --></div>\r\n") +
             (people ? QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"") + Nicks(30) +
                           QStringLiteral("\", 1);StatusList(1, \"\");</script>")
                     : QString()) +
             QStringLiteral("<script>parent.scl()</script>\r\n");
    case ServerKind::Classic:
      return kTable + QStringLiteral("<td><small>(12:00:00)</small> <b><font color=\"#0000FF\">Ana</font></b> <i>fala para</i> "
                                     "<b>Todos:</b> ") +
             text + QStringLiteral("</td></tr></table><br>\r\n") +
             (people ? QStringLiteral("<script type=\"text/javascript\">people_list = ['") +
                           Nicks(30).replace(u'>', QStringLiteral("','")) + QStringLiteral("',];</script>")
                     : QString()) +
             QStringLiteral("<script>top.scl()</script>\r\n");
    case ServerKind::Bol:
      return kTable + QStringLiteral("<td class=\"msg\"><small>(12:00:00)</small> <b><font color=\"#0000FF\">Ana</font></b> "
                                     "<i>fala para</i> <b>Todos:</b> <script type=\"text/javascript\">\r\n"
                                     "document.write(wbr(\"") +
             text + QStringLiteral("\",35));\r\n</script>\r\n</td></tr></table>\r\n") +
             (people ? QStringLiteral("<script>Load_Combo(\"re\", \"") + Nicks(30) + QStringLiteral("\", 1);StatusList(1, \"\");</script>")
                     : QString()) +
             QStringLiteral("<script>top.scl()</script>\r\n");
  }
  return {};
}

QString Stream(ServerKind kind, qsizetype size) {
  QString stream = QStringLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>\r\n");
  for (int i = 0; stream.size() < size; ++i) stream += Event(kind, i);
  return stream;
}

void Receive(benchmark::State& state, ServerKind kind, const QString& stream) {
  constexpr qsizetype kPiece = 1460;
  for (auto _ : state) {
    SpyReceiver receiver(kind);
    qsizetype writes = 0;
    for (qsizetype at = 0; at < stream.size(); at += kPiece) writes += receiver.Feed(stream.mid(at, kPiece)).writes.size();
    benchmark::DoNotOptimize(writes);
  }
  state.SetBytesProcessed(state.iterations() * stream.size());
  state.SetComplexityN(stream.size());
}

void BM_SpyReception(benchmark::State& state) {
  const auto kind = static_cast<ServerKind>(state.range(0));
  Receive(state, kind, Stream(kind, state.range(1)));
}
BENCHMARK(BM_SpyReception)
    ->ArgsProduct({{0, 1, 2}, {256 << 10, 1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

// Text that never ends an event: held, examined in bounded pieces.
void BM_SpyReceptionWithoutEventEnds(benchmark::State& state) {
  const auto kind = static_cast<ServerKind>(state.range(0));
  QString stream = QStringLiteral("<div class=\"esta-na-sala\">");
  while (stream.size() < state.range(1)) stream += QStringLiteral("<td>small pessoa</td> sem fim de evento ");
  Receive(state, kind, stream);
}
BENCHMARK(BM_SpyReceptionWithoutEventEnds)
    ->ArgsProduct({{0, 1}, {1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
