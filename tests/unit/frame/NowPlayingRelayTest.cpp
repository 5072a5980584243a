// The now-playing relay: each source's song reaches the rooms once.
#include <gtest/gtest.h>

#include "common/QStringPrinter.h"
#include "frame/NowPlayingRelay.h"

namespace zumbio {
namespace {

TEST(NowPlayingRelay, TheOtherPlayersTitleIsRelayedOncePerSong) {
  NowPlayingRelay relay;
  EXPECT_EQ(relay.FromWinamp(QStringLiteral("Ana - Aquarela"), 185), QStringLiteral("Ana - Aquarela - 03:05 "));
  EXPECT_FALSE(relay.FromWinamp(QStringLiteral("Ana - Aquarela"), 185));
  EXPECT_EQ(relay.FromWinamp(QStringLiteral("B"), 7), QStringLiteral("B - 00:07 "));
  EXPECT_EQ(relay.FromWinamp(QStringLiteral("Ana - Aquarela"), 0), QStringLiteral("Ana - Aquarela - 00:00 "));
}

TEST(NowPlayingRelay, TheBuiltInPlayerIsRelayedByTitle) {
  NowPlayingRelay relay;
  EXPECT_EQ(relay.FromPlayer(QStringLiteral("Ana"), QStringLiteral("Aquarela"), QStringLiteral("03:05")),
            QStringLiteral("Ana - Aquarela - 03:05 "));
  EXPECT_FALSE(relay.FromPlayer(QStringLiteral("Outra"), QStringLiteral("Aquarela"), QStringLiteral("01:00")));
}

TEST(NowPlayingRelay, PluginMessagesByTheirFirstCharacter) {
  NowPlayingRelay relay;
  // A song line is relayed once, even when no room wanted it the first time.
  EXPECT_EQ(relay.FromPlugin(QStringLiteral("$Ana - Aquarela"), false).relay, QStringLiteral("Ana - Aquarela"));
  EXPECT_FALSE(relay.FromPlugin(QStringLiteral("$Ana - Aquarela"), false).relay);
  // The fields come one per message; "%" looks the song up while the lyrics page shows.
  for (const char* field : {"!Ana Maria", "@Aquarela", "#/m/a.mp3"}) {
    const auto outcome = relay.FromPlugin(QString::fromUtf8(field), true);
    EXPECT_FALSE(outcome.relay);
    EXPECT_FALSE(outcome.lyricsQuery);
  }
  EXPECT_EQ(relay.FromPlugin(QStringLiteral("%185,5"), true).lyricsQuery,
            QStringLiteral("&t=Aquarela&musica=Aquarela&artista=Ana%20Maria&segundos=185"));
  // The fields were cleared by the lookup.
  EXPECT_EQ(relay.FromPlugin(QStringLiteral("%9"), true).lyricsQuery,
            QStringLiteral("&t=&musica=&artista=&segundos=9"));
  // Without the lyrics page nothing is looked up.
  EXPECT_FALSE(relay.FromPlugin(QStringLiteral("%9"), false).lyricsQuery);
  // The checks run in order on the same text, each taking its character.
  EXPECT_EQ(relay.FromPlugin(QStringLiteral("$!x"), false).relay, QStringLiteral("!x"));
  EXPECT_FALSE(relay.FromPlugin(QStringLiteral("texto sem campo"), true).relay);
}

}  // namespace
}  // namespace zumbio
