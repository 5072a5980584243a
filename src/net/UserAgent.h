#pragma once
// The text every web exchange of the program sends as its user agent:
// product token, "/1.12" and the operating system's name in parentheses,
// e.g. "Zumbio/1.12 (Debian GNU/Linux 12 (bookworm))".
#include <QString>

namespace zumbio {

// The system's pretty name ("Debian GNU/Linux 12 (bookworm)").
QString OperatingSystemName();

// Built once, on first use; safe to call from any thread.
const QString& ApplicationUserAgent();

// The agent of DownloadToFile, which does not send the application's own.
inline constexpr char kDownloadFileAgent[] = "Mozilla/4.0 (compatible, Zumbio)";

}  // namespace zumbio
