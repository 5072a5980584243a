// The room stream pipeline: a joined stream, as the socket's 1252 bytes, cut
// into events and each event parsed (and, with "render", assembled into its
// entry as the window writes it), per kind, with the events arriving whole
// (one read per event) and in many small reads of 64 bytes. Events are
// typical ones of 1 to 2 KB: a message with an icon, a sound or a MIDI link,
// entries with the room's user list, reserved messages.
//
// BM_StreamCutting is the receiver alone (events cut and decoded, their
// user list found, nothing parsed); BM_EndMarkerScan is the floor to compare
// with: the same bytes only scanned for the end-of-event script with memmem.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "base/CodePage.h"

#include "body/BodyWrite.h"
#include "room/RenderEntry.h"
#include "room/StreamParser.h"
#include "room/StreamReceiver.h"
#include "unit/room/StreamSamples.h"

namespace {

using namespace zumbio;
using namespace zumbio::test;

// Sixty nicks, as the service lists a busy room.
QString UserList(ServerKind kind) {
  QStringList nicks;
  for (int i = 0; i < 60; ++i) nicks << QStringLiteral("[%1]Nick n\u00famero %2").arg(i % 88, 2, 10, QChar(u'0')).arg(i);
  return UserListScript(kind, nicks.join(u'>'), QStringLiteral("Chato>Spammer"));
}

QList<QString> TypicalEvents(ServerKind kind) {
  const QString words = QStringLiteral(
      "oi gente, tudo bem com voc\u00eas? hoje tem festa l\u00e1 em casa, quem quiser aparecer est\u00e1 convidado, "
      "traz o refri que eu levo o bolo [15] beijos pra todos e at\u00e9 mais tarde!! &#1;abra\u00e7os&#10; ");
  const QString icon = kind == ServerKind::Uol
                           ? QStringLiteral("<img src=\"http://imagem.uol.com.br/bp/icones/sorriso.gif\" align=\"absMiddle\">")
                           : QStringLiteral("<img src=\"http://img.bol.uol.com.br/icons/k70.gif\" align=\"absmiddle\">");
  const QString sound = kind == ServerKind::Uol
                            ? QStringLiteral("<script type=\"text/javascript\">parent.playSound(\"s14.wav\",false);</script>")
                            : QStringLiteral("<script>top.playSound('s14.wav');</script>");
  QList<QString> events;
  for (int i = 0; i < 8; ++i) {
    SampleEvent e;
    e.sender = QStringLiteral("[%1]Fulano %2").arg(i * 7 % 88, 2, 10, QChar(u'0')).arg(i);
    e.target = i % 3 ? QStringLiteral("Todos") : QStringLiteral("Sicrana");
    e.reserved = i % 4 == 1;
    e.text = words.repeated(2 + i % 5);
    e.extra = icon + (i % 2 ? sound : QString());
    e.meScript = i == 5;
    if (i % 4 == 0) e.userList = UserList(kind);
    if (i == 3) e.action = QStringLiteral("entra na sala..."), e.target.clear(), e.text.clear(), e.extra.clear();
    events << ChunkOf(kind, e);
  }
  return events;
}

constexpr int kEvents = 400;

QByteArray TypicalStream(ServerKind kind) {
  const QList<QString> events = TypicalEvents(kind);
  QString stream;
  for (int i = 0; i < kEvents; ++i) stream += events[i % events.size()];
  return ToAnsi(stream);
}

void BM_StreamPipeline(benchmark::State& state) {
  const auto kind = static_cast<ServerKind>(state.range(0));
  const qsizetype readSize = state.range(1);
  const QList<QString> events = TypicalEvents(kind);
  const QByteArray stream = TypicalStream(kind);
  QList<QByteArrayView> reads;
  if (readSize == 0) {
    qsizetype at = 0;
    for (int i = 0; i < kEvents; ++i) {
      const qsizetype n = events[i % events.size()].size();
      reads << QByteArrayView(stream).sliced(at, n);
      at += n;
    }
  } else {
    for (qsizetype at = 0; at < stream.size(); at += readSize)
      reads << QByteArrayView(stream).sliced(at, std::min(readSize, stream.size() - at));
  }
  const QByteArray start = ToAnsi(StreamHead() + TokenScript(kind, TokenText(320)));
  const bool render = state.range(2);
  RenderOptions options;
  options.serviceNick = QStringLiteral("Sicrana");
  qint64 parsed = 0;
  for (auto _ : state) {
    StreamReceiver receiver(kind);
    receiver.Feed(start);
    QString nick = QStringLiteral("Sicrana");
    for (QByteArrayView read : reads) {
      for (const StreamItem& item : receiver.Feed(read)) {
        const RoomEvent e = ParseStreamEvent(kind, item.chunk, nick);
        if (render && e.kind != RoomEvent::Kind::Dropped)
          benchmark::DoNotOptimize(BodyWriteText(
              AppendEntryHtml(RenderEntry(e, options).html, e.NotPersonal, e.IsEntryOrExit(), e.FromMe), true));
        benchmark::DoNotOptimize(e);
        ++parsed;
      }
    }
  }
  state.SetItemsProcessed(parsed);
  state.counters["bytes_per_event"] = double(stream.size()) / kEvents;
}
void BM_StreamCutting(benchmark::State& state) {
  const auto kind = static_cast<ServerKind>(state.range(0));
  const QList<QString> events = TypicalEvents(kind);
  const QByteArray stream = TypicalStream(kind);
  const QByteArray start = ToAnsi(StreamHead() + TokenScript(kind, TokenText(320)));
  qint64 cut = 0;
  for (auto _ : state) {
    StreamReceiver receiver(kind);
    receiver.Feed(start);
    qsizetype at = 0;
    for (int i = 0; i < kEvents; ++i) {
      const qsizetype n = events[i % events.size()].size();
      cut += receiver.Feed(QByteArrayView(stream).sliced(at, n)).size();
      at += n;
    }
  }
  state.SetItemsProcessed(cut);
}
BENCHMARK(BM_StreamCutting)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_EndMarkerScan(benchmark::State& state) {
  const auto kind = static_cast<ServerKind>(state.range(0));
  const QByteArray stream = TypicalStream(kind);
  const QByteArray end = EndOfEventScript(kind).toLatin1();
  qint64 found = 0;
  for (auto _ : state) {
    const char* at = stream.constData();
    const char* const stop = at + stream.size();
    while (const void* hit = memmem(at, size_t(stop - at), end.constData(), size_t(end.size()))) {
      at = static_cast<const char*>(hit) + end.size();
      ++found;
    }
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(found);
}
BENCHMARK(BM_EndMarkerScan)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StreamPipeline)
    ->ArgNames({"kind", "read", "render"})
    ->ArgsProduct({{0, 1, 2}, {0, 64}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
