// The engine-definition reader on any bytes, stored (scrambled) or plain.
#include <cstdint>
#include <cstdlib>

#include "base/CodePage.h"
#include "datafiles/EngineDefinitions.h"

using namespace zumbio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)ParseEngineText(FromAnsi(bytes));
  (void)DecodeEngineFile(bytes, 0xAB5);
  if (ScrambleEngineBytes(ScrambleEngineBytes(bytes, int(size)), int(size)) != bytes) std::abort();
  return 0;
}
