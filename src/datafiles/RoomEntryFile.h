#pragma once
// The favourites "favoritos.zmb" and the history "historico.zmb": rooms the
// user keeps or recently entered, one per line in the configuration folder:
// "server^caption^node^reserved". "#" starts a comment; lines are trimmed and
// empty ones skipped. The server is written "UOL", "BOL" or "CLA" (classic
// UOL chat); an entry with any other code is shown but cannot be entered.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zumbio {

struct SavedRoom {
  QString serverCode;  // as written
  int server = -1;     // 0 "Chat UOL", 1 "Chat BOL", 2 "Chat UOL Clássico", -1 unknown code
  QString caption;
  QString node;        // empty unless field 3 is all digits
};

QString FavouritesFile();
QString HistoryFile();

// 0, 1, 2 for "UOL", "BOL", "CLA" (exact upper case), else -1.
int ServerOfCode(const QString& code);
// "UOL", "BOL", "CLA" for 0, 1, 2; empty for anything else.
QString CodeOfServer(int server);

std::vector<SavedRoom> ParseRoomEntries(const QStringList& lines);
// The entries of a file, or nothing when it cannot be read.
std::optional<std::vector<SavedRoom>> LoadRoomEntries(const QString& fileName);

// The line the history keeps for a room: server code, caption, node joined by
// "^". A "^", a "#" (which would start a comment and cut the node off) or a
// line break inside the caption becomes "_" so that the line keeps its fields.
QString HistoryLine(int server, const QString& caption, const QString& node);

// Puts the line at the top unless it is there already (letter case ignored),
// then drops the last lines beyond `limit`. True when the list changed.
bool InsertHistoryLine(QStringList& lines, const QString& line, int limit);

// Records an entered room in "historico.zmb" (a missing file counts as an
// empty history). False when the file could not be read or written (logged;
// the file is then left as it was).
bool RecordHistory(int server, const QString& caption, const QString& node, int limit);

// The managers show each line with ":" for the field separator "^". A ":" that
// is part of the text is shown as U+2236 (a colon look-alike that the files'
// code page cannot hold), so turning the shown lines back gives the file's
// lines unchanged, and a ":" the user types becomes a separator as before.
QString ToManagerLine(const QString& fileLine);
QString FromManagerLine(const QString& shownLine);

}  // namespace zumbio
