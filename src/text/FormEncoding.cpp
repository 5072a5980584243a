/*
 * Percent-encodes text for request values in two ways. FormEncode works on the bytes ToAnsi
 * returns and keeps letters, digits and a few punctuation marks. FormEncodeMessage works on UTF-16
 * code units and keeps only letters and digits. Both turn a space into "+".
 */
#include "text/FormEncoding.h"

#include <string_view>

#include "base/CodePage.h"

namespace zumbio {
namespace {

bool IsAsciiAlnum(char16_t u) {
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

}  // namespace

QString FormEncode(const QString& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr std::string_view kKept = "!$'()*-._@";
  const QByteArray bytes = ToAnsi(text);
  QString out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (IsAsciiAlnum(b) || kKept.find(ch) != std::string_view::npos) {
      out += QLatin1Char(ch);
    } else if (b == ' ') {
      out += u'+';
    } else {
      out += u'%';
      // High nibble first, then low: byte 0xE3 gives "%e3".
      out += QLatin1Char(kHex[b >> 4]);
      out += QLatin1Char(kHex[b & 0xF]);
    }
  }
  return out;
}

QString FormEncodeMessage(const QString& text) {
  QString out;
  out.reserve(text.size() * 3);
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u' ')
      out += u'+';
    else if (IsAsciiAlnum(u))
      out += c;
    else
      out += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
  }
  return out;
}

}  // namespace zumbio
