#pragma once
// What the list editor (TfPoly) does with its fields when something is
// added: plain lines (words, nicks, phrases) and favourite rooms
// ("SERVER:NAME:NODE").
#include <QString>
#include <QStringList>

namespace zumbio {

// The list holds the line, trimmed, letter case ignored.
bool HoldsLine(const QStringList& lines, const QString& line);

// A plain line: nothing for fewer than 3 characters; the field's text is
// appended unless its trimmed text is already there. True when appended.
bool AddPlainLine(QStringList& lines, const QString& text);

// A favourite's name as stored: every ":" and "^" becomes "_", and so does
// "#", which would start a comment in the file and cut the node off.
QString FavouriteName(const QString& name);

enum class FavouriteAdd {
  Refused,    // name under 3 characters or node not more than 2 digits: the fields stay
  Added,      // the line was appended; the fields are emptied
  Duplicate,  // already there; the fields are emptied
};
// A favourite: server + ":" + FavouriteName(name) + ":" + node.
FavouriteAdd AddFavouriteLine(QStringList& lines, const QString& server, const QString& name, const QString& node);

}  // namespace zumbio
