/*
 * Reads and writes the favourites and history files and converts their lines for the managers.
 * ParseRoomEntries turns each line into a SavedRoom. RecordHistory reads the history, builds the
 * new line with HistoryLine, puts it first with InsertHistoryLine and writes the file only when
 * the list changed.
 */
#include "datafiles/RoomEntryFile.h"

#include <QFile>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"
#include "datafiles/LineFields.h"

namespace zumbio {
namespace {
const QString kCodes[] = {QStringLiteral("UOL"), QStringLiteral("BOL"), QStringLiteral("CLA")};
constexpr char16_t kShownColon = u'\u2236';
}  // namespace

QString FavouritesFile() { return Folders::Config() + QStringLiteral("favoritos.zmb"); }
QString HistoryFile() { return Folders::Config() + QStringLiteral("historico.zmb"); }

int ServerOfCode(const QString& code) {
  for (int i = 0; i < 3; ++i)
    if (code == kCodes[i]) return i;
  return -1;
}

QString CodeOfServer(int server) { return server >= 0 && server < 3 ? kCodes[server] : QString(); }

std::vector<SavedRoom> ParseRoomEntries(const QStringList& lines) {
  std::vector<SavedRoom> entries;
  for (const QString& raw : lines) {
    const QString line = StripComment(raw, QStringLiteral("#"));
    if (line.isEmpty()) continue;
    const QStringList f = SplitFields(line, u'^', 4);
    // Field 4 is read and dropped. Example: "BOL^Sala 1^12a" gives server 1, caption "Sala 1" and
    // an empty node, since "12a" is not all digits.
    entries.push_back({f[0], ServerOfCode(f[0]), f[1], AllDigits(f[2]) ? f[2] : QString()});
  }
  return entries;
}

std::optional<std::vector<SavedRoom>> LoadRoomEntries(const QString& fileName) {
  const std::optional<QStringList> lines = ReadLines(fileName);
  if (!lines) return std::nullopt;
  return ParseRoomEntries(*lines);
}

QString HistoryLine(int server, const QString& caption, const QString& node) {
  QString safe = caption;
  for (QChar& c : safe)
    if (c == u'^' || c == u'#' || c == u'\r' || c == u'\n') c = u'_';
  return CodeOfServer(server) + u'^' + safe + u'^' + node;
}

bool InsertHistoryLine(QStringList& lines, const QString& line, int limit) {
  // A room entered again, even in other letter case, keeps its old place, and no write follows.
  if (lines.contains(line, Qt::CaseInsensitive)) return false;
  lines.prepend(line);
  while (lines.size() > qMax(limit, 0)) lines.removeLast();
  return true;
}

bool RecordHistory(int server, const QString& caption, const QString& node, int limit) {
  const QString path = HistoryFile();
  std::optional<QStringList> lines =
      QFile::exists(path) ? ReadLines(path) : std::optional<QStringList>(QStringList());
  const QString failure = QStringLiteral("não foi possível fazer as alterações no arquivo histórico.zmb");
  // A file that exists but cannot be read stops the step before any write, so it is never
  // replaced.
  if (!lines) {
    LogLine(QStringLiteral("erro"), failure);
    return false;
  }
  if (!InsertHistoryLine(*lines, HistoryLine(server, caption, node), limit)) return true;
  if (WriteLines(path, *lines)) return true;
  ReportSaveFailure(path, failure);
  return false;
}

QString ToManagerLine(const QString& fileLine) {
  QString shown = fileLine;
  for (QChar& c : shown) {
    // Both swaps happen in one pass so a text ":" never turns into a separator: "UOL^a:b" shows as
    // "UOL:a∶b" and turns back unchanged.
    if (c == u':') c = kShownColon;
    else if (c == u'^') c = u':';
  }
  return shown;
}

QString FromManagerLine(const QString& shownLine) {
  QString line = shownLine;
  for (QChar& c : line) {
    if (c == u':') c = u'^';
    else if (c == kShownColon) c = u':';
  }
  return line;
}

}  // namespace zumbio
