/*
 * Keeps the queue's nick lines in a MidiQueue whose edits check their indexes first, and builds
 * the announcement texts from a heading, the lines and a separator. It also merges the stored
 * separators with the system's defaults and remembers each new separator at the top of the known
 * list. The queue file is read with blank lines dropped, and written after its folder is made.
 */
#include "room/MidiQueue.h"

#include <QDir>
#include <QFile>

#include "base/Folders.h"
#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"
#include "base/TextFile.h"
#include "room/RoomFiles.h"
#include "room/OneClickMessages.h"
#include "text/Avatars.h"
#include "text/Entities.h"

namespace zumbio {
namespace {

// Valid means 0 through size-1; negatives and size itself fail.
bool ValidIndex(const QStringList& lines, int index) { return index >= 0 && index < lines.size(); }

// The heading and " nick separator" from the last line down to the second,
// without the last character.
QString ListedFromTheEnd(const QString& heading, const QStringList& lines, const QString& separator) {
  const QString sep = EffectiveSeparator(separator);
  QString text = heading;
  // The loop stops before index 0, the next one: for ["a","b","c"] and "»" it builds heading + " c
  // » b »".
  for (qsizetype i = lines.size() - 1; i >= 1; --i) text += u' ' + lines[i] + u' ' + sep;
  // Only the final character goes, so the example ends "c » b ".
  text.chop(1);
  return text;
}

}  // namespace

MidiQueue::AddResult MidiQueue::Add(const QString& nick) {
  if (nick == QStringLiteral("Todos")) return AddResult::RefusedEverybody;
  // QStringList::contains is case-sensitive by default, so "Ana" and "ana" can both be queued,
  // unlike the ignore lists.
  if (lines_.contains(nick)) return AddResult::AlreadyThere;
  lines_.append(nick);
  return AddResult::Added;
}

int MidiQueue::MoveUp(int index) {
  if (!ValidIndex(lines_, index)) return -1;
  // The first line stays where it is; returning 0 keeps the caller's selection on it.
  if (index == 0) return 0;
  lines_.swapItemsAt(index, index - 1);
  return index - 1;
}

int MidiQueue::MoveDown(int index) {
  if (!ValidIndex(lines_, index)) return -1;
  // The last line stays where it is.
  if (index == lines_.size() - 1) return index;
  lines_.swapItemsAt(index, index + 1);
  return index + 1;
}

int MidiQueue::MoveToEnd(int index) {
  if (!ValidIndex(lines_, index)) return -1;
  // The line goes last and the ones after it move up: index 0 of [a,b,c] gives [b,c,a] and returns
  // 2.
  lines_.append(lines_.takeAt(index));
  return int(lines_.size()) - 1;
}

bool MidiQueue::Remove(int index) {
  if (!ValidIndex(lines_, index)) return false;
  lines_.removeAt(index);
  return true;
}

void MidiQueue::Swap(int a, int b) {
  if (ValidIndex(lines_, a) && ValidIndex(lines_, b)) lines_.swapItemsAt(a, b);
}

QString AddRefusalText(MidiQueue::AddResult result) {
  switch (result) {
    case MidiQueue::AddResult::RefusedEverybody:
      return QStringLiteral("\"Todos\" n\u00e3o envia midis na sala ;-)");
    case MidiQueue::AddResult::AlreadyThere:
      return QStringLiteral("Essa pessoa j\u00e1 est\u00e1 adicionada \u00e0 fila de midis");
    case MidiQueue::AddResult::Added:
      break;
  }
  // Added yields empty text, so the caller shows nothing.
  return {};
}

QString TooShortToSendText() {
  return QStringLiteral("\u00c9 necess\u00e1rio haver ao menos 2 pessoas\rna fila para enviar a lista.");
}

QString EffectiveSeparator(const QString& separator) {
  // Only a separator made wholly of whitespace falls back; one with text keeps its surrounding
  // spaces as typed.
  return separator.trimmed().isEmpty() ? QString(kFallbackSeparator) : separator;
}

QString QueueAnnouncement(const QString& heading, const QStringList& lines, const QString& separator) {
  // With a single line there is only the next one and nobody to list.
  if (lines.size() < 2) return {};
  return ListedFromTheEnd(heading, lines, separator) + QStringLiteral(" || Pr\u00f3ximo: ") + lines.first();
}

QString JustPastedAnnouncement(const QString& heading, const QStringList& lines, const QString& separator) {
  if (lines.size() < 2) return {};
  // The one who pasted is listed first and named again: for [b,c,a], a is listed, then c, then
  // "Acabou de colar: a" and "Próximo: b".
  return ListedFromTheEnd(heading, lines, separator) + QStringLiteral(" || Acabou de colar: ") + lines.last() +
         QStringLiteral(" || Pr\u00f3ximo: ") + lines.first();
}

RoomMessage QueueAnnouncementMessage(const QString& text, const QString& currentTab, bool reserved) {
  return OneClickMessage(currentTab, EncodeWideCharEntities(text, false, false), reserved);
}

QString DefaultQueueSeparator(const QString& operatingSystemName) {
  // Any system name containing "XP" gets "»"; every other name gets the musical note.
  return operatingSystemName.contains(QStringLiteral("XP")) ? QString(kFallbackSeparator) : QStringLiteral("\u266B");
}

QStringList DefaultQueueSeparators(const QString& operatingSystemName) {
  QStringList plain{QStringLiteral("\u00BB"), QStringLiteral(">"),      QStringLiteral("~>"),
                    QStringLiteral("<~>"),    QStringLiteral("\u00A9"), QStringLiteral("\u2022")};
  // Names with "XP" get only the six plain separators; every other name gets four symbol
  // separators first, then the plain six.
  if (operatingSystemName.contains(QStringLiteral("XP"))) return plain;
  return QStringList{QStringLiteral("\u25BA"), QStringLiteral("\u2665"), QStringLiteral("\u266B"),
                     QStringLiteral("\u2660")} +
         plain;
}

QueueSeparators QueueSeparatorsFrom(const QString& current, const QString& storedKnown,
                                    const QString& operatingSystemName) {
  QueueSeparators s;
  // A stored current separator longer than five characters is cut: "<~><~>" becomes "<~><~".
  s.current = current.left(kMaxSeparatorLength);
  // Splitting an empty string would give one empty entry, so empty stored text gives no known
  // separators at all.
  if (!storedKnown.isEmpty()) s.known = storedKnown.split(kSeparatorJoin);
  for (const QString& d : DefaultQueueSeparators(operatingSystemName))
    if (!s.known.contains(d)) s.known.append(d);
  return s;
}

QString JoinQueueSeparators(const QStringList& known) { return known.join(kSeparatorJoin); }

QueueSeparators ReadQueueSeparators(const TXMLConfig& cfg, const QString& operatingSystemName) {
  const QString current = cfg.ReadString(Keys::Sala::FilaSeparador.section, Keys::Sala::FilaSeparador.key,
                                         DefaultQueueSeparator(operatingSystemName));
  // The known list comes from the stored "FilaSeparadores" text, merged as above.
  return QueueSeparatorsFrom(current, cfg.Read(Keys::Sala::FilaSeparadores), operatingSystemName);
}

void SaveQueueSeparators(TXMLConfig& cfg, const QString& current, const QStringList& known) {
  cfg.Write(Keys::Sala::FilaSeparador, current);
  cfg.Write(Keys::Sala::FilaSeparadores, JoinQueueSeparators(known));
}

QStringList RememberSeparator(const QStringList& known, const QString& separator) {
  // An empty separator is never remembered.
  if (separator.isEmpty()) return known;
  const QString stripped = StripAvatarCode(separator);
  // The comparison ignores avatar codes, and an already known separator leaves the list, and its
  // spelling, as it was.
  for (const QString& k : known)
    if (StripAvatarCode(k) == stripped) return known;
  QStringList out = known;
  out.prepend(separator);
  while (out.size() > kMaxKnownSeparators) out.removeLast();
  return out;
}

std::optional<QStringList> ReadQueueFile(const QString& nodeId, QString* error) {
  const QString path = QueueFilePath(nodeId);
  // A missing file returns nothing and leaves error untouched, which tells it apart from a failed
  // read.
  if (!QFile::exists(path)) return std::nullopt;
  std::optional<QStringList> lines = ReadLines(path, error);
  // Lines that are empty or only whitespace never become queue entries.
  if (lines) lines->removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
  return lines;
}

bool WriteQueueFile(const QString& nodeId, const QStringList& lines) {
  // The result of mkpath is not checked; only the write's result is returned.
  QDir().mkpath(Folders::Queue());  // made at start-up, unless removed since
  return WriteLines(QueueFilePath(nodeId), lines);
}

}  // namespace zumbio
