#pragma once
// The anti-spam test of a room message: the program-wide anti-spam words
// are tried in list order against the message as it was rendered.
#include <QString>
#include <QStringList>

namespace zumbio {

// The first word of the list that occurs in the text, both in lower case;
// empty when none does. Empty words never match.
QString FirstSpamWord(const QStringList& words, const QString& text);

// What the spam words are tried against: the rendered entry as the reader
// sees it (sender, action, target and message), without tags and with the
// basic entities decoded, so that the program's own links and pictures do
// not count.
QString SpamCheckText(const QString& entryHtml);

}  // namespace zumbio
