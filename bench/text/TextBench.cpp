// The corrector on a long message with the built-in table, and the markup the
// renderer applies to every message line.
#include <QStringList>
#include <benchmark/benchmark.h>

#include "base/Folders.h"
#include "text/BuiltInCorrector.h"
#include "text/Corrector.h"
#include "text/Markup.h"

namespace {

using namespace zumbio;

// 1,000 words of chat: plain words, words the table corrects (some upper
// case, some chained), punctuation glued to words and a few double spaces.
QString ThousandWords() {
  const QStringList pool = {"vc",  "eh",   "q",     "nao",    "tb",   "VC",  "Naum", "oi",  "gente", "tudo",
                            "bem", "com",  "vcs?",  "hoje",   "tem",  "festa", "la", "em", "casa",  "concerteza",
                            "",    "muinto", "legal", "kkkk", "ja",   "foi", "http:\\\\", "bjs,", "zunbio", "ateh"};
  QStringList words;
  for (int i = 0; i < 1000; ++i) words << pool[(i * 7 + i / 13) % pool.size()];
  return words.join(u' ');
}

void BM_CorrectSpelling1000Words(benchmark::State& state) {
  const CorrectorTable table = CorrectorTable::FromLines(BuiltInCorrectorLines());
  const QString text = ThousandWords();
  for (auto _ : state) benchmark::DoNotOptimize(CorrectSpelling(text, table));
}
BENCHMARK(BM_CorrectSpelling1000Words)->Unit(benchmark::kMicrosecond);

// A typical coloured, formatted message of 200 characters with emoticons, as
// the renderer gets it (one blank of filler in front of the message).
void BM_RenderMarkup200Chars(benchmark::State& state) {
  Folders::SetProgramFolder("/usr/share/zumbio");
  QString message = QStringLiteral(
      " xxx&#4;4,8 oi gente &#1;tudo bem com voces?&#10; [07] hoje tem festa la em casa, "
      "quem quiser aparecer &#2;esta convidado&#20; [23][103] traz o refri que eu levo o bolo "
      "[15] bjs pra todos e ate mais tarde!!");
  message = message.left(200);
  for (auto _ : state)
    benchmark::DoNotOptimize(FormatCodesToHtml(EmoticonsToHtml(ColourCodeToHtml(message))));
  Folders::SetProgramFolder(QString());
}
BENCHMARK(BM_RenderMarkup200Chars)->Unit(benchmark::kMicrosecond);

}  // namespace
