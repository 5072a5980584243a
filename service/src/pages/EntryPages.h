#pragma once
// The room entry, for the three kinds (UOL and classic on the UOL port, BOL
// on the BOL port; the NodeID tells UOL from classic):
//   GET  /goroom.html?nodeid=N                 entry page: a code picture
//                                              (<div class="testTuring">) or a hidden key
//   POST /goroom.html?nodeid=N&mode=message    entry post (fields text, key, ni, co, ioc,
//                                              ic, corA, x, y); answers the entry token
//                                              ("ro=TOKEN" before ".sub") or a refusal
//   POST /room.html?t=TICK  body ro=TOKEN      room page: var name, title, stream address
//   GET  /room.html?ro=TOKEN                   the same (BOL)
//   GET  /KEY=.jpg, /KEY=.wav                  the code picture and its sound
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterEntryPages(Router& router, ServiceContext& context);
}
