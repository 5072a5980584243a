#pragma once
// The room lists by theme, in each kind's markup:
//   GET /bytheme.html?nodeid=THEME            (UOL port) a UOL theme: a table whose block
//                                             runs from "<th><span>OCUPANTES" to the
//                                             "blocoFacebook" box, one row per room
//                                             (name link with rel="nofollow", people
//                                             in <td>N</td>); a subscribers' theme has the
//                                             table summary "Salas de Salas abertas por
//                                             assinante", the name in <th>NAME</th> and the
//                                             link in a cell of its own. A classic theme:
//                                             one line per room whose link calls
//                                             abreSala(NODEID,PEOPLE).
//   GET /batepapo/bytheme.html?nodeid=THEME   (BOL port) a BOL theme: rows inside <tbody>,
//                                             indented with tabs, the name (with the room's
//                                             icon after it) in <th><a href="goroom.html?nodeid=N">
// With the maker's "engine=changed" switch the UOL themes (not the classic
// ones) come in another markup (chat/MakerServer.h).
// The people of a room are its occupants at that moment (bots included), so
// the counts follow entries and exits. A theme without rooms says "Nenhuma sala
// criada neste tema."; an unknown theme answers a page without a list.
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterThemePages(Router& router, ServiceContext& context);
}
