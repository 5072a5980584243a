#include "frame/UnreadRules.h"

#include <gtest/gtest.h>

#include "common/QStringPrinter.h"

namespace zumbio {
namespace {

TEST(UnreadCountsTest, RoomsCountWhileNotInFrontAndForgetWhenSeen) {
  int a = 0, b = 0;  // two rooms
  UnreadCounts counts;
  struct Step {
    const char* what;
    const void* room;
    bool forUser, inFront, seen;  // seen: the room comes to the front instead
    int aCount, bCount;
    bool aForUser;
    int total;
  } steps[] = {
      {"a in the background", &a, false, false, false, 1, 0, false, 1},
      {"again", &a, false, false, false, 2, 0, false, 2},
      {"one for the user", &a, true, false, false, 3, 0, true, 3},
      {"the mark stays with later ones", &a, false, false, false, 4, 0, true, 4},
      {"b in front counts nothing", &b, false, true, false, 4, 0, true, 4},
      {"b behind", &b, false, false, false, 4, 1, true, 5},
      {"a seen", &a, false, false, true, 0, 1, false, 1},
      {"a message to a room in front clears it", &b, true, true, false, 0, 0, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.seen) counts.Seen(s.room);
    else counts.Arrived(s.room, s.forUser, s.inFront);
    EXPECT_EQ(counts.Of(&a).messages, s.aCount);
    EXPECT_EQ(counts.Of(&b).messages, s.bCount);
    EXPECT_EQ(counts.Of(&a).forUser, s.aForUser);
    EXPECT_EQ(counts.Total(), s.total);
  }
}

TEST(UnreadCountsTest, ButtonMarksAndFrameTitles) {
  EXPECT_EQ(UnreadButtonMark({}), "");
  EXPECT_EQ(UnreadButtonMark({3, false}), "(3) ");
  EXPECT_EQ(UnreadButtonMark({12, true}), "(@12) ");

  const QString mark = QStringLiteral("(*) ");
  struct Case {
    const char* title;
    int total;
    const char* shown;
  } cases[] = {
      {"Zumbio", 0, "Zumbio"},
      {"Zumbio", 5, "[5] Zumbio"},
      {"[5] Zumbio", 6, "[6] Zumbio"},
      {"[6] Zumbio", 0, "Zumbio"},
      {"(*) Zumbio", 2, "(*) [2] Zumbio"},
      {"(*) [2] Zumbio", 0, "(*) Zumbio"},
      {"[a] Zumbio", 1, "[1] [a] Zumbio"},  // not a count: left as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TitleWithUnread(QString::fromUtf8(c.title), c.total, mark), QString::fromUtf8(c.shown));
  }
}

}  // namespace
}  // namespace zumbio
