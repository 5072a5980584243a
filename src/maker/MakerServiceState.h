#pragma once
// What the maker's-server services keep while the program runs, read by the
// main frame from section "Sala" when it is created.
#include <QString>

namespace zumbio {

struct MakerServiceState {
  QString antiSpamVersion;      // "AntiSpam_Versao": the newest spam-list increment merged
  bool autoUpdateSpam = true;   // "AutoUpdateSpam": whether the spam list is asked for
  int updateVersion = 0;        // "Update_Versao": version of the engine file in use
};

}  // namespace zumbio
