// Tab completion in the composer: prefixes, cycling, avatar codes, accents,
// no match, and the order of the candidates.
#include <gtest/gtest.h>

#include <cstring>

#include "common/QStringPrinter.h"
#include "room/NickCompletion.h"
#include "unit/room/VisitTestSupport.h"

namespace zumbio::test {
namespace {

const QStringList kNicks{"Ana", "[05]anabela", "João", "JOANA", "Zé Carlos", "bob"};

TEST(NickCompletion, CompletesTheWordBeforeTheCaret) {
  struct Case {
    const char* text;
    int cursor;  // -1: at the end
    const char* completed;
    int completedCursor;  // -1: at the end
  } cases[] = {
      {"an", -1, "Ana: ", -1},                              // start of the text gets ": "
      {"oi an", -1, "oi Ana", -1},                          // inside the text: the nick alone
      {"AN", -1, "Ana: ", -1},                              // letter case does not count
      {"[05]an", -1, "[05]anabela: ", -1},                  // with the avatar code
      {"oi anab", -1, "oi [05]anabela", -1},                // without it
      {"joa", -1, "João: ", -1},                            // accents do not count either
      {"JOÃ", -1, "João: ", -1},
      {"oi zé", -1, "oi Zé Carlos", -1},
      {"oi b tudo bem", 4, "oi bob tudo bem", 6},           // caret inside: the rest stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    NickCompleter completer;
    const auto done = completer.Complete(text, c.cursor < 0 ? int(text.size()) : c.cursor, kNicks);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->text, QString::fromUtf8(c.completed));
    EXPECT_EQ(done->cursor, c.completedCursor < 0 ? int(done->text.size()) : c.completedCursor);
  }
}

TEST(NickCompletion, NothingWithoutAWordOrAMatch) {
  for (const char* text : {"", "oi ", "xyz", "oi Todos"}) {
    SCOPED_TRACE(text);
    NickCompleter completer;
    EXPECT_FALSE(completer.Complete(QString::fromUtf8(text), int(strlen(text)), kNicks));
  }
  NickCompleter completer;
  EXPECT_FALSE(completer.Complete("an", 2, {}));
}

TEST(NickCompletion, TabAgainCyclesAndAnEditStartsAnew) {
  NickCompleter completer;
  auto done = completer.Complete("a", 1, kNicks);
  ASSERT_TRUE(done);
  QStringList seen{done->text};
  for (int i = 0; i < 3; ++i) {
    done = completer.Complete(done->text, done->cursor, kNicks);
    ASSERT_TRUE(done);
    seen << done->text;
  }
  // In candidate order, and round again.
  EXPECT_EQ(seen, QStringList({"Ana: ", "[05]anabela: ", "Ana: ", "[05]anabela: "}));

  // Inside a sentence the rest of the text stays while cycling.
  done = completer.Complete("ei jo!", 5, kNicks);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, QString::fromUtf8("ei João!"));
  done = completer.Complete(done->text, done->cursor, kNicks);
  EXPECT_EQ(done->text, "ei JOANA!");
  EXPECT_EQ(done->cursor, 8);

  // A changed text is a new word, even when it was the same before.
  done = completer.Complete("ei JOANA b", 10, kNicks);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, "ei JOANA bob");
}

TEST(NickCompletion, RecentSpeakersFirstThenTheList) {
  QStringList recent;
  for (const char* nick : {"bob", "Ana", "Saiu", "Eu", "bob"}) NoteSpeaker(recent, nick);
  EXPECT_EQ(recent, QStringList({"bob", "Eu", "Saiu", "Ana"}));
  const QStringList present{"Todos", "Eu", "Carla", "Ana", "bob", "Alice"};
  EXPECT_EQ(CompletionCandidates(recent, present, "Eu"), QStringList({"bob", "Ana", "Carla", "Alice"}));

  QStringList limited;
  for (int i = 0; i < 5; ++i) NoteSpeaker(limited, QString::number(i), 3);
  EXPECT_EQ(limited, QStringList({"4", "3", "2"}));
}

TEST(NickCompletion, TheVisitOffersTheLatestSpeakersFirst) {
  VisitRoom room;
  room.people().RefreshUserList(Participants({"Eu", "Ana", "Bia", "Caio", "Duda"}));
  for (RoomEvent e : {MessageFrom("Bia"), MessageFrom("Ana"), MessageFrom("Duda", "oi", "entra na sala..."),
                      MessageFrom("Eu"), MessageFrom("Fora")})
    room.visit.Dispatch(e);
  // Entries do not count as speaking; the user and who is not present are left out.
  EXPECT_EQ(room.visit.CompletionNicks(), QStringList({"Ana", "Bia", "Caio", "Duda"}));
}

}  // namespace
}  // namespace zumbio::test
