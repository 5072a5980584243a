#include "room/FloodTracker.h"

namespace zumbio {

bool FloodTracker::Count(const QString& sender, const QString& serviceNick, int limit) {
  if (sender != FloodNick) {
    // A run that followed the user's own nick starts empty (an unknown own nick is no nick).
    FloodNick = !serviceNick.isEmpty() && FloodNick == serviceNick ? QString() : sender;
    FloodCount = 1;
    return false;
  }
  bool flooded = false;
  if (FloodCount == limit) {
    FloodCount = 0;
    FloodNick.clear();
    flooded = true;
  }
  ++FloodCount;
  return flooded;
}

}  // namespace zumbio
