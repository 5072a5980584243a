/*
 * Splits the text of a spy stream's reads into whole events and turns each into a SpyStep of
 * blocks to write, a people list and a restart flag. Feed appends each read to held_, examines
 * every piece that ends with the event end, and keeps the rest for the next read. The rest is
 * examined early when it shows the "Gostou?" notice or the error address, or when it grows beyond
 * kMaxHeld. Examine strips the BOL message scripts, lets Gather collect the BOL people section,
 * drops the HTTP head, flags restarts and hands the piece to ReadByKind. checked_ and Overlap make
 * each search start only where a new match could end, and Reset must run on every new connection.
 */
#include "entry/SpyReception.h"

#include <algorithm>
#include <utility>

#include "base/LogLine.h"
#include "entry/SpyRender.h"
#include "entry/SpyRequests.h"
#include "text/ServiceMarkers.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

const QString kGostou = QStringLiteral("Gostou? Então entre na sala ou escolha outra");
const QString kListMarker = QStringLiteral("<div class=\"esta-na-sala\">");
const QString kRollingMarker = QStringLiteral("<div class=\"esta-rolando\">");
const QString kPeopleList = QStringLiteral("people_list = [");
// At most this many characters after "people_list = [" are read as names; when the array's end
// lies beyond them, the whole window is taken.
constexpr qsizetype kPeopleListWindow = 10000;

// Where a search for a text of `length` characters must start so that it
// sees every occurrence that ends in the part from `newFrom` on.
qsizetype Overlap(qsizetype newFrom, qsizetype length) { return std::max<qsizetype>(0, newFrom - length + 1); }

// The user list marker is matched in any letter case, the two nick markers only exactly; all three
// must be present before the Load_Combo reader runs.
bool HasComboParts(const QString& text) {
  return text.contains(markers::kUserList, Qt::CaseInsensitive) && text.contains(markers::kUserListNicks) &&
         text.contains(markers::kUserListNicksEnd);
}

}  // namespace

SpyReceiver::SpyReceiver(ServerKind kind) : kind_(kind) {}

// Called on every connect, so the BOL people section is read once per connection and no text of an
// earlier connection is searched.
void SpyReceiver::Reset() {
  streamed_ = false;
  held_.clear();
  checked_ = 0;
  section_.clear();
  gathering_ = true;
  listAt_ = rollingAt_ = -1;
}

// Only the part of held_ added since the last check is searched, plus an overlap for a marker cut
// across two reads: with checked_ 10 and a 4-character marker, the search starts at 7. Afterwards
// all of held_ counts as checked.
bool SpyReceiver::EndsSpyHere() {
  const QString error = SpyErrorAddress(kind_);
  const bool ends = held_.indexOf(kGostou, Overlap(checked_, kGostou.size())) >= 0 ||
                    held_.indexOf(error, Overlap(checked_, error.size())) >= 0;
  checked_ = held_.size();
  return ends;
}

SpyStep SpyReceiver::Feed(const QString& text) {
  SpyStep step;
  const qsizetype from = held_.size();
  held_ += text;
  // Every whole event is a piece of its own.
  qsizetype start = 0;
  const QString& eventEnd = markers::kEventEndAny;
  // The loop stops at the first piece that asks for a restart, so later events of the same read
  // are never examined.
  for (qsizetype at = held_.indexOf(eventEnd, Overlap(from, eventEnd.size())); at >= 0 && !step.restart;
       at = held_.indexOf(eventEnd, start)) {
    const qsizetype end = at + eventEnd.size();
    streamed_ = true;
    Examine(held_.mid(start, end - start), step);
    start = end;
  }
  // On a restart everything held is dropped, together with the events after the restarting one,
  // because the stream is started again.
  if (step.restart) {
    held_.clear();
    checked_ = 0;
    return step;
  }
  // The whole events are cut from the front and checked_ moves back by the same amount: with held_
  // of 100, checked_ 80 and start 60, 40 remain with checked_ 20.
  held_.remove(0, start);
  checked_ = std::max<qsizetype>(0, checked_ - start);
  // The service's last words may come without an end of event; so may anything that grew too long.
  if (EndsSpyHere() || held_.size() > kMaxHeld) Examine(TakeHeld(), step);
  return step;
}

// held_ becomes empty, so nothing of it is left checked.
QString SpyReceiver::TakeHeld() {
  checked_ = 0;
  return std::exchange(held_, QString());
}

SpyStep SpyReceiver::Flush() {
  SpyStep step;
  // An empty held_ gives an empty step, with no restart.
  if (!held_.isEmpty()) Examine(TakeHeld(), step);
  return step;
}

void SpyReceiver::Examine(QString piece, SpyStep& step) {
  // The BOL page writes its messages through a script; only the text stays.
  piece = ReplaceAllNoCase(piece, markers::kBolMessageWrite, QString());
  piece = ReplaceAllNoCase(piece, QStringLiteral("\",35));"), QString());
  piece = ReplaceAllNoCase(piece, markers::kBolMessageWrite + QStringLiteral("\",35));"), QString());
  // Gather sees the piece before the HTTP head is dropped, so the head of the first read becomes
  // part of the BOL section.
  if (kind_ == ServerKind::Bol) Gather(piece, step);
  // Only a piece that starts with the status line loses its head, up to and including the first
  // blank line.
  if (piece.startsWith(QStringLiteral("HTTP"))) {
    const qsizetype blank = piece.indexOf(QStringLiteral("\r\n\r\n"));
    if (blank >= 0) piece.remove(0, blank + 4);
  }
  // A restarting piece is neither rendered nor read for people.
  if (piece.contains(kGostou) || piece.contains(SpyErrorAddress(kind_))) {
    step.restart = true;
    return;
  }
  ReadByKind(piece, step);
}

// BOL: the pieces of a connection are gathered until the people section
// (between "esta-na-sala" and "esta-rolando") is complete.
void SpyReceiver::Gather(const QString& piece, SpyStep& step) {
  // Once the section is complete or dropped, nothing more is gathered until Reset.
  if (!gathering_) return;
  const qsizetype from = section_.size();
  section_ += piece + QStringLiteral("\r\n");
  if (section_.size() > kMaxHeld) {
    LogLine(QStringLiteral("espiar"), QStringLiteral("lista de pessoas incompleta com mais de 1 MiB descartada."));
    section_.clear();
    gathering_ = false;
    return;
  }
  // The first position of each marker is kept once found; searching from Overlap finds a marker
  // cut between two pieces.
  if (listAt_ < 0) listAt_ = section_.indexOf(kListMarker, Overlap(from, kListMarker.size()));
  if (rollingAt_ < 0) rollingAt_ = section_.indexOf(kRollingMarker, Overlap(from, kRollingMarker.size()));
  if (listAt_ < 0 || rollingAt_ < 0) return;
  if (const QString html = SpyRenderBol(section_); !html.isEmpty()) step.writes << html;
  const qsizetype start = listAt_ + kListMarker.size();
  const qsizetype end = section_.indexOf(kRollingMarker, start);
  // People are read only when a rolling marker follows the list marker; the text between them is
  // read as table cells.
  if (end > start) step.people = SpyPeopleFromCells(section_.mid(start, end - start));
  section_.clear();
  gathering_ = false;
}

void SpyReceiver::ReadByKind(const QString& piece, SpyStep& step) {
  auto write = [&step](const QString& html) {
    if (!html.isEmpty()) step.writes << html;
  };
  if (kind_ == ServerKind::Bol) {
    if (!piece.contains(markers::kEventEndTop) && !piece.contains(QStringLiteral("<div class=\"lista\">")) &&
        !piece.contains(markers::kUserList))
      return;
    write(SpyRenderBol(piece));
    if (!piece.contains(markers::kUserList)) return;
    // The user list is wrapped back in its table markers, and the Load_Combo reader runs only when
    // that text holds all three combo parts.
    const QString list = TextBetween(piece, markers::kTableUserList, markers::kTableUserListEnd);
    if (list.isEmpty()) return;
    const QString script = markers::kTableUserList + list + markers::kTableUserListEnd;
    if (HasComboParts(script)) step.people = SpyPeopleFromLoadCombo(script);
    return;
  }
  // UOL pieces count when they hold the UOL start of an event, classic pieces when they hold the
  // top end of an event, in any letter case.
  const bool scrolls = kind_ == ServerKind::Uol
                           ? piece.contains(markers::kEventEndUolStart, Qt::CaseInsensitive)
                           : piece.contains(markers::kEventEndTop, Qt::CaseInsensitive);
  const qsizetype peopleAt = piece.indexOf(kPeopleList);
  if (!scrolls && peopleAt < 0) return;
  write(SpyRenderUol(piece, kind_));
  if (piece.contains(markers::kUserList)) {
    const QString list = TextBetween(piece, markers::kUolSmile, markers::kEventEndUol);
    if (HasComboParts(list)) step.people = SpyPeopleFromLoadCombo(list);
  }
  // people_list is read after the combo list, so when a piece carries both, its result is the one
  // that stays in the step.
  if (peopleAt >= 0) {
    QString names = piece.mid(peopleAt + kPeopleList.size(), kPeopleListWindow);
    // The array ends with ",];"; an empty one has no comma before its end.
    qsizetype end = names.indexOf(QStringLiteral(",];"));
    if (end < 0) end = names.indexOf(QStringLiteral("];"));
    if (end >= 0) names.truncate(end);
    step.people = SpyPeopleFromPeopleList(QStringLiteral("--inicio--") + names + QStringLiteral("--fim--"));
  }
}

}  // namespace zumbio
