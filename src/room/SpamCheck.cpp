/*
 * Strips a rendered entry to plain text and returns the first listed spam word found in it,
 * comparing lower-cased copies of both.
 */
#include "room/SpamCheck.h"

#include "text/Entities.h"

namespace zumbio {

QString FirstSpamWord(const QStringList& words, const QString& text) {
  const QString lower = text.toLower();
  for (const QString& word : words)
    if (!word.isEmpty() && lower.contains(word.toLower())) return word;
  return {};
}

QString SpamCheckText(const QString& entryHtml) {
  QString text = HtmlToPlainText(entryHtml);
  // This runs after tag stripping, so a leftover non-breaking-space entity in any letter case
  // counts as a blank.
  text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
  return DecodeBasicEntities(text);
}

}  // namespace zumbio
