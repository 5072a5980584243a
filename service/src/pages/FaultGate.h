#pragma once
// The fault switches that act on whole HTTP answers, ahead of every page
// (see chat/Faults.h): "stall" takes the request and never answers, keeping
// the connection open until the client gives up; "reset" resets the
// connection (RST) without an answer. The control port is never gated.
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterFaultGate(Router& router, ServiceContext& context);
}
