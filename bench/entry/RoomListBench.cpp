// The room list's readers on the UI thread: a theme of 300 rooms in each
// kind, and four megabytes of garbage, which must stay cheap.
#include <benchmark/benchmark.h>

#include "RoomListPages.h"
#include "datafiles/EngineDefinitions.h"
#include "entry/RoomList.h"

namespace {

using namespace zumbio;

void BM_RoomListRead(benchmark::State& state) {
  const auto mode = static_cast<ServerKind>(state.range(0));
  const QString page = bench::ListingPage(mode, 300);
  const EngineDefinitions engine = ParseEngineText({});
  for (auto _ : state) {
    const RoomListing listing = ParseRoomList(mode, page, engine);
    if (listing.rows.size() != 300) state.SkipWithError("not 300 rooms");
    benchmark::DoNotOptimize(listing);
  }
}
BENCHMARK(BM_RoomListRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_RoomListReadGarbage(benchmark::State& state) {
  const auto mode = static_cast<ServerKind>(state.range(0));
  // Each kind's block markers, then megabytes of text without line ends.
  QString page = QStringLiteral("<th><span>OCUPANTES <tbody>");
  quint32 x = 12345;
  while (page.size() < 4 * 1024 * 1024) {
    x = x * 1103515245u + 12345u;
    const ushort c = ushort((x >> 16) & 0xFF);
    page += QChar(c == '\r' || c == '\n' ? u'x' : c);
  }
  page += QStringLiteral("</table> blocoFacebook");
  const EngineDefinitions engine = ParseEngineText({});
  for (auto _ : state) benchmark::DoNotOptimize(ParseRoomList(mode, page, engine));
}
BENCHMARK(BM_RoomListReadGarbage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
