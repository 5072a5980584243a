// The user list's model: the participant text, pictures and groups, order
// and the counter.
#include <gtest/gtest.h>

#include "room/UserList.h"

using namespace zumbio;

namespace {

QStringList Described(const UserList& list) {
  QStringList out;
  for (const UserEntry& e : list.Entries()) out << QStringLiteral("%1:%2:%3").arg(int(e.group)).arg(e.caption).arg(e.image);
  return out;
}

UserMarks Marks(QStringList friends, QStringList black, QStringList ignored, bool friendsOnly = false) {
  UserMarks m;
  m.isFriend = [friends](const QString& n) { return friends.contains(n); };
  m.isBlackListed = [black](const QString& n) { return black.contains(n); };
  m.isIgnored = [ignored](const QString& n) { return ignored.contains(n); };
  m.friendsOnly = friendsOnly;
  return m;
}

}  // namespace

TEST(UserListTest, ParticipantTextIsReadWithOrWithoutItsMarkers) {
  const struct {
    const char* text;
    QStringList nicks, ignored;
  } cases[] = {
      {R"(<script type="text/javascript">Load_Combo("re", "Ana>Bia>Eu", 1);StatusList(1, "Chato>Mala");</script>)",
       {"Ana", "Bia", "Eu"}, {"Chato", "Mala"}},
      // One ignored nick without ">"; empty parts are nobody.
      {R"(<script>Load_Combo("re", "Ana>>Bia>", 1);StatusList(1, "Chato");</script>)", {"Ana", "Bia"}, {"Chato"}},
      {R"(<script>Load_Combo("re", "", 1);StatusList(1, "");</script>)", {}, {}},
      {"no script at all", {}, {}},
      {R"(Load_Combo("re", "Ana>Bia)", {}, {}},  // cut short: no end marker
      // Markup and entities in nicks are kept as the service wrote them.
      {R"(<script>Load_Combo("re", "<b>x</b>>a&amp;b", 1);StatusList(1, "<i>y");</script>)", {"<b", "x</b", "a&amp;b"},
       {"<i", "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParticipantText p = ParseParticipantText(QString::fromUtf8(c.text));
    EXPECT_EQ(p.nicks, c.nicks);
    EXPECT_EQ(p.ignored, c.ignored);
  }
  EXPECT_TRUE(IsParticipantText(R"(Load_Combo("re", "", 1))"));
  EXPECT_FALSE(IsParticipantText("Load_Combo(re"));
}

TEST(UserListTest, PictureAndGroupFollowTheRulesInTheirOrder) {
  const UserMarks marks = Marks({"Amiga", "AmigaChata", "[05]Amiga", "Duplo"}, {"Negro", "Duplo"},
                                {"Chato", "AmigaChata", "[07]Chato"});
  const struct {
    const char* nick;
    bool friendsOnly;
    int image;
    UserGroup group;
  } cases[] = {
      {"Zeca", false, 87, UserGroup::Usuarios},
      {"Zeca", true, 90, UserGroup::Usuarios},       // friends-only: strangers look ignored
      {"Chato", false, 90, UserGroup::Ignorados},
      {"Amiga", true, 89, UserGroup::Amigos},
      {"AmigaChata", false, 89, UserGroup::Amigos},  // a friend in the ignore list is a friend
      {"Duplo", false, 91, UserGroup::Ignorados},    // a black-listed friend is ignored
      {"Negro", false, 91, UserGroup::Ignorados},
      {"[05]Zeca", false, 5, UserGroup::Usuarios},   // the avatar replaces the picture only
      {"[05]Amiga", false, 5, UserGroup::Amigos},
      {"[07]Chato", false, 7, UserGroup::Ignorados},
      {"[88]Zeca", false, 87, UserGroup::Usuarios},  // not an avatar number
      {"x[05]", false, 87, UserGroup::Usuarios},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nick);
    UserMarks m = marks;
    m.friendsOnly = c.friendsOnly;
    const Placement p = PlaceParticipant(QString::fromUtf8(c.nick), m);
    EXPECT_EQ(p.image, c.image);
    EXPECT_EQ(p.group, c.group);
  }
}

TEST(UserListTest, EntriesAreGroupedAndOrderedWithTodosAndTheUserFirst) {
  UserList list;
  EXPECT_EQ(Described(list), QStringList{"1:Todos:88"});
  EXPECT_EQ(list.Count(), 0);
  list.Update({"zeca", "Ana", "[05]bia", "Chato", "Amiga", "Eu", "Todos", "beto&amp;co"}, "Eu",
              Marks({"Amiga"}, {}, {"Chato"}));
  EXPECT_EQ(Described(list), (QStringList{"0:Amiga:89", "1:Todos:88", "1:Eu:93", "1:Ana:87", "1:beto&co:87",
                                          "1:bia:5", "1:zeca:87", "2:Chato:90"}));
  EXPECT_EQ(list.Count(), 7);  // the participants with the user, "Todos" not counted
  EXPECT_EQ(PeopleCounterText(list.Count()), "7 pessoa(s)");
  const UserEntry* bia = list.Find("[05]bia");
  ASSERT_NE(bia, nullptr);
  EXPECT_EQ(bia->sortKey, "[05]bia");
  EXPECT_EQ(list.Find("Eu")->sortKey, "  ");
  EXPECT_EQ(list.Find("Todos")->sortKey, " ");

  // The next text: who left goes, marks are recomputed, the user stays
  // (even when the service leaves the user out), duplicates are one entry.
  list.Update({"Ana", "Chato", "Novo", "Novo"}, "Eu", Marks({}, {"Ana"}, {}));
  EXPECT_EQ(Described(list), (QStringList{"1:Todos:88", "1:Eu:93", "1:Chato:87", "1:Novo:87", "2:Ana:91"}));
  EXPECT_EQ(list.Find("zeca"), nullptr);
}

TEST(UserListTest, TheUserIsAddedOnceAndOnlyWhenTheNickIsKnown) {
  UserList list;
  list.Update({"Ana"}, QString(), Marks({}, {}, {}));
  EXPECT_FALSE(list.OwnEntryAdded());
  EXPECT_EQ(list.Count(), 1);
  list.Update({"Ana", "Eu"}, "Eu", Marks({}, {}, {}));
  list.Update({"Ana", "Eu"}, "Eu", Marks({}, {}, {}));
  EXPECT_TRUE(list.OwnEntryAdded());
  EXPECT_EQ(Described(list), (QStringList{"1:Todos:88", "1:Eu:93", "1:Ana:87"}));
}

TEST(UserListTest, ThousandsOfNicksAndHostileTextNeverBreakTheList) {
  QStringList nicks;
  for (int i = 0; i < 5000; ++i) nicks << QStringLiteral("nick%1").arg(i);
  nicks << "<script>alert(1)</script>" << "\"'&<>" << QString(3000, u'x') << "[05]" << "[0";
  const QString text = R"(<script>Load_Combo("re", ")" + nicks.join(u'>') + R"(", 1);StatusList(1, ""x"");</script>)";
  const ParticipantText p = ParseParticipantText(text);
  UserList list;
  list.Update(p.nicks, "Eu", Marks({}, {}, {}));
  // "<script>alert(1)</script>" holds a ">" and so counts as two nicks, "\"'&<>" as one;
  // then the long nick, "[05]", "[0" and the user.
  EXPECT_EQ(list.Count(), 5000 + 2 + 1 + 1 + 1 + 1 + 1);
  const UserEntry* avatarOnly = list.Find("[05]");
  ASSERT_NE(avatarOnly, nullptr);
  EXPECT_EQ(avatarOnly->caption, "");
  EXPECT_EQ(avatarOnly->image, 5);
  for (int i = 1; i < list.Entries().size(); ++i)
    EXPECT_FALSE(ComesBefore(list.Entries()[i], list.Entries()[i - 1])) << i;
}
