// The entry page comes from the service: the key search must take any page,
// for every service and login, and give a key only with a way to go on.
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "entry/EntryPages.h"
#include "text/FormEncoding.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto kind = static_cast<ServerKind>(data[0] % 3);
  const bool visitor = data[0] & 4;
  const QString page = FromAnsi(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const EntryKeySearch found = SearchEntryKey(page, kind, visitor, QStringLiteral("img.batepapo.uol.com.br"));
  if ((found.next == EntryKeySearch::Next::End) != found.key.isEmpty()) std::abort();
  (void)FormEncode(found.key);
  return 0;
}
