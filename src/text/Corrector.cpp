/*
 * Keeps the corrector as two parallel lists of wrong and right words, plus a hash index from each
 * lower-cased wrong word to its ascending entry positions. Append and RemoveAt keep that index in
 * step with the lists. Correct splits text at spaces and sends each word through CorrectWord,
 * which walks the matching entries forward.
 */
#include "text/Corrector.h"

#include <QFile>
#include <algorithm>

#include "base/CodePage.h"
#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"

namespace zumbio {

CorrectorTable CorrectorTable::FromLines(const QStringList& lines) {
  CorrectorTable table;
  for (const QString& line : lines) {
    // Only the first "=" splits, so "a=b=c" gives wrong "a" and right "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
      table.Append(QString(), line);
    else
      table.Append(line.left(eq), line.mid(eq + 1));
  }
  return table;
}

CorrectorTable CorrectorTable::FromFileBytes(const QByteArray& bytes) {
  return FromLines(SplitLines(FromAnsiOrBom(bytes)));
}

QStringList CorrectorTable::Lines() const {
  QStringList lines;
  lines.reserve(wrong_.size());
  for (qsizetype i = 0; i < wrong_.size(); ++i) lines << wrong_[i] + u'=' + right_[i];
  return lines;
}

size_t CorrectorTable::WordHash::operator()(const QString& word) const noexcept {
  size_t hash = 14695981039346656037ull;
  for (const QChar c : word) hash = (hash ^ c.unicode()) * 1099511628211ull;
  return hash;
}

void CorrectorTable::Index(qsizetype entry) {
  // An empty wrong word is no word: it would turn the gap between two spaces
  // into text, so such an entry (a file line without "=") never matches.
  if (wrong_[entry].isEmpty()) return;
  // Append indexes positions in increasing order and RemoveAt rebuilds from 0 up, so each list
  // stays ascending, as the binary search in CorrectWord needs.
  byWrong_[LowerAsciiLetters(wrong_[entry])].append(entry);
}

void CorrectorTable::Append(const QString& wrong, const QString& right) {
  wrong_ << wrong;
  right_ << right;
  Index(wrong_.size() - 1);
}

void CorrectorTable::RemoveAt(qsizetype index) {
  if (index < 0 || index >= wrong_.size()) return;
  wrong_.removeAt(index);
  right_.removeAt(index);
  // Every entry after the removed one moves down one position, so the index is rebuilt rather than
  // patched.
  byWrong_.clear();
  for (qsizetype i = 0; i < wrong_.size(); ++i) Index(i);
}

void CorrectorTable::Clear() {
  wrong_.clear();
  right_.clear();
  byWrong_.clear();
}

QStringView CorrectorTable::CorrectWord(QStringView word, QString& key) const {
  QStringView current = word;
  qsizetype next = 0;  // the scan has passed every entry before this one
  while (!current.isEmpty()) {
    // LowerAsciiLetters into the reused key: no allocation per word.
    key.resize(current.size());
    QChar* lowered = key.data();
    for (const QChar c : current) *lowered++ = (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    const auto it = byWrong_.find(key);
    if (it == byWrong_.cend()) break;
    // Example with entries 0 "vc=voce" and 1 "voce=você": "VC" looks up "vc", takes entry 0 and
    // becomes "voce" with next = 1. Entry 1 then makes it "você", which has no key, so the loop
    // ends. Because next only grows, the loop ends even for an entry such as "a=a".
    const auto match = std::lower_bound(it->second.cbegin(), it->second.cend(), next);
    if (match == it->second.cend()) break;
    current = right_[*match];
    next = *match + 1;
  }
  return current;
}

QString CorrectorTable::Correct(const QString& text) const {
  QString out;
  out.reserve(text.size() + text.size() / 4);
  QString key;
  for (qsizetype start = 0;;) {
    qsizetype end = text.indexOf(u' ', start);
    const bool last = end < 0;
    if (last) end = text.size();
    // The view points into text or into right_, so it is appended at once; "oi  vc" gives the
    // words "oi", "" and "vc", and the empty middle word keeps the double space.
    out += CorrectWord(QStringView(text).mid(start, end - start), key);
    if (last) break;
    out += u' ';
    start = end + 1;
  }
  return out;
}

QString CorrectSpelling(const QString& text, const CorrectorTable& table) { return table.Correct(text); }

QString CorrectorFilePath() { return Folders::Config() + QStringLiteral("corretor.zmb"); }

std::optional<CorrectorTable> LoadCorrectorTable(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return CorrectorTable::FromFileBytes(file.readAll());
}

}  // namespace zumbio
