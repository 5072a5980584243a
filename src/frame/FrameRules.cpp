/*
 * Rules for the frame that need no window: the idle minutes are clamped to 3..60, a frame taller
 * than the work area is fitted to it, and IdleAway is a two-state switch whose Tick reports only
 * transitions.
 */
#include "frame/FrameRules.h"

#include <algorithm>

namespace zumbio {

int ClampIdleMinutes(int minutes) { return std::clamp(minutes, 3, 60); }

QRect FitFrameToWorkArea(QRect frame, const QRect& workArea) {
  if (frame.height() > workArea.height()) {
    frame.moveTop(workArea.top());
    frame.setHeight(workArea.height() - 1);
  }
  return frame;
}

void IdleAway::Configure(bool enabled, int minutes) {
  enabled_ = enabled;
  // For example, 0 minutes becomes 180 seconds and 90 minutes becomes 3600.
  limitSeconds_ = ClampIdleMinutes(minutes) * 60;
}

IdleAway::Change IdleAway::Tick(qint64 idleSeconds) {
  if (!enabled_) return Change::None;
  // Both comparisons are strict. With a limit of 300, an idle time of 301 enters, 299 leaves, and
  // exactly 300 keeps the current state.
  if (idleSeconds > limitSeconds_ && !away_) {
    away_ = true;
    return Change::Enter;
  }
  if (idleSeconds < limitSeconds_ && away_) {
    away_ = false;
    return Change::Leave;
  }
  return Change::None;
}

}  // namespace zumbio
