/*
 * XORs each code unit with a masked key character, so applying the same key twice restores the
 * text, and picks that key from the settings.
 */
#include "base/PasswordScrambler.h"

#include <algorithm>

#include "base/TXMLConfig.h"

namespace zumbio {

QString ScramblePassword(const QString& text, const QString& key) {
  if (key.isEmpty()) return text;
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = out[i].unicode();
    const char16_t k = key[i % key.size()].unicode();
    char16_t mask = 0;
    if (c >= 8364) mask = k & 127;
    else if (c >= 64) mask = k & 63;
    else if (c >= 32) mask = k & 31;
    // Example: 'A' (65) with key character '5' (53) gets mask 53 and becomes 't' (116); 116 with
    // mask 53 gives 65 back.
    out[i] = QChar(char16_t(c ^ mask));
  }
  return out;
}

QString PasswordScramblerKey() {
  // Only a key of digits keeps the scrambler its own inverse near U+20AC.
  const QString key = TXMLConfig().Read(Keys::Login::ChaveSenha);
  const bool digits = !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  return digits ? key : Keys::Login::ChaveSenha.def;
}

}  // namespace zumbio
