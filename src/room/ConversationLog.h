#pragma once
// The conversation log of a room visit: the body element's outer HTML
// wrapped in "<HTML>" and "</HTML>", written whole in the system's code page
// to the log folder when a joined room window goes away with "SalvarLog" on.
#include <QString>

namespace zumbio {

// The file name must be a plain name: one that would leave the log folder
// (a separator, "." or "..") is refused and logged. True when written.
bool WriteConversationLog(const QString& fileName, const QString& bodyOuterHtml);

}  // namespace zumbio
