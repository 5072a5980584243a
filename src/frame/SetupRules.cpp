/*
 * Builds the colour texts the dialog writes, and the font names it offers, and matches a stored
 * font name against those names ignoring letter case.
 */
#include "frame/SetupRules.h"

#include <algorithm>

namespace zumbio {

// Only the low 24 bits count, padded to six lower-case digits: 0x1234AB gives "#1234ab", and
// 0xFF00000A gives "#00000a".
QString ColourText(unsigned rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

QStringList FontChoices(const QStringList& installed, const QString& def) {
  // The default first: of names equal but for letter case, the first stays.
  QStringList choices{def};
  choices.append(installed);
  // The sort must be stable so that names equal but for case keep their order, with the default
  // ahead of the installed names.
  std::stable_sort(choices.begin(), choices.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  choices.erase(std::unique(choices.begin(), choices.end(),
                            [](const QString& a, const QString& b) {
                              return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                            }),
                choices.end());
  return choices;
}

// The first match ignoring case wins, so a stored "arial" comes back as "Arial" when the choices
// spell it that way.
QString ChosenFont(const QStringList& choices, const QString& stored, const QString& def) {
  for (const QString& choice : choices)
    if (QString::compare(choice, stored, Qt::CaseInsensitive) == 0) return choice;
  return def;
}

}  // namespace zumbio
