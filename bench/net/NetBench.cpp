// What one request costs on loopback against the local chat service: a small
// page, a large one (1252 decoding), a compressed one, TLS with the test
// authority added to the system's, and a worker with its hand-over.
//   build/bin/zumbio_bench --benchmark_filter=BM_'(SmallPage|LargePage|GzipPage|TlsPage|Worker)' 
#include <QCoreApplication>
#include <QPointer>
#include <benchmark/benchmark.h>

#include "common/LocalChatService.h"
#include "net/TZmbHTTPS.h"
#include "net/Workers.h"

using namespace zumbio;

namespace {

test::LocalChatService* g_service = nullptr;

// Started on first use, stopped when the application object goes.
test::LocalChatService* Service() {
  if (!g_service) {
    g_service = new test::LocalChatService;
    qAddPostRoutine([] {
      delete g_service;
      g_service = nullptr;
    });
    if (!g_service->Start()) qFatal("local chat service: %s", qPrintable(g_service->Error()));
  }
  return g_service;
}

QString Uol() { return Service()->Host() + u':' + QString::number(Service()->Port("uol")); }

void Request(benchmark::State& state, const QString& server, int port, const QString& action) {
  TZmbHTTPS http;
  http.Server = server;
  http.Port = port;
  http.Action = action;
  qsizetype bytes = 0;
  for (auto _ : state) {
    if (!http.Execute()) state.SkipWithError("request failed");
    bytes += http.Response().size();
  }
  state.SetBytesProcessed(bytes);
}

void BM_SmallPage(benchmark::State& state) { Request(state, Uol(), 0, "/_diag/body?text=ok"); }
BENCHMARK(BM_SmallPage)->Unit(benchmark::kMicrosecond);

void BM_LargePage(benchmark::State& state) {
  Request(state, Uol(), 0, "/_diag/bytes?n=" + QString::number(state.range(0)));
}
BENCHMARK(BM_LargePage)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_GzipPage(benchmark::State& state) { Request(state, Uol(), 0, "/_diag/gzip?n=5000"); }
BENCHMARK(BM_GzipPage)->Unit(benchmark::kMillisecond);

void BM_TlsPage(benchmark::State& state) {
  qputenv("ZUMBIO_CA_FILE", Service()->CaFile().toLocal8Bit());
  Request(state, Service()->Host() + u':' + QString::number(Service()->Port("tls")), 443, "/_diag/body?text=ok");
  qunsetenv("ZUMBIO_CA_FILE");
}
BENCHMARK(BM_TlsPage)->Unit(benchmark::kMillisecond);

void BM_WorkerHandOver(benchmark::State& state) {
  QObject receiver;
  for (auto _ : state) {
    bool handed = false;
    QPointer<QObject> worker = new TTopoThZMB(Uol(), "/_diag/body?text=ok", &receiver, [&](const QString&) { handed = true; });
    while (worker) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!handed) state.SkipWithError("no hand-over");
  }
}
BENCHMARK(BM_WorkerHandOver)->Unit(benchmark::kMicrosecond);

// The worker's own cost: a thread, an empty job, the hand-over and the freeing.
void BM_WorkerAlone(benchmark::State& state) {
  QObject receiver;
  for (auto _ : state) {
    QPointer<QObject> worker = new TJobTh(&receiver, [] { return true; }, [](bool) {});
    while (worker) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}
BENCHMARK(BM_WorkerAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

