#pragma once
// Tab completion of nicks in the composer. The word before the caret is
// matched against the nicks present in the room, most recently active first,
// by prefix without regard to letter case or accents, with and without the
// avatar code ("an" and "[05]an" both find "[05]ana"). The nick goes in as the
// service writes it; at the start of the text it gets ": " after it. Tab again
// on an unchanged text cycles to the next match; any edit starts anew.
#include <QString>
#include <QStringList>
#include <optional>

namespace zumbio {

struct CompletedText {
  QString text;
  int cursor = 0;
};

// The nicks to complete from: the recent speakers still present first (newest
// first), then the others in list order; never "Todos" nor the user.
QStringList CompletionCandidates(const QStringList& recentSpeakers, const QStringList& present,
                                 const QString& ownNick);

// A speaker moves to the front of the recent list (kept to `limit` nicks).
void NoteSpeaker(QStringList& recentSpeakers, const QString& nick, int limit = 200);

class NickCompleter {
 public:
  // The text completed at the caret, or nothing (no word, no match).
  std::optional<CompletedText> Complete(const QString& text, int cursor, const QStringList& candidates);

 private:
  bool Continues(const QString& text, int cursor) const;

  QString prefixText_;    // what stood before the word being completed
  QString suffixText_;    // what stood after the caret
  QStringList matches_;
  int index_ = -1;
  CompletedText last_;
};

}  // namespace zumbio
