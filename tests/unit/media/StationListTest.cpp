// The radio's station list page: the two columns split at n div 2, the link
// of each station, the error heading, and station files that are not what
// they should be.
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TextFile.h"
#include "common/LogAndFiles.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "media/StationList.h"

namespace zumbio {
namespace {

// The names of each column, in page order, read back from the page.
QList<QStringList> Columns(const QString& page) {
  QList<QStringList> columns;
  // The lazy (.*?) ends each match at the first closing list after an opening playlist div, so
  // each div gives one column. DotMatchesEverythingOption lets the match span the newlines between
  // items, and the static pattern is compiled once for all calls.
  static const QRegularExpression column(QStringLiteral("<div id=\"playlist\">\\n<ul>\\n(.*?)</ul>\\n</div>"),
                                         QRegularExpression::DotMatchesEverythingOption);
  // Without DotMatchesEverythingOption the greedy (.*) cannot pass a newline. Because the page
  // puts each item on its own line, the capture is one anchor's text, which is the station name.
  static const QRegularExpression name(QStringLiteral("<a [^>]*>(.*)</a></li>"));
  for (auto it = column.globalMatch(page); it.hasNext();) {
    QStringList names;
    for (auto n = name.globalMatch(it.next().captured(1)); n.hasNext();) names << n.next().captured(1);
    columns << names;
  }
  return columns;
}

// Both address and name carry the index: n = 2 gives lines ending in s0|S0 and s1|S1. A name read
// back from the page therefore shows which input line it came from.
QStringList Numbered(int n) {
  QStringList lines;
  for (int i = 0; i < n; ++i) lines << QStringLiteral("http://radio.example/popup/editorial/s%1|S%1").arg(i);
  return lines;
}

TEST(StationList, ALineIsSplitAtItsFirstBar) {
  struct Case {
    const char* line;
    const char* address;
    const char* name;
  };
  // Only the first bar splits, so "a|b|c" gives address "a" and name "b|c". A line without a bar
  // has an empty address, and names keep their entities and runs of blanks as written.
  const Case cases[] = {
      {"http://r.example/popup/editorial/jazz|Jazz", "http://r.example/popup/editorial/jazz", "Jazz"},
      {"Sem barra nenhuma", "", "Sem barra nenhuma"},  // no "|": no address, the whole line is the name
      {"a|b|c", "a", "b|c"},
      {"|Só nome", "", "Só nome"},
      {"http://r.example/x|", "http://r.example/x", ""},
      {"", "", ""},
      {"http://r.example/folk|Folk &amp; Folk Rock", "http://r.example/folk", "Folk &amp; Folk Rock"},
      {"http://r.example/rock|Rock   Nacional", "http://r.example/rock", "Rock   Nacional"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Station s = StationOf(QString::fromUtf8(c.line));
    EXPECT_EQ(s.address, QString::fromUtf8(c.address));
    EXPECT_EQ(s.name, QString::fromUtf8(c.name));
  }
}

TEST(StationList, TheFirstColumnTakesTheLinesUpToHalfTheCount) {
  struct Case {
    int lines;
    int first;  // stations in the first column; the rest go to the second
  };
  // h = n div 2; the column breaks after line h (so a page of one station
  // has an empty second column, and an empty file one empty column).
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 3}, {6, 4}, {65, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const QList<QStringList> columns = Columns(StationListPage(Numbered(c.lines)));
    const QStringList all = Numbered(c.lines);
    QStringList names;
    for (const QString& line : all) names << StationOf(line).name;
    // With no lines only one column is written, so the pattern finds a single empty list instead
    // of two.
    if (c.lines == 0) {
      EXPECT_EQ(columns, (QList<QStringList>{{}}));
      continue;
    }
    // This stops the test before columns[1] is indexed when the page has fewer than two columns.
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0], names.mid(0, c.first));
    EXPECT_EQ(columns[1], names.mid(c.first));
  }
}

TEST(StationList, EachStationIsALinkToItsPageThroughOpenRadio) {
  const QString page = StationListPage({QStringLiteral("http://r.example/popup/editorial/mpb|MPB    Cl&aacute;ssicos"),
                                        QStringLiteral("Sem barra")});
  // The href holds the address and the link text holds the name unchanged. The onClick handler
  // returns false, which cancels the browser's own navigation, so openRadio opens the link.
  EXPECT_TRUE(page.contains(QStringLiteral(
      "\n<li>&nbsp;<a onClick=\"openRadio(this.href);return false;\" "
      "href=\"http://r.example/popup/editorial/mpb\">MPB    Cl&aacute;ssicos</a></li>\n")));
  // A line without a bar still becomes a list item, with an empty href.
  EXPECT_TRUE(page.contains(QStringLiteral("<a onClick=\"openRadio(this.href);return false;\" href=\"\">Sem barra</a>")));
  EXPECT_TRUE(page.startsWith(QStringLiteral("<html>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>Rádio UOL</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<b>Playlists</b>")));
  EXPECT_TRUE(page.endsWith(QStringLiteral("</ul>\n</div>\n<div class=clear></div>\n</body>\n</html>")));
}

// The home member is constructed with the fixture, before SetUp runs, so the config folder is made
// while that home is in place. Only the station file is left to each test.
class StationFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folders::Config())); }
  test::ScopedHome home;
};

TEST_F(StationFileTest, AMissingFileShowsTheErrorHeadingWithItsFullPath) {
  const QString path = StationFilePath();
  EXPECT_EQ(path, Folders::Config() + QStringLiteral("radiouol.txt"));
  test::LogCapture log;
  // A missing file gives the heading with the full path and logs nothing. The unreadable case
  // below both logs and gives a page.
  EXPECT_EQ(LoadStationListPage(), QStringLiteral("<h1>Erro ao tentar carregar o arquivo ") + path);
  EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(StationFileTest, AFileThatCannotBeReadShowsTheErrorHeadingAndSaysWhy) {
  // A directory at the file's path exists but cannot be read as text. This drives the read-failure
  // branch instead of the missing-file one.
  ASSERT_TRUE(QDir().mkpath(StationFilePath()));  // a folder where the file should be
  test::LogCapture log;
  EXPECT_EQ(LoadStationListPage(), StationFileErrorPage(StationFilePath()));
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("erro|Não foi possível carregar o arquivo radiouol.txt: ")))
      << log.lines[0].toStdString();
}

TEST_F(StationFileTest, TheFileIsReadInTheSystemCodePageWithAnyLineEnding) {
  // The byte \xe1 is not valid UTF-8, so "Clássica" comes back only through the code-page
  // decoding. CRLF, LF and CR each end a line, and the last line needs no ending. The four lines
  // give h = 2, so three names go to the first column.
  ASSERT_TRUE(test::WriteBytes(StationFilePath(), "http://r/a|Cl\xe1ssica\r\nhttp://r/b|B\nhttp://r/c|C\rhttp://r/d|D"));
  const QList<QStringList> columns = Columns(LoadStationListPage());
  EXPECT_EQ(columns, (QList<QStringList>{{QStringLiteral("Clássica"), QStringLiteral("B"), QStringLiteral("C")},
                                         {QStringLiteral("D")}}));
}

TEST_F(StationFileTest, BinaryJunkAndTenThousandLinesStillMakeAWholePage) {
  QByteArray junk;
  QRandomGenerator random(18);
  // The generator is seeded, so the junk is the same on every run. The loop below appends each of
  // the 256 byte values once.
  for (int i = 0; i < 64 * 1024; ++i) junk += char(random.bounded(256));
  for (int i = 0; i < 256; ++i) junk += char(i);
  ASSERT_TRUE(test::WriteBytes(StationFilePath(), junk));
  // The expected item count comes from ReadLines on the same file. This checks that every line
  // read becomes one list item, not how the junk splits into lines.
  const std::optional<QStringList> junkLines = ReadLines(StationFilePath());
  ASSERT_TRUE(junkLines);
  QString page = LoadStationListPage();
  EXPECT_EQ(page.count(QStringLiteral("<li>&nbsp;<a onClick=")), junkLines->size());
  EXPECT_TRUE(page.endsWith(QStringLiteral("</html>")));

  ASSERT_TRUE(WriteLines(StationFilePath(), Numbered(10000)));
  page = LoadStationListPage();
  const QList<QStringList> columns = Columns(page);
  ASSERT_EQ(columns.size(), 2);
  EXPECT_EQ(columns[0].size(), 5001);
  EXPECT_EQ(columns[1].size(), 4999);
  EXPECT_EQ(columns[1].last(), QStringLiteral("S9999"));
}

}  // namespace
}  // namespace zumbio
