/*
 * Orders the room's nicks for completion, keeps the list of recent speakers, and cycles through
 * the nicks matching the word before the caret. NickCompleter remembers the text and caret it last
 * returned. A call with exactly those continues the cycle over the stored matches; any other call
 * matches the word afresh against the candidates given.
 */
#include "room/NickCompletion.h"

#include <algorithm>

#include "text/Avatars.h"
#include "text/Converters.h"

namespace zumbio {
namespace {

// Accents are folded first, then letter case, so both sides of a prefix test compare alike.
QString Folded(const QString& text) { return FoldAccents(text).toCaseFolded(); }

bool Matches(const QString& nick, const QString& foldedWord) {
  // A nick matches either whole or with its avatar code removed.
  return Folded(nick).startsWith(foldedWord) || Folded(StripAvatarCode(nick)).startsWith(foldedWord);
}

}  // namespace

QStringList CompletionCandidates(const QStringList& recentSpeakers, const QStringList& present,
                                 const QString& ownNick) {
  const auto wanted = [&](const QString& nick) {
    return !nick.isEmpty() && nick != QLatin1String("Todos") && nick != ownNick;
  };
  QStringList candidates;
  for (const QString& nick : recentSpeakers) {
    // Recent speakers count only while still present, each once.
    if (wanted(nick) && present.contains(nick) && !candidates.contains(nick)) candidates << nick;
  }
  for (const QString& nick : present) {
    if (wanted(nick) && !candidates.contains(nick)) candidates << nick;
  }
  return candidates;
}

void NoteSpeaker(QStringList& recentSpeakers, const QString& nick, int limit) {
  if (nick.isEmpty()) return;
  // The nick ends up once, at the front; past the limit the oldest ones are dropped.
  recentSpeakers.removeAll(nick);
  recentSpeakers.prepend(nick);
  while (recentSpeakers.size() > limit) recentSpeakers.removeLast();
}

bool NickCompleter::Continues(const QString& text, int cursor) const {
  // index_ >= 0 means a match list from an earlier call exists.
  return index_ >= 0 && text == last_.text && cursor == last_.cursor;
}

std::optional<CompletedText> NickCompleter::Complete(const QString& text, int cursor,
                                                     const QStringList& candidates) {
  // A caret outside the text is clamped to its ends.
  cursor = std::clamp(cursor, 0, int(text.size()));
  if (Continues(text, cursor)) {
    // The cycle wraps: with two matches, a third Tab gives the first one again.
    index_ = (index_ + 1) % int(matches_.size());
  } else {
    index_ = -1;
    int start = cursor;
    while (start > 0 && !text.at(start - 1).isSpace()) --start;
    const QString word = text.mid(start, cursor - start);
    // A caret at the start or right after a space gives nothing, and index_ stays -1.
    if (word.isEmpty()) return std::nullopt;
    const QString folded = Folded(word);
    matches_.clear();
    for (const QString& nick : candidates) {
      if (Matches(nick, folded)) matches_ << nick;
    }
    // With no match index_ stays -1, so the next call starts anew.
    if (matches_.isEmpty()) return std::nullopt;
    prefixText_ = text.left(start);
    suffixText_ = text.mid(cursor);
    index_ = 0;
  }
  const QString nick = matches_.at(index_);
  QString inserted = nick;
  // "an" alone becomes "[05]ana: ", while "oi an" becomes "oi [05]ana".
  if (prefixText_.isEmpty()) inserted += QLatin1String(": ");
  last_.text = prefixText_ + inserted + suffixText_;
  // The caret lands right after the inserted nick (and the ": "), before the old suffix.
  last_.cursor = int(prefixText_.size() + inserted.size());
  return last_;
}

}  // namespace zumbio
