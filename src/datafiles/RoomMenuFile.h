#pragma once
// The room-menu files "uol.zmb" and "bol.zmb" that ship beside the program:
// one menu entry per line, "level^caption^tag^kind^reserved". The room list
// builds its two theme menus from the tree read here.
//
// Rules of a line: "##" starts a comment; the line is trimmed and an empty
// line skipped; up to five fields split at "^" (missing fields are empty;
// the fifth takes the rest of the line); in the tag and the kind every "|"
// becomes CR LF; the tag counts only when it is all digits. Level 1 is the
// top level, level n a child of the most recent entry of level n-1, level 0
// a child of the menu's first, hidden item.
//
// A level that is not a decimal number ends the reading: the entries read so
// far stay (logged). Levels the file format leaves open are taken as a user
// would expect, each with a log line, and never stop the reading:
//   - a level above 6 is taken as 6;
//   - a negative level skips its line;
//   - an entry whose parent level has no entry yet goes under the most recent
//     entry of the nearest level above it that has one (top level if none).
#include <QString>
#include <vector>

namespace zumbio {

// The kinds that load a theme; any other kind gives a plain submenu parent.
inline constexpr char16_t kRoomMenuKindUol[] = u"uol";
inline constexpr char16_t kRoomMenuKindBol[] = u"bol";
inline constexpr char16_t kRoomMenuKindOld[] = u"old";  // the classic UOL chat

// One entry as read, in file order (level after the rules above).
struct RoomMenuLine {
  int level = 0;
  QString caption;
  QString tag;   // theme number, or empty when field 3 is not all digits
  QString kind;  // field 4 as written (after "|" became CR LF)
};

struct RoomMenuItem {
  QString caption;
  QString tag;
  QString kind;
  std::vector<RoomMenuItem> children;
};

struct RoomMenu {
  RoomMenuItem hidden;               // the first, hidden item: level-0 entries
  std::vector<RoomMenuItem> items;   // the top level
  std::vector<RoomMenuLine> lines;   // every entry in file order
};

// Reads menu text up to where the builder stops and places the entries.
// `source` names the file in log lines.
RoomMenu ParseRoomMenu(const QString& text, const QString& source);

// Reads and builds a menu file (Windows-1252). A missing or unreadable file
// gives an empty menu; the system log reports the files' presence itself.
RoomMenu LoadRoomMenu(const QString& fileName);

}  // namespace zumbio
