/*
 * Stateless text and number helpers; TCronometro::Text formats its stored seconds through
 * ZeroPadNumber. ColorToHtml and HtmlToColor swap the outer bytes between the stored 0xBBGGRR
 * order and the written RRGGBB order, so each reverses the other on the low 24 bits.
 */
#include "text/Utilities.h"

#include <algorithm>

namespace zumbio {
namespace {

// Value 0 to 15 of a hexadecimal digit in either case, or -1, on which HtmlToColor falls back.
int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

bool IsAllDigits(QStringView text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString ZeroPadNumber(qint64 n, int width) {
  // Negating after the unsigned conversion keeps the most negative qint64 from overflowing.
  const QString digits = QString::number(n < 0 ? -static_cast<quint64>(n) : static_cast<quint64>(n));
  const QString sign = n < 0 ? QStringLiteral("-") : QString();
  // E.g. -5 with width 3: one sign and one digit leave one zero, giving "-05".
  const qsizetype zeros = std::max<qsizetype>(0, width - sign.size() - digits.size());
  return sign + QString(zeros, u'0') + digits;
}

QString TakeField(QString& text, QChar delimiter) {
  const qsizetype at = text.indexOf(delimiter);
  QString field;
  if (at < 0) {
    field.swap(text);
    return field;
  }
  field = text.left(at);
  text.remove(0, at + 1);
  return field;
}

QString ColorToHtml(int colour) {
  const auto c = static_cast<quint32>(colour);
  // Colour 0x0000FF (red) becomes 0xFF0000, printed as "#ff0000".
  const quint32 rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return u'#' + QString::number(rgb, 16).rightJustified(6, u'0');
}

int HtmlToColor(const QString& text, int fallback) {
  const QStringView hex = QStringView(text).mid(text.startsWith(u'#') ? 1 : 0, 6);
  if (hex.size() < 6) return fallback;
  int digits[6];
  for (int i = 0; i < 6; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return fallback;
  }
  // For "#FF8000": red 255, green 128 and blue 0, returned as 0x0080FF.
  const int red = digits[0] * 16 + digits[1];
  const int green = digits[2] * 16 + digits[3];
  const int blue = digits[4] * 16 + digits[5];
  return (blue << 16) | (green << 8) | red;
}

QString TCronometro::Text() const {
  if (seconds_ == 0) return QStringLiteral("N/A");
  // E.g. 3661 seconds: 61 minutes and 1 hour, printed "01:01:01" after the remainders by 60.
  const qint32 minutes = seconds_ < 60 ? 0 : seconds_ / 60;
  const qint32 hours = minutes < 60 ? 0 : minutes / 60;
  return ZeroPadNumber(hours, 2) + u':' + ZeroPadNumber(minutes % 60, 2) + u':' + ZeroPadNumber(seconds_ % 60, 2);
}

QString SafeFileName(const QString& text) {
  static const QString kUnsafe = QStringLiteral("'*+,/:;<=>?[\\]");
  QString out = text;
  // False for an empty text, so it stays empty; it is tested after replacement, so ".." becomes
  // "__".
  bool onlyDots = !out.isEmpty();
  for (QChar& c : out) {
    if (kUnsafe.contains(c) || c.isNull()) c = u'_';
    if (c != u'.') onlyDots = false;
  }
  if (onlyDots) out.fill(u'_');
  return out;
}

bool IsOddNumber(qint64 n) { return n % 2 != 0; }

qint64 MinutesToMilliseconds(qint64 minutes) { return minutes * 60000; }

QString EscapeMnemonics(const QString& caption) { return QString(caption).replace(u'&', QStringLiteral("&&")); }

QString TagForRelay(const QString& tag) {
  for (const char* mark : {"www", ".net", ".com", ".org", "acesse"})
    if (tag.contains(QLatin1String(mark), Qt::CaseSensitive)) return {};
  return tag;
}

QString DecodeScrambled(const QString& stored, quint16 key) {
  QString out(stored.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < stored.size(); ++i)
    out[i] = QChar(static_cast<char16_t>(key - stored[i].unicode() - 1));
  return out;
}

}  // namespace zumbio
