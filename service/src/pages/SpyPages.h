#pragma once
// The room spy, for the three kinds (UOL and classic on the UOL port, BOL on
// the BOL port; the NodeID tells UOL from classic):
//   GET  /spy.html?nodeid=N            spy page: the spy token in a script
//                                      ('ro=TOKEN'.indexOf(...) ... .substring(3))
//   POST /room.html?t=TICK  body ro=T  for a spy token only (entry tokens
//                                      still get the room page): the spy frame,
//                                      <frame name="spy_panel" src="http://STREAM/spy.html?ro=T">
//   GET  /spy.html?ro=T  (stream port) the spy stream (chat/SpyMarkup.h): the
//                                      service's greeting, the people present,
//                                      then every public event of the room
//                                      (reserved messages and invitations stay
//                                      private) until the spy goes
// An unknown or expired spy token gets the redirect to error 15. The fault
// switch spy=gostou|erro15 ends every new spy stream after its people list.
// A spy stream counts as someone in the room for the bots. The room's record
// (/received on the control port) notes "spy-page", "spy-post" and
// "spy-stream" (with the stream request's headers).
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterSpyPages(Router& router, ServiceContext& context);
}
