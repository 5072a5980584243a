/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte per code unit each way. Decoding
 * takes Qt's Latin-1 path unless a byte falls in 0x80..0x9F, and only then maps bytes through the
 * 32-entry table. Encoding asks AnsiByteOf for each unit, and AnsiByteOf scans that same table.
 * FromAnsiOrBom decodes by a byte-order mark when there is one, else it falls back to FromAnsi.
 */
#include "base/CodePage.h"

#include <QStringDecoder>
#include <array>
#include <cstring>

namespace zumbio {
namespace {

// 0x80..0x9F of Windows-1252; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Whether any byte lies in 0x80..0x9F, where 1252 differs from Latin-1;
// eight bytes at a time.
bool HasHighControls(const char* data, qsizetype size) {
  constexpr quint64 kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    quint64 word;
    std::memcpy(&word, data + i, 8);
    const quint64 x = word ^ kHighs;  // 0x80..0x9F become 0x00..0x1F
    // Tests for a byte below 0x20. Subtracting 0x20 sets a byte's high bit only when it borrows,
    // and ~x keeps that bit only where x was below 0x80. Example: 0x85 gives x = 0x05, which
    // borrows, so true; 0xA0 gives 0x20, which does not.
    if ((x - kOnes * 0x20) & ~x & kHighs) return true;
  }
  // The last fewer than eight bytes are checked one by one; masking with 0xE0 leaves 0x80 exactly
  // for 0x80..0x9F.
  for (; i < size; ++i)
    if ((static_cast<unsigned char>(data[i]) & 0xE0) == 0x80) return true;
  return false;
}

}  // namespace

QString FromAnsi(const char* data, qsizetype size) {
  // Most text never uses the few characters where the pages differ.
  if (!HasHighControls(data, size)) return QString::fromLatin1(data, size);
  // The output has the same length as the input, since every table entry is one UTF-16 unit.
  QString out(size, Qt::Uninitialized);
  QChar* dst = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHighControls[b - 0x80]) : QChar(b);
  }
  return out;
}

QString FromAnsi(const QByteArray& bytes) { return FromAnsi(bytes.constData(), bytes.size()); }

QString FromAnsiOrBom(const QByteArray& bytes) {
  struct Mark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
  };
  static constexpr Mark kMarks[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                                    {"\xFF\xFE", QStringConverter::Utf16LE},
                                    {"\xFE\xFF", QStringConverter::Utf16BE}};
  for (const Mark& mark : kMarks) {
    if (!bytes.startsWith(mark.bytes)) continue;
    QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes).sliced(mark.bytes.size()));
  }
  return FromAnsi(bytes);
}

int AnsiByteOf(QChar c) {
  const char16_t u = c.unicode();
  // These ranges equal their byte. Anything else, including a C1 control, maps only if the table
  // holds it.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == u) return 0x80 + i;
  return -1;
}

QByteArray ToAnsi(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  char* dst = out.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = AnsiByteOf(text[i]);
    dst[i] = static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace zumbio
