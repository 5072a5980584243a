#pragma once
// The conversation log of a room visit: the body element's outer HTML
// wrapped in "<HTML>" and "</HTML>", written whole in the system's code page
// to the log folder when a joined room window goes away with "SalvarLog" on.
// The body is put together from the room's entries (those that left the page
// included), not read back from the page, which may have been thrown away.
#include <QString>

namespace zumbio {

class BodyEntries;

// The file name must be a plain name: one that would leave the log folder
// (a separator, "." or "..") is refused and logged. True when written.
bool WriteConversationLog(const QString& fileName, const QString& bodyOuterHtml);
// The body as its head opened it (from "<body" on), every entry since the
// last clearing, and "</body>".
bool WriteConversationLog(const QString& fileName, const QString& bodyHead, const BodyEntries& entries);

}  // namespace zumbio
