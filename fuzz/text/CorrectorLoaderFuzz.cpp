// "corretor.zmb" is the user's file and may hold anything: any bytes must load
// into a consistent table whose lines read back the same, and correcting with
// it must end.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "text/Corrector.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CorrectorTable table = CorrectorTable::FromFileBytes(bytes);
  if (table.Wrong().size() != table.Right().size()) std::abort();

  const CorrectorTable reread = CorrectorTable::FromLines(table.Lines());
  if (reread.Wrong() != table.Wrong() || reread.Right() != table.Right()) std::abort();

  // The table's own words, corrected with it, chained through every entry.
  const QString text = table.Wrong().join(u' ') + u' ' + table.Right().join(u' ');
  (void)CorrectSpelling(text, table);
  (void)CorrectSpelling(QString::fromLatin1(bytes.left(256)), table);

  if (table.Size() > 0) {
    table.RemoveAt(table.Size() / 2);
    (void)CorrectSpelling(text, table);
  }
  return 0;
}
