#pragma once
// The songs the bots paste and the lyrics site's pages (web port):
//   GET /midi/NAME.mid   the MIDI file service/data/midi/NAME.mid (written by
//                        tools/sounds/make-midis.py, built into the service);
//                        two names stand for a broken link: "pagina.mid"
//                        answers an HTML page, "lixo.mid" random bytes; any
//                        other name answers 404
//   GET /winamp.php      the lyrics site's plug-in page: the song's title and
//                        artist from the query, a banner (#banner) the program
//                        hides, and a script that would replace the page if
//                        scripts ran
#include "http/Router.h"

namespace zumbio::service {
void RegisterSongPages(Router& router);
}  // namespace zumbio::service
