// The media player's rules: which row plays, which lines the lists keep,
// the labels, the lyrics address and what the desktop is told.
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "common/QStringPrinter.h"
#include "media/PlayerRules.h"

namespace zumbio {
namespace {

TEST(PlayerRules, ListLinesAreTakenByTheirExactExtension) {
  struct Case {
    const char* line;
    bool midi, song;
  };
  const Case cases[] = {
      {"http://midis.example/a.mid", true, false},
      {"https://midis.example/pasta/Asa Branca.mid", false, false},  // a blank is no address
      {"http://midis.example/a.MID", false, false},                  // exact, as written
      {"http://midis.example/a.mid?x=1", false, false},
      {"http://midis.example/a.midi", false, false},
      {"midis.example/a.mid", false, false},  // no scheme
      {"http:///a.mid", false, false},        // no host
      {"/home/ana/Música/a.mp3", false, true},
      {"/home/ana/Música/a.wma", false, true},
      {"/home/ana/Música/a.MP3", false, false},
      {"/home/ana/a.mp3/capa", false, false},
      {"C:\\Musicas\\b.wma", false, true},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsMidiLink(QString::fromUtf8(c.line)), c.midi);
    EXPECT_EQ(IsSongFile(QString::fromUtf8(c.line)), c.song);
  }
  // Dropped files are taken by their lower-cased extension.
  EXPECT_TRUE(IsDroppedSongFile(QStringLiteral("/tmp/A.MP3")));
  EXPECT_TRUE(IsDroppedSongFile(QStringLiteral("/tmp/A.Wma")));
  EXPECT_FALSE(IsDroppedSongFile(QStringLiteral("/tmp/A.ogg")));
}

TEST(PlayerRules, StepsMoveWithoutWrappingAround) {
  QRandomGenerator dice(7);
  struct Case {
    int count, selected, step, row;
  };
  const Case cases[] = {
      {0, -1, 1, -1},  // an empty list plays nothing
      {3, -1, 0, 0},   // nothing selected: the first row
      {3, -1, 1, 0},
      {3, -1, -1, 0},
      {3, 0, 1, 1},
      {3, 2, 1, 2},   // "Próxima" on the last row stays there
      {3, 0, -1, 0},  // "Anterior" on the first row stays there
      {3, 1, 0, 1},   // a double click plays the row clicked
      {3, 1, -1, 0},
      {3, 7, 0, 0},  // a row that is gone counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " rows, row " << c.selected << " step " << c.step);
    EXPECT_EQ(SteppedRow(c.count, c.selected, c.step, false, dice), c.row);
  }
}

TEST(PlayerRules, RandomPicksAnyRowOfTheList) {
  QRandomGenerator dice(11);
  QSet<int> rows;
  for (int i = 0; i < 200; ++i) {
    const int row = SteppedRow(5, 4, 1, true, dice);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 5);
    rows.insert(row);
  }
  EXPECT_EQ(rows.size(), 5);
}

TEST(PlayerRules, RoomLinksMoveOnlyFromALoadedSong) {
  struct Case {
    int count, selected, step;
    bool loaded;
    int row;
  };
  const Case cases[] = {
      {0, -1, 1, false, -1},
      {4, -1, 0, false, 0},  // nothing loaded yet: the first room link
      {4, 2, 0, false, 0},
      {4, 1, 0, true, -1},  // a double click while a song is loaded does nothing
      {4, 1, 1, true, 2},
      {4, 3, 1, true, -1},  // no wrap-around
      {4, 0, -1, true, -1},
      {4, 2, -1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " rows, row " << c.selected << " step " << c.step << " loaded "
                                    << c.loaded);
    EXPECT_EQ(SteppedRoomRow(c.count, c.selected, c.step, c.loaded), c.row);
  }
}

TEST(PlayerRules, LabelsOfBlankTagsAndClockTexts) {
  EXPECT_EQ(ArtistLabel(QStringLiteral("  ")), QStringLiteral("Artista desconhecido"));
  EXPECT_EQ(TitleLabel(QString()), QStringLiteral("Sem título"));
  EXPECT_EQ(AlbumLabel(QString()), QStringLiteral("Álbum desconhecido"));
  EXPECT_EQ(ArtistLabel(QStringLiteral("Ana")), QStringLiteral("Ana"));
  EXPECT_EQ(ClockText(0), QStringLiteral("00:00"));
  EXPECT_EQ(ClockText(65), QStringLiteral("01:05"));
  EXPECT_EQ(ClockText(3599), QStringLiteral("59:59"));
  EXPECT_EQ(ClockText(3725), QStringLiteral("1:02:05"));
  EXPECT_EQ(ClockText(-4), QStringLiteral("00:00"));
}

TEST(PlayerRules, LyricsAddressCarriesTheSongWithBlanksEscaped) {
  SetHost(HostRole::LyricsSite, QStringLiteral("letras.test:8080"));
  EXPECT_EQ(LyricsAddress(PlayerLyricsQuery(QStringLiteral("http://m.test/midis/asa branca.mid"),
                                            QStringLiteral("Asa Branca"), QStringLiteral("Luiz G"), 185)),
            QStringLiteral("http://letras.test:8080/winamp.php?player=winamp&plugin_version=1.2&player_version=5.601"
                           "&a=asa%20branca.mp3&t=Asa%20Branca&musica=Asa%20Branca&artista=Luiz%20G&segundos=185"));
  // A value never ends early: "&", "#", "%" and "+" stay inside it.
  EXPECT_EQ(PluginLyricsQuery(QStringLiteral("Tom & Jerry #1"), QStringLiteral("100%+"), QStringLiteral("3")),
            QStringLiteral("&t=Tom%20%26%20Jerry%20%231&musica=Tom%20%26%20Jerry%20%231&artista=100%25%2B&segundos=3"));
  LoadHostRoles();
}

TEST(PlayerRules, TheDesktopHearsOnlyWhatTheBoxesAllow) {
  const QString room = QStringLiteral("Rock 1"), title = QStringLiteral("T"), artist = QStringLiteral("A"),
                album = QStringLiteral("B");
  EXPECT_FALSE(SongToPublish(false, false, room, title, artist, album));
  EXPECT_EQ(SongToPublish(true, false, room, title, artist, album), (PublishedSong{title, artist, album}));
  EXPECT_EQ(SongToPublish(false, true, room, title, artist, album),
            (PublishedSong{QStringLiteral("Sala: Rock 1"), title, {}}));
  EXPECT_EQ(SongToPublish(true, true, room, title, artist, album),
            (PublishedSong{QStringLiteral("Sala: Rock 1"), title, {}}));
  EXPECT_FALSE(SongToPublish(true, false, room, {}, {}, album));  // nothing to tell
  EXPECT_EQ(SongToPublish(true, false, room, {}, artist, {}), (PublishedSong{{}, artist, {}}));
}

}  // namespace
}  // namespace zumbio
