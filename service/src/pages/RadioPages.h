#pragma once
// The web radio's station pages, as the radio window opens them from the
// station file (web port):
//   GET /popup/editorial/SLUG      the station's page: its name and a player
//                                  that starts at once and loops the stream
//   GET /popup/stream/SLUG.wav     the station's stream: a short melody of its
//                                  own, made here from the slug (WAV, 16-bit
//                                  PCM, which the web view plays without any
//                                  further codec)
#include "http/Router.h"

namespace zumbio::service {
void RegisterRadioPages(Router& router);
// The melody of a station: a few seconds of notes chosen by the slug.
QByteArray StationStream(const QByteArray& slug);
}  // namespace zumbio::service
