#pragma once
// Whole-file transfers of an address ("http://host/path"), outside TZmbHTTPS:
// the security-code picture and sound, the spam list, avatars.
//
// Both block their thread until the transfer ends: call them from a worker
// (TSpamTHZMB, TJobTh), never from the UI thread.
//
// A transfer is complete when the final answer arrived whole with a status
// below 400; anything else (no connection, an error page, a cut answer)
// makes the call return false.
#include <QByteArray>
#include <QString>

namespace zumbio {

// Fetches the address with the agent "Mozilla/4.0 (compatible, Zumbio)" and
// writes it to fileName through a temporary file renamed into place, only
// after a complete transfer: a failure never touches an existing file.
bool DownloadToFile(const QString& address, const QString& fileName);

// Fetches the address with the application user agent, never from a cache,
// and appends the bytes to stream. On failure stream keeps what it held
// before the call.
bool DownloadToStream(const QString& address, QByteArray& stream);

}  // namespace zumbio
