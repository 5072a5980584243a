/*
 * Keeps the newest entries of a body in a deque ordered by number and hands each one that falls
 * off the front to Spill, which appends its written form to a temporary file opened on first need.
 * WriteAll replays that file and then the kept entries, so the output stays in number order. A
 * failed open or write is logged, drops the file and stops spilling until Clear resets the flag.
 */
#include "body/BodyEntries.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>

#include "base/CodePage.h"
#include "base/LogLine.h"
#include "body/BodyWrite.h"

namespace zumbio {

// A limit below 1 becomes 1, so Append always keeps the entry it just added.
BodyEntries::BodyEntries(int limit) : limit_(std::max(1, limit)) {}

BodyEntries::~BodyEntries() = default;

void BodyEntries::SetLimit(int limit) {
  limit_ = std::max(1, limit);
  while (int(kept_.size()) > limit_) {
    Spill(kept_.front());
    kept_.pop_front();
  }
}

qint64 BodyEntries::Append(const QString& html, bool autoScroll) {
  if (html.trimmed().isEmpty()) return 0;
  kept_.push_back(Entry{next_, html, autoScroll});
  if (int(kept_.size()) > limit_) {
    Spill(kept_.front());
    kept_.pop_front();
  }
  // Blank writes take no number; a removed entry's number stays used.
  return next_++;
}

void BodyEntries::Remove(qint64 number) {
  // Append pushes rising numbers at the back and nothing reorders, so lower_bound applies; an
  // unknown or spilled number is ignored.
  const auto at = std::lower_bound(kept_.begin(), kept_.end(), number,
                                   [](const Entry& e, qint64 n) { return e.number < n; });
  if (at != kept_.end() && at->number == number) kept_.erase(at);
}

void BodyEntries::Clear() {
  kept_.clear();
  spill_.reset();  // the file goes with it
  spilled_ = 0;
  spillFailed_ = false;
}

void BodyEntries::Spill(const Entry& entry) {
  if (!spilling_) return;
  if (!spill_ && !spillFailed_) {
    spill_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/zumbio-body-XXXXXX.html"));
    if (!spill_->open()) {
      LogLine(QStringLiteral("sala"), QStringLiteral("impossível guardar as mensagens antigas do log: ") +
                                          spill_->errorString());
      spill_.reset();
      spillFailed_ = true;
    }
  }
  if (!spill_) return;
  // The same text WriteAll gives a kept entry, so spilled and kept output match.
  const QByteArray bytes = ToAnsi(BodyWriteText(entry.html, entry.autoScroll));
  if (spill_->write(bytes) != bytes.size()) {
    LogLine(QStringLiteral("sala"), QStringLiteral("impossível guardar as mensagens antigas do log: ") +
                                        spill_->errorString());
    spill_.reset();
    spillFailed_ = true;
    return;
  }
  ++spilled_;
}

bool BodyEntries::WriteAll(QIODevice& out) const {
  if (spill_) {
    // Flushed first so the second handle reads every byte this one buffered.
    if (!spill_->flush()) return false;
    QFile spilled(spill_->fileName());
    if (!spilled.open(QIODevice::ReadOnly)) return false;
    while (!spilled.atEnd()) {
      const QByteArray chunk = spilled.read(1 << 20);
      // Reads 1 MiB at a time; an empty chunk before atEnd counts as a failure.
      if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
    }
  }
  for (const Entry& entry : kept_) {
    const QByteArray bytes = ToAnsi(BodyWriteText(entry.html, entry.autoScroll));
    if (out.write(bytes) != bytes.size()) return false;
  }
  return true;
}

}  // namespace zumbio
