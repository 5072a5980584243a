#pragma once
// The maker's server, on the maker's port (the client's MakerChat and
// MakerSite roles; switches and data in chat/MakerServer.h):
//   GET /antispam/antispam2.php?&id=K   the spam-list increments after K:
//                                       "<id>" newest "</id>", then the words
//                                       between "<inicio>" and "<fim>", one per
//                                       line (none when K is the newest)
//   GET /zumbio/avisos.php              the announcement: "<update>" N
//                                       "</update>" and, when a notice is set,
//                                       "<msg>" with "<title>", "<text>",
//                                       "<link>", "<w>", "<h>"
//   GET /engine.zmb                     the engine file, in stored form
// Every request to the port is recorded. On the control port:
//   GET  /maker                         the switches and the requests received
//   POST /maker?NAME=VALUE...           switch (form body or query)
//   POST /maker/clear                   back to the defaults
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterMakerPages(Router& router, ServiceContext& context);
}
