#pragma once
// The addresses a room's body document names: the program folder (the
// document's base), the maker's pages and logo, and the service's profile
// widget script and invitation buttons. Hosts come from their roles, so the
// local chat service serves them all when it stands in:
//   maker (MakerSite, MakerForum, MakerImage roles):  "/" and "/zmblogo.png"
//   service (UolProfile role):  "/js/perfil-widget.js"
//   service (UolIcon role):     "/bp/convite/aceitar.gif", "recusar.gif",
//                               "aceitar-inativo.gif", "recusar-inativo.gif"
#include <QString>

#include "base/HostRoles.h"

namespace zumbio {

// "file://" + the program folder, percent-encoded, ending with "/"; the
// window loads the body document with it as base address.
QString ProgramFolderUrl();

// A page of the maker's sites: https, or plain http while the local chat
// service stands in. `path` has no leading "/".
QString MakerAddress(HostRole role, const QString& path = {});

// The program's logo on the maker's picture host (the notices show it).
QString MakerLogoAddress();

// The service's profile widget script, loaded by the body when the old-style
// profile links are off.
QString ProfileWidgetScriptAddress();

// The service's invitation buttons: accept or decline, active or greyed out.
QString InvitationButtonAddress(bool accept, bool active);

}  // namespace zumbio
