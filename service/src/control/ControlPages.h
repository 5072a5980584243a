#pragma once
// The control port, for tests and for watching the service (JSON answers;
// arguments in the query or as a form body; kind is uol, bol or cla):
//   GET  /rooms                       every room: kind, nodeid, name, themes,
//                                     capacity, occupants, listeners
//   GET  /listeners[?nodeid=N]        open streams: nick, room, ignored, buffered bytes
//   GET  /received?nodeid=N           what the room received, oldest first: entry
//                                     posts (all fields), listens, sends (decoded
//                                     st so ei me pk re ty, cookie, referer),
//                                     ignore/unignore commands, leaves
//   POST /received/clear[?nodeid=N]
//   POST /inject?nodeid=N&nick=X&type=message|entry|exit|invitation
//        [&text=T&to=NICK&reserved=1&action=A&icon=I&sound=S&midi=URL&video=ID&color=C]
//                                     an event as if nick X did it (invitation: to=NICK gets it)
//   GET  /faults                      the fault switches
//   POST /faults?NAME=VALUE...        switch faults (see chat/Faults.h); /faults/clear
//   GET  /challenge?key=K             the code of an entry key
//   GET  /stats                       the service's own time per fan-out (p50, p99, max in
//                                     microseconds over the last 10,000 events)
//   POST /quit                        ends the service
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterControlPages(Router& router, ServiceContext& context);
}
