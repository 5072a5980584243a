#include <gtest/gtest.h>

#include "frame/FrameRules.h"

namespace zumbio {
namespace {

TEST(FrameRules, IdleIntervalIsHeldToThreeToSixtyMinutes) {
  const std::pair<int, int> cases[] = {{-5, 3}, {1, 3}, {3, 3}, {5, 5}, {60, 60}, {90, 60}};
  for (const auto& [stored, used] : cases) {
    IdleAway idle;
    idle.Configure(true, stored);
    EXPECT_EQ(idle.LimitSeconds(), used * 60) << stored;
  }
}

TEST(FrameRules, RoomsGoAwayAfterTheLimitAndComeBackBelowIt) {
  IdleAway idle;
  idle.Configure(true, 1);  // behaves as 3 minutes
  using C = IdleAway::Change;
  const std::pair<qint64, C> ticks[] = {{10, C::None},  {180, C::None}, {181, C::Enter}, {500, C::None},
                                        {180, C::None}, {179, C::Leave}, {0, C::None}};
  for (const auto& [seconds, change] : ticks) EXPECT_EQ(idle.Tick(seconds), change) << seconds;

  IdleAway off;
  off.Configure(false, 3);
  EXPECT_EQ(off.Tick(100000), C::None);
}

TEST(FrameRules, TooHighFrameStartsAtTheTopOnePixelLowerThanTheWorkArea) {
  const QRect work(0, 30, 1280, 700);
  EXPECT_EQ(FitFrameToWorkArea(QRect(20, 20, 900, 650), work), QRect(20, 20, 900, 650));
  EXPECT_EQ(FitFrameToWorkArea(QRect(20, 20, 900, 700), work), QRect(20, 20, 900, 700));
  EXPECT_EQ(FitFrameToWorkArea(QRect(20, 200, 900, 701), work), QRect(20, 30, 900, 699));
}

}  // namespace
}  // namespace zumbio
