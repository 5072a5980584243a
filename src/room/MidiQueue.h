#pragma once
// The room's MIDI queue: who pastes a song next, one nick per line, the first
// line being the next one. The texts announced to the room, the separators
// between the nicks and the queue's file live here too; the panel that shows
// the queue only draws it.
#include <QString>
#include <QStringList>
#include <optional>

#include "room/SendRoomMessage.h"

namespace zumbio {

class TXMLConfig;

// The separator the announcements use when the box holds only blanks.
inline constexpr char16_t kFallbackSeparator = u'\u00BB';  // "»"
// The stored list of known separators is joined by this character.
inline constexpr char16_t kSeparatorJoin = u'\u007F';
// The drop-down of known separators keeps at most this many.
inline constexpr int kMaxKnownSeparators = 15;
// The typed separator is cut to this length.
inline constexpr int kMaxSeparatorLength = 5;

class MidiQueue {
 public:
  enum class AddResult { Added, RefusedEverybody, AlreadyThere };

  // "Todos" (everybody) pastes nothing; a nick is in the queue once.
  AddResult Add(const QString& nick);

  const QStringList& Lines() const { return lines_; }
  void Replace(const QStringList& lines) { lines_ = lines; }
  bool IsEmpty() const { return lines_.isEmpty(); }
  // The next one, shown beside "Próximo:"; empty for an empty queue.
  QString Next() const { return lines_.value(0); }

  // Editing by index; an index outside the queue changes nothing. Each
  // returns the line's new index (or -1 when nothing was there).
  int MoveUp(int index);
  int MoveDown(int index);
  int MoveToEnd(int index);
  bool Remove(int index);
  void Swap(int a, int b);
  void Clear() { lines_.clear(); }

  // Set the first time the queue goes to the room from this window; only a
  // queue that was sent is worth keeping for the next visit.
  bool WasSent() const { return sent_; }
  void MarkSent() { sent_ = true; }
  bool ShouldSave(bool saveSetting) const { return saveSetting && sent_ && !lines_.isEmpty(); }

 private:
  QStringList lines_;
  bool sent_ = false;
};

// What the user is told when a nick is not added; empty for Added.
QString AddRefusalText(MidiQueue::AddResult result);
// Shown instead of sending a queue of fewer than two lines.
QString TooShortToSendText();

// The separator as the announcement uses it: "»" for a blank one.
QString EffectiveSeparator(const QString& separator);

// The queue announcement before its wide characters become entities: the
// heading, then " nick separator" for every line from the last down to the
// second, its last character removed, then " || Próximo: " and the first
// line. Empty for fewer than two lines (there is nobody to announce after
// the next one).
QString QueueAnnouncement(const QString& heading, const QStringList& lines, const QString& separator);

// After `lines` had the one who just pasted moved to their end: the same
// list, then " || Acabou de colar: " + that nick and " || Próximo: " + the
// first line. Empty for fewer than two lines.
QString JustPastedAnnouncement(const QString& heading, const QStringList& lines, const QString& separator);

// An announcement as it goes to the room: wide characters as entities, to
// the current tab's nick ("Todos" is everybody), a user message of the first
// action without icon or sound.
RoomMessage QueueAnnouncementMessage(const QString& text, const QString& currentTab, bool reserved);

// The separators the room offers.
struct QueueSeparators {
  QString current;
  QStringList known;
};

// The first separator of a fresh install, which depends on the fonts of the
// operating system named (old systems lack the musical note).
QString DefaultQueueSeparator(const QString& operatingSystemName);
QStringList DefaultQueueSeparators(const QString& operatingSystemName);

// From the stored settings: `current` cut to its first characters, the
// stored known separators with the defaults that are missing appended.
QueueSeparators QueueSeparatorsFrom(const QString& current, const QString& storedKnown,
                                    const QString& operatingSystemName);
QString JoinQueueSeparators(const QStringList& known);
// The same through the settings store ("Fila_Separador" absent: the default),
// and "Salvar separadores".
QueueSeparators ReadQueueSeparators(const TXMLConfig& cfg, const QString& operatingSystemName);
void SaveQueueSeparators(TXMLConfig& cfg, const QString& current, const QStringList& known);

// After sending with `separator`: a new one goes to the top of the known
// list (nicks' avatar codes do not make two separators differ), and the list
// keeps its first kMaxKnownSeparators.
QStringList RememberSeparator(const QStringList& known, const QString& separator);

// The room's queue file (QueueFilePath): read, or nothing when there is none
// or it could not be read (then `error` says why); written whole in the
// 8-bit code page through a temporary file.
std::optional<QStringList> ReadQueueFile(const QString& nodeId, QString* error = nullptr);
bool WriteQueueFile(const QString& nodeId, const QStringList& lines);

}  // namespace zumbio
