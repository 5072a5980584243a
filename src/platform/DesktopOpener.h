#pragma once
// Opens addresses through the desktop (the user's browser or file manager).
// Only http(s) addresses and local files are opened; anything else is refused
// and logged.
//
// ZUMBIO_OPEN_URL_LOG=FILE makes the opener append each address to FILE (one
// per line) instead of launching anything: tests and headless runs use it so
// that no browser starts.
#include <QUrl>

#include "base/HostRoles.h"

namespace zumbio {

bool OpenUrl(const QUrl& url);
// A page of the maker's sites (or the service's) by host role: https, or
// plain http while the local chat service stands in for the hosts.
QUrl MakerPage(HostRole role, const QString& path = {});

}  // namespace zumbio
