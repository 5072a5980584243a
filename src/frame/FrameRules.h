#pragma once
// The main frame's decisions that need no window: where it starts, how long
// the user must be idle before the rooms go away, and when they come back.
#include <QRect>

namespace zumbio {

// "Idle_Interval" in minutes, held to 3..60.
int ClampIdleMinutes(int minutes);

// A frame higher than the work area starts at the work area's top, one pixel
// less high than it; otherwise it stays as saved.
QRect FitFrameToWorkArea(QRect frame, const QRect& workArea);

// Idle away: the rooms go away once the idle time exceeds the limit and come
// back once it falls below it.
class IdleAway {
 public:
  enum class Change { None, Enter, Leave };
  void Configure(bool enabled, int minutes);
  Change Tick(qint64 idleSeconds);
  bool Enabled() const { return enabled_; }
  int LimitSeconds() const { return limitSeconds_; }
  bool Away() const { return away_; }

 private:
  bool enabled_ = false;
  int limitSeconds_ = 5 * 60;
  bool away_ = false;
};

}  // namespace zumbio
