#pragma once
// Pages for the benchmarks (bench/), not part of the chat:
//   POST /burst?nodeid=N&count=C&step=MS&start=S   (control port) C messages
//        into room N as fast as its streams take them, their time stamps on a
//        virtual clock: the first at second S of the day, then one every MS
//        milliseconds (a day at 2 msg/s is count=172800&step=500). Answers at
//        once; a second burst waits behind the first.
//   GET  /burst                                    (control port) {"pending": n}
//   GET  /tab.html?ro=TOKEN&n=N&report=PORT&tab=K  (stream port) a room as a
//        browser tab shows it: the room's stream in a frame, rendered as it
//        arrives; the page notes the time from each message's send (its text
//        ends "tempo=MS", the sender's clock) to its arrival in the page, and
//        after N messages posts {"tab": K, "latencies": [...]} to
//        http://127.0.0.1:PORT/report.
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterBenchPages(Router& router, ServiceContext& context);
}
