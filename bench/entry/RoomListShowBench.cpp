// The room list window: a listing page of 300 rooms read and shown (the
// list cleared, the rows added, the log lines written), in each kind. Runs
// on the offscreen platform unless a display is chosen.
//   build/bin/room_list_show_bench
#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "RoomListPages.h"
#include "entry/TfSalas.h"

namespace {

using namespace zumbio;

void BM_RoomListShow(benchmark::State& state) {
  const auto mode = static_cast<ServerKind>(state.range(0));
  const QString page = bench::ListingPage(mode, 300);
  TfSalas salas(RoomListActions{});
  salas.resize(420, 500);
  salas.show();
  for (auto _ : state) {
    salas.List()->clear();
    salas.ShowListing(mode, page);
    QCoreApplication::processEvents();  // the list lays itself out and paints
    if (salas.List()->topLevelItemCount() != 300) state.SkipWithError("not 300 rooms");
  }
}
BENCHMARK(BM_RoomListShow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;  // the engine file is written below it
  qputenv("ZUMBIO_HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
