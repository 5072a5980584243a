// The entry's page reading on the UI thread: a real-sized entry page, and
// pages of several megabytes of markers or garbage, which must stay cheap
// (no regular expression may run away on them).
#include <QString>
#include <benchmark/benchmark.h>

#include "entry/EntryPages.h"

namespace {

using namespace zumbio;

const QString kCodeHost = QStringLiteral("img.batepapo.uol.com.br");

QString EntryPage() {
  QString page = QStringLiteral("<html><head><title>Bate-papo UOL - Rock</title></head><body>");
  for (int i = 0; i < 200; ++i) page += QStringLiteral("<p class=\"dica\">Linha %1 da p&aacute;gina</p>\r\n").arg(i);
  page += QStringLiteral("<input name=\"key\" type=\"hidden\" value=\"%1=\">\r\n</body></html>").arg(QString(56, u'K'));
  return page;
}

// Megabytes of the code picture's opening marker, each never closed.
QString MarkerFlood(qsizetype size) {
  const QString marker = QStringLiteral("<div class=\"testTuring\"><img src=\"http://") + kCodeHost + u'/';
  QString page;
  while (page.size() < size) page += marker + QString(700, u'x');
  return page;
}

QString Garbage(qsizetype size) {
  QString page(size, QChar());
  quint32 x = 12345;
  for (qsizetype i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    page[i] = QChar(ushort((x >> 16) & 0xFF));
  }
  return page;
}

void BM_KeySearchEntryPage(benchmark::State& state) {
  const QString page = EntryPage();
  for (auto _ : state) benchmark::DoNotOptimize(SearchEntryKey(page, ServerKind::Uol, false, kCodeHost));
}

void BM_KeySearchMarkerFlood4MB(benchmark::State& state) {
  const QString page = MarkerFlood(4'000'000);
  for (auto _ : state) benchmark::DoNotOptimize(SearchEntryKey(page, ServerKind::Uol, false, kCodeHost));
}

void BM_AllReadersGarbage4MB(benchmark::State& state) {
  const QString page = Garbage(4'000'000) + QStringLiteral("</html></body>");
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchEntryKey(page, ServerKind::Classic, false, kCodeHost));
    benchmark::DoNotOptimize(ParseEntryAnswer(page, false));
    benchmark::DoNotOptimize(ParseRoomPage(page, ServerKind::Uol, QStringLiteral("batepapo4.uol.com.br"),
                                           QStringLiteral("batepapo2.bol.uol.com.br")));
  }
}

}  // namespace

BENCHMARK(BM_KeySearchEntryPage);
BENCHMARK(BM_KeySearchMarkerFlood4MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllReadersGarbage4MB)->Unit(benchmark::kMillisecond);
