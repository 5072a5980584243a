/*
 * Reads room-menu text into a flat list of entries and a tree of items, and loads menu files from
 * disk through the same parser. ParseRoomMenu keeps each accepted line in menu.lines and places an
 * index node for it under a parent chosen through lastAtLevel. Only after the whole text is read
 * does MakeItem turn the index tree into nested RoomMenuItem values. Node 0 collects level-0
 * entries and node 1 the top level; neither has a line of its own.
 */
#include "datafiles/RoomMenuFile.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "base/CodePage.h"
#include "base/LogLine.h"
#include "base/TextFile.h"
#include "datafiles/LineFields.h"

namespace zumbio {
namespace {

// lastAtLevel holds one slot for each level from 0 to this value.
constexpr int kMaxLevel = 6;
// f[0] to f[3] are indexed without size checks, which relies on SplitFields giving this many
// fields with the missing ones empty.
constexpr int kFields = 5;

void Log(const QString& source, int lineNumber, const QString& what) {
  LogLine(QStringLiteral("salas"),
          QStringLiteral("arquivo %1, linha %2: %3").arg(source).arg(lineNumber).arg(what));
}

// The tree is first built as nodes that refer to each other by index, since
// an entry may still receive children after later entries were added.
struct Node {
  // Index into the lines vector, or -1 for the two root nodes, which make items with empty
  // caption, tag and kind.
  qsizetype line = -1;
  std::vector<qsizetype> children;
};
constexpr qsizetype kHiddenNode = 0;
constexpr qsizetype kTopNode = 1;

// Recursion depth stays small because a node's parent always has a lower level than the node.
RoomMenuItem MakeItem(const std::vector<Node>& nodes, const std::vector<RoomMenuLine>& lines,
                      qsizetype node) {
  RoomMenuItem item;
  if (nodes[node].line >= 0) {
    const RoomMenuLine& l = lines[nodes[node].line];
    item.caption = l.caption;
    item.tag = l.tag;
    item.kind = l.kind;
  }
  for (qsizetype child : nodes[node].children) item.children.push_back(MakeItem(nodes, lines, child));
  return item;
}

}  // namespace

RoomMenu ParseRoomMenu(const QString& text, const QString& source) {
  RoomMenu menu;
  std::vector<Node> nodes(2);
  // lastAtLevel[k] is the node of the most recent entry at level k, or -1 until one appears; slot
  // 0 is written but never chosen as a parent.
  std::array<qsizetype, kMaxLevel + 1> lastAtLevel;
  lastAtLevel.fill(-1);
  const QStringList lines = SplitLines(text);
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString line = StripComment(lines[n], QStringLiteral("##"));
    if (line.isEmpty()) continue;
    QStringList f = SplitFields(line, u'^', kFields);
    bool ok = false;
    int level = f[0].toInt(&ok, 10);
    if (!ok) {
      Log(source, int(n + 1),
          QStringLiteral("nível \"%1\" não é um número; o menu termina na linha anterior").arg(f[0]));
      // break rather than continue: entries read before this line stay in the menu.
      break;
    }
    if (level < 0) {
      Log(source, int(n + 1), QStringLiteral("nível %1 negativo; linha ignorada").arg(level));
      continue;
    }
    if (level > kMaxLevel) {
      Log(source, int(n + 1), QStringLiteral("nível %1 acima de %2; tomado como %2").arg(level).arg(kMaxLevel));
      level = kMaxLevel;
    }
    // The replacement runs before AllDigits, so a tag holding "|" ends up with CR LF in it and is
    // dropped as not all digits.
    f[2].replace(u'|', QStringLiteral("\r\n"));
    f[3].replace(u'|', QStringLiteral("\r\n"));
    menu.lines.push_back({level, f[1], AllDigits(f[2]) ? f[2] : QString(), f[3]});

    qsizetype parent = kTopNode;
    if (level == 0) {
      parent = kHiddenNode;
    } else if (level > 1) {
      int p = level - 1;
      while (p >= 1 && lastAtLevel[p] < 0) --p;
      if (p >= 1) parent = lastAtLevel[p];
      if (p != level - 1)
        Log(source, int(n + 1),
            QStringLiteral("nenhuma entrada de nível %1 antes desta; colocada %2")
                .arg(level - 1)
                .arg(p >= 1 ? QStringLiteral("sob a última de nível %1").arg(p)
                            : QStringLiteral("no primeiro nível")));
    }
    // The new node's index is read before push_back, so it is the index the node gets.
    const qsizetype node = qsizetype(nodes.size());
    nodes.push_back({qsizetype(menu.lines.size() - 1), {}});
    nodes[parent].children.push_back(node);
    // Slots of deeper levels are not cleared. After "1 A, 2 B, 3 C, 1 D", a level-3 entry goes
    // under C, because C is still the most recent level-2-or-deeper entry found by the search.
    lastAtLevel[level] = node;
  }
  menu.hidden = MakeItem(nodes, menu.lines, kHiddenNode);
  // Only the children of the top root are kept, so the root itself never appears as an item.
  menu.items = MakeItem(nodes, menu.lines, kTopNode).children;
  return menu;
}

RoomMenu LoadRoomMenu(const QString& fileName) {
  QFile file(fileName);
  // An unreadable file gives an empty menu with no log line here.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Log lines name the file without its folder.
  return ParseRoomMenu(FromAnsi(file.readAll()), QFileInfo(fileName).fileName());
}

}  // namespace zumbio
