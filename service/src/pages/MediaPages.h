#pragma once
// Pictures, sounds and songs the service's pages and bots point at, all
// generated here (nothing is copied from anywhere):
//   GET /bp/icones/NAME.gif, /icons/NAME.gif   (UOL and BOL ports) message icons
//   GET /som/NAME.wav     (web port) a short generated tone
//   GET /css/sala.css     (stream port) the room body's style
#include "http/Router.h"

namespace zumbio::service {
void RegisterMediaPages(Router& router);
}  // namespace zumbio::service
