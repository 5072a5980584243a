#pragma once
// The spelling corrector: a table of wrong words and their right forms, kept
// in "corretor.zmb" in the configuration folder, one "wrong=right" pair per
// line. The main frame loads it once and the preferences dialog edits it
// (CorrectorEdit.h); the composer corrects outgoing text with it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <unordered_map>

namespace zumbio {

class CorrectorTable {
 public:
  CorrectorTable() = default;

  // Entries from file lines, each split at its first "="; a line without "="
  // gives an empty wrong word and the whole line as the right word.
  static CorrectorTable FromLines(const QStringList& lines);
  // Entries from the bytes of a file (1252, or the encoding of its byte-order mark).
  static CorrectorTable FromFileBytes(const QByteArray& bytes);

  // The "from" and "to" lists: entry i pairs Wrong()[i] with Right()[i].
  const QStringList& Wrong() const { return wrong_; }
  const QStringList& Right() const { return right_; }
  qsizetype Size() const { return wrong_.size(); }

  // Entries as file lines ("wrong=right"), in table order.
  QStringList Lines() const;

  void Append(const QString& wrong, const QString& right);
  void RemoveAt(qsizetype index);
  void Clear();

  // Every word of the text through the whole table (see CorrectSpelling).
  QString Correct(const QString& text) const;

 private:
  void Index(qsizetype entry);
  // One word through the table; `key` is scratch space for its lookup form.
  QStringView CorrectWord(QStringView word, QString& key) const;

  QStringList wrong_;
  QStringList right_;
  // Entry positions, ascending, by wrong word with A to Z lower-cased: the
  // next entry that matches a word is one lookup and one binary search.
  // Words are short and most are in no entry, so a plain FNV-1a hash serves
  // better than the general string hash.
  struct WordHash {
    size_t operator()(const QString& word) const noexcept;
  };
  std::unordered_map<QString, QList<qsizetype>, WordHash> byWrong_;
};

// Corrects every word of the text. Words are split at each single space (two
// spaces give an empty word) and joined back the same way; punctuation that
// touches a word is part of it ("vc," is not "vc"). Each word goes through
// the table from the first entry to the last: a word equal to an entry's
// wrong word (A to Z compared without case, every other character exactly)
// becomes that entry's right word, and the scan goes on from the next entry
// with the new word, so a later entry can correct it again.
QString CorrectSpelling(const QString& text, const CorrectorTable& table);

// "corretor.zmb" in the configuration folder.
QString CorrectorFilePath();

// The table in a file, or nothing when the file cannot be read (missing
// included; then `error`, when given, says why). The caller decides what an
// unreadable table means (the program's lists hold the file).
std::optional<CorrectorTable> LoadCorrectorTable(const QString& path = CorrectorFilePath(), QString* error = nullptr);

}  // namespace zumbio
