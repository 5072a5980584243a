// The player's list files: 1252 lines, UTF-8 only when 1252 cannot hold a
// path, unreadable files left alone.
#include <QFile>
#include <gtest/gtest.h>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "common/FileModes.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "media/PlayerListFiles.h"

namespace zumbio {
namespace {

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PlayerListFiles, ListsAreWindows1252LinesWithoutHeaders) {
  test::ScopedHome home;
  Folders::EnsureAll();
  ASSERT_TRUE(WritePlayerList(LocalListFile(), {QStringLiteral("/música/á.mp3"), QStringLiteral("/b.wma")}));
  EXPECT_EQ(Bytes(LocalListFile()), QByteArray("/m\xfasica/\xe1.mp3\r\n/b.wma\r\n"));
  EXPECT_EQ(*ReadPlayerList(LocalListFile()), (QStringList{QStringLiteral("/música/á.mp3"), QStringLiteral("/b.wma")}));
  EXPECT_TRUE(LocalListFile().endsWith(QStringLiteral("conf/ZMBPlayList.m3u")));
  EXPECT_TRUE(MidiFavouritesFile().endsWith(QStringLiteral("conf/ZMBMidisFavoritas.m3u")));
}

TEST(PlayerListFiles, APathThat1252CannotHoldKeepsTheWholeListInUtf8) {
  test::ScopedHome home;
  Folders::EnsureAll();
  const QStringList lines{QStringLiteral("/música/a.mp3"), QStringLiteral("/音楽/b.mp3")};
  ASSERT_TRUE(WritePlayerList(LocalListFile(), lines));
  EXPECT_TRUE(Bytes(LocalListFile()).startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(*ReadPlayerList(LocalListFile()), lines);
}

TEST(PlayerListFiles, AMissingListIsEmptyAndAnUnreadableOneIsNeverWrittenOver) {
  test::ScopedHome home;
  Folders::EnsureAll();
  EXPECT_FALSE(ReadPlayerList(MidiFavouritesFile()));
  ASSERT_TRUE(WritePlayerList(MidiFavouritesFile(), {QStringLiteral("http://a.test/x.mid")}));
  ASSERT_TRUE(test::MakeUnreadable(MidiFavouritesFile()));
  {
    test::ModesApply modes;
    EXPECT_FALSE(ReadPlayerList(MidiFavouritesFile()));
  }
  EXPECT_TRUE(IsHeldFile(MidiFavouritesFile()));
  EXPECT_FALSE(WritePlayerList(MidiFavouritesFile(), {}));
}

TEST(PlayerListFiles, TheFavouritesKeepOnlyMidiLinks) {
  EXPECT_EQ(FavouriteLinks({QStringLiteral("http://a.test/x.mid"), QStringLiteral("http://a.test/y.MID"),
                            QStringLiteral("# comentário"), QString(), QStringLiteral("https://b.test/z.mid")}),
            (QStringList{QStringLiteral("http://a.test/x.mid"), QStringLiteral("https://b.test/z.mid")}));
}

TEST(PlayerListFiles, SongsOfTheListFileWithoutTagsKeepTheirPath) {
  const QList<LocalSong> songs =
      LocalSongs({QStringLiteral("/nao/existe.mp3"), QStringLiteral("/nao/existe.ogg"), QStringLiteral("/x.wma")});
  ASSERT_EQ(songs.size(), 2);
  EXPECT_EQ(songs[0].path, QStringLiteral("/nao/existe.mp3"));
  EXPECT_TRUE(songs[0].artist.isEmpty());
  EXPECT_EQ(ScannedSong(QStringLiteral("/nao/existe.mp3")).artist, QStringLiteral("Desconhecido"));
  EXPECT_EQ(ScannedSong(QStringLiteral("/nao/existe.mp3")).title, QStringLiteral("Sem título"));
}

}  // namespace
}  // namespace zumbio
