// The entry answer comes from the service: any answer gives one outcome, and
// a token never keeps a CR LF pair or a quote.
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "entry/EntryPages.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const QString page = FromAnsi(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const EntryAnswer answer = ParseEntryAnswer(page, data[0] & 1);
  const bool token = answer.outcome == EntryOutcome::Token;
  if (token == answer.token.isEmpty()) std::abort();
  if (answer.token.contains(QStringLiteral("\r\n")) || answer.token.contains(u'\'')) std::abort();
  (void)OutcomeName(answer.outcome);
  return 0;
}
