#pragma once
// The maker's announcement: what the program asks once per run, after the
// start-up timer, on the maker's chat host (GET kAnnouncementPath). The
// answer is text with optional blocks, markers exactly as written:
//   "<update>" N "</update>"             the newest engine-file version
//   "<msg>" ... "</msg>"                 a notice, holding "<title>", "<text>",
//                                        "<link>", "<w>" (width) and "<h>"
//                                        (height), each closed by its "</...>"
// A value is the text after the first opening marker up to the first closing
// one; a missing marker, or a closing one before the opening one, gives an
// empty value.
#include <QString>
#include <optional>

namespace zumbio {

inline constexpr char kAnnouncementPath[] = "zumbio/avisos.php?versao=1.12";

struct MakerNotice {
  QString title;  // the alert's caption
  QString text;
  QString link;
  std::optional<int> width;   // only when "<w>" is all digits
  std::optional<int> height;  // only when "<h>" is all digits
  // Shown only when both the trimmed title and the trimmed text hold something.
  bool Shown() const;
};

struct Announcement {
  QString update;  // as written
  MakerNotice notice;
};

Announcement ReadAnnouncement(const QString& text);

// The version to download: the announced one when it is all digits, fits a
// version number and is greater than the one in use.
std::optional<int> NewerEngineVersion(const QString& update, int inUse);

}  // namespace zumbio
