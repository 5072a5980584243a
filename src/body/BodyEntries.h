#pragma once
// The entries of one body, kept in the program rather than only in its web
// page: every write, numbered in order, up to a limit of the newest. The page
// shows what is kept; a page that was thrown away while its window was hidden
// is rebuilt from here. What falls off the front is gone from the page too,
// but it still belongs to the conversation log: with spilling on, it is
// appended to a file of the visit (in the system's code page, as the log is
// written), so that the log can hold every entry since the last clearing
// while memory holds only the newest.
//
// An entry removed by the user (its delete button) leaves both: it is not in
// the log either. Clearing forgets everything, the spilled entries included.
#include <QString>
#include <deque>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace zumbio {

class BodyEntries {
 public:
  struct Entry {
    qint64 number = 0;
    QString html;             // as the room wrote it
    bool autoScroll = false;  // written with the call that scrolls to the end
  };

  static constexpr int kDefaultLimit = 2000;

  explicit BodyEntries(int limit = kDefaultLimit);
  ~BodyEntries();
  BodyEntries(const BodyEntries&) = delete;
  BodyEntries& operator=(const BodyEntries&) = delete;

  // At least one entry is kept; entries beyond a smaller limit fall off now.
  void SetLimit(int limit);
  int Limit() const { return limit_; }
  // Entries that fall off go to the file of the visit (on) or are forgotten (off).
  void SetSpilling(bool on) { spilling_ = on; }

  // Appends a write that is not blank once trimmed and gives its number;
  // a blank one is not kept and gives 0.
  qint64 Append(const QString& html, bool autoScroll);
  void Remove(qint64 number);
  void Clear();

  const std::deque<Entry>& Kept() const { return kept_; }
  // The number the next entry gets; numbers start at 1 and are never reused.
  qint64 NextNumber() const { return next_; }
  // The oldest number still kept (NextNumber() when none is).
  qint64 FirstKept() const { return kept_.empty() ? next_ : kept_.front().number; }
  qint64 SpilledCount() const { return spilled_; }

  // Every entry since the last clearing, spilled ones first, each as the body
  // write appended it to the document, in the system's code page. False when
  // the device or the file of the visit failed.
  bool WriteAll(QIODevice& out) const;

 private:
  void Spill(const Entry& entry);

  int limit_;
  bool spilling_ = false;
  qint64 next_ = 1;
  qint64 spilled_ = 0;
  bool spillFailed_ = false;
  std::deque<Entry> kept_;
  std::unique_ptr<QTemporaryFile> spill_;
};

}  // namespace zumbio
