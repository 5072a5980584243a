// Away mode: the three ways in and out, what the room is told, and the
// automatic answer.
#include <gtest/gtest.h>

#include "room/AwayMode.h"
#include "room/AwayTexts.h"
#include "unit/room/RoomTestSupport.h"

namespace zumbio {
namespace {

const QString kFirst = "fala para";

RoomEvent ToUser(const QString& sender, const QString& target = "Zeca") {
  RoomEvent e = test::Message(ServerKind::Uol, "oi");
  e.Sender = sender;
  e.Target = target;
  e.NotPersonal = target != "Zeca";
  return e;
}

void Wait(AwayMode& mode, int seconds) {
  for (int i = 0; i < seconds; ++i) mode.Tick();
}

TEST(AwayMode, BackAfter3725SecondsTellsTheTimeAway) {
  // The user's own switch sends a program message; the boss key a user message.
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss key" : "by hand");
    AwayMode mode(true, 0);
    const AwayChange on = boss ? mode.BossAway(true, kFirst) : mode.ManualOn();
    EXPECT_EQ(on.notice, AwayOnNotice());
    EXPECT_TRUE(mode.Manual() && mode.Away());
    Wait(mode, 3725);
    const AwayChange back = boss ? mode.BossAway(false, kFirst) : mode.ManualOff(kFirst);
    ASSERT_TRUE(back.announcement.has_value());
    const RoomMessage& m = *back.announcement;
    EXPECT_EQ(m.text, BackAnnouncement() + " Tempo: 01:02:05");
    EXPECT_EQ(m.target, "+");
    EXPECT_FALSE(m.reserved);
    EXPECT_EQ(m.userMessage, boss);
    EXPECT_EQ(m.action, kFirst);
    EXPECT_EQ(back.notice, AwayOffNotice());
    EXPECT_FALSE(mode.Away());
    EXPECT_EQ(mode.Seconds(), 0);
  }
}

TEST(AwayMode, AnnouncementsFollowAvisarAwayAndTheReasonBox) {
  AwayMode mode(true, 0);
  mode.ManualOn();
  const struct { std::optional<QString> reason; QString text; } cases[] = {
      {std::nullopt, AwayOnAnnouncement()},               // the box was cancelled
      {QString("almoço"), AwayOnAnnouncement() + " almoço"},
      {QString(), AwayOnAnnouncement() + " "},            // confirmed empty
  };
  for (const auto& c : cases) {
    const auto m = mode.ManualOnAnnouncement(c.reason, kFirst);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text, c.text);
    EXPECT_TRUE(m->userMessage);
    EXPECT_EQ(m->target, "+");
  }
  EXPECT_EQ(mode.BossAway(true, kFirst).announcement->text, AwayOnAnnouncement() + " ");

  AwayMode quiet(false, 0);
  EXPECT_FALSE(quiet.ManualOnAnnouncement(QString("x"), kFirst).has_value());
  const AwayChange on = quiet.BossAway(true, kFirst);
  EXPECT_EQ(on.notice, AwayOnNotice());  // the notices stay
  EXPECT_FALSE(on.announcement.has_value());
  EXPECT_FALSE(quiet.ManualOff(kFirst).announcement.has_value());
}

TEST(AwayMode, IdleAwayIsQuietAndGivesWayToManualAway) {
  AwayMode mode(true, 0);
  const AwayChange idle = mode.IdleAway(true);
  EXPECT_TRUE(idle.changed);
  EXPECT_TRUE(idle.notice.isEmpty());
  EXPECT_FALSE(idle.announcement.has_value());
  EXPECT_TRUE(mode.Idle() && mode.Away() && !mode.Manual());
  Wait(mode, 5);
  EXPECT_TRUE(mode.IdleAway(false).changed);
  EXPECT_FALSE(mode.Away());
  EXPECT_EQ(mode.Seconds(), 0);

  // While away by hand, idle time changes nothing.
  mode.ManualOn();
  Wait(mode, 7);
  EXPECT_FALSE(mode.IdleAway(true).changed);
  EXPECT_FALSE(mode.IdleAway(false).changed);
  EXPECT_EQ(mode.Seconds(), 7);
  EXPECT_FALSE(mode.Idle());

  // Idle, then away by hand, then back: nothing of the idle away is left
  // behind to keep Enter from sending.
  mode.ManualOff(kFirst);
  mode.IdleAway(true);
  mode.ManualOn();
  EXPECT_FALSE(mode.IdleAway(false).changed);  // the frame's "back" is ignored while away by hand
  mode.ManualOff(kFirst);
  EXPECT_FALSE(mode.Away());
}

TEST(AwayMode, EveryMessageToTheUserWhileAwayGetsAReservedAnswer) {
  AwayMode mode(true, 3);
  const RoomEvent toZeca = ToUser("Ana");
  EXPECT_FALSE(mode.AutoReply(toZeca, "Zeca").has_value());  // not away

  mode.IdleAway(true);
  const auto atOnce = mode.AutoReply(toZeca, "Zeca");
  ASSERT_TRUE(atOnce.has_value());
  EXPECT_EQ(atOnce->text, "[ Zumbio 1.12 ®¹ - Ausente ] " + AwayAnswers()[3] + " (N/A)");
  Wait(mode, 65);
  for (const QString& sender : {QString("Ana"), QString("Ana"), QString("[13]Bia")}) {
    const auto reply = mode.AutoReply(ToUser(sender), "Zeca");
    ASSERT_TRUE(reply.has_value());  // no rate limit
    EXPECT_EQ(reply->target, sender);
    EXPECT_TRUE(reply->reserved);
    EXPECT_TRUE(reply->userMessage);
    EXPECT_EQ(reply->action, "fala para");
    EXPECT_EQ(reply->icon, "NULL");
    EXPECT_EQ(reply->sound, "NULL");
    EXPECT_TRUE(reply->text.endsWith(AwayAnswers()[3] + " (00:01:05)")) << reply->text.toStdString();
  }
  RoomEvent own = ToUser("Zeca");
  own.FromMe = true;
  EXPECT_FALSE(mode.AutoReply(own, "Zeca").has_value());
  EXPECT_FALSE(mode.AutoReply(ToUser("Ana", "Todos"), "Zeca").has_value());
  EXPECT_FALSE(mode.AutoReply(ToUser("Ana", "Caio"), "Zeca").has_value());

  // Another user away answers the answer: that is not answered again.
  RoomEvent answer = ToUser("Ana");
  answer.Text = " " + atOnce->text;
  EXPECT_FALSE(mode.AutoReply(answer, "Zeca").has_value());
  answer.Text = "<b>[ Outro 2.0 - Ausente ] fui</b>";
  EXPECT_FALSE(mode.AutoReply(answer, "Zeca").has_value());
  answer.Text = "ei [ voce - Ausente ] ?";  // not an answer's shape: answered
  EXPECT_TRUE(mode.AutoReply(answer, "Zeca").has_value());
}

TEST(AwayMode, TheAnswerIndexStaysWithinTheEighteenAnswers) {
  ASSERT_EQ(AwayAnswers().size(), AwayMode::kAnswers);
  for (const QString& answer : AwayAnswers()) EXPECT_FALSE(answer.trimmed().isEmpty());
  EXPECT_EQ(AwayMode(true, 17).AnswerIndex(), 17);
  for (const int stored : {-1, 18, 1000}) EXPECT_EQ(AwayMode(true, stored).AnswerIndex(), 0) << stored;
  AwayMode mode(true, 5);
  mode.SetAnswerIndex(-1);  // a dialog without selection
  EXPECT_EQ(mode.AnswerIndex(), 5);
  mode.SetAnswerIndex(9);
  EXPECT_EQ(mode.AnswerIndex(), 9);
}

}  // namespace
}  // namespace zumbio
