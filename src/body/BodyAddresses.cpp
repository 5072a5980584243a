/*
 * Builds the addresses a room body links to. These are the program folder as a file URL, the
 * maker's pages on https unless the local service is active, and service addresses that always use
 * plain http.
 */
#include "body/BodyAddresses.h"

#include <QUrl>

#include "base/Folders.h"

namespace zumbio {
namespace {

QString ServiceAddress(HostRole role, const QString& path) {
  return QStringLiteral("http://") + Host(role) + u'/' + path;
}

}  // namespace

QString ProgramFolderUrl() {
  // Fully encoded, quotes included, so that it can stand in a quoted
  // attribute or a CSS url("...").
  QString url = QUrl::fromLocalFile(Folders::Program()).toString(QUrl::FullyEncoded);
  url.replace(u'"', QStringLiteral("%22")).replace(u'\'', QStringLiteral("%27"));
  // The trailing slash lets callers append a file name directly.
  if (!url.endsWith(u'/')) url += u'/';
  return url;
}

QString MakerAddress(HostRole role, const QString& path) {
  const QString scheme = LocalServiceActive() ? QStringLiteral("http://") : QStringLiteral("https://");
  return scheme + Host(role) + u'/' + path;
}

QString MakerLogoAddress() { return MakerAddress(HostRole::MakerImage, QStringLiteral("zmblogo.png")); }

QString ProfileWidgetScriptAddress() {
  return ServiceAddress(HostRole::UolProfile, QStringLiteral("js/perfil-widget.js"));
}

QString InvitationButtonAddress(bool accept, bool active) {
  return ServiceAddress(HostRole::UolIcon, QStringLiteral("bp/convite/") +
                                               (accept ? QStringLiteral("aceitar") : QStringLiteral("recusar")) +
                                               (active ? QString() : QStringLiteral("-inativo")) +
                                               QStringLiteral(".gif"));
}

}  // namespace zumbio
