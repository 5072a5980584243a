// What the program sends to the maker's server and takes from its answers.
#include <gtest/gtest.h>
#include <functional>

#include "datafiles/ProgramLists.h"
#include "maker/Announcement.h"
#include "common/QStringPrinter.h"
#include "maker/SpamListAnswer.h"

namespace zumbio {
namespace {

QString Show(const std::optional<int>& value) { return value ? QString::number(*value) : QStringLiteral("none"); }

// The edge cases of the maker's services, each as what the program does.
TEST(MakerServices, EdgeCases) {
  const struct {
    const char* name;
    std::function<QString()> observed;
    QString expected;
  } cases[] = {
      {"a stored identifier \"abc\" is sent as \"0\"",
       [] { return SpamListRequest(SpamListIdToSend("abc"), "h", "a").section("\r\n", 0, 0); },
       "GET /antispam/antispam2.php?&id=0 HTTP/1.0"},
      {"a line that holds an existing spam word is skipped; a part of one is added",
       [] {
         ProgramLists lists;
         lists.SetSpamWords({"promocao-celular.net"});
         return lists.AddSpamWords({"veja promocao-celular.net/x", "celular"}).join(u'|');
       },
       "celular"},
      {"<update> equal to the version in use downloads nothing",
       [] { return Show(NewerEngineVersion(ReadAnnouncement("<update>4</update>").update, 4)); }, "none"},
      {"<update> above it downloads that version",
       [] { return Show(NewerEngineVersion(ReadAnnouncement("<update>5</update>").update, 4)); }, "5"},
      {"a notice with an empty text shows nothing",
       [] {
         return ReadAnnouncement("<msg><title>Aviso</title><text>  </text></msg>").notice.Shown() ? "shown" : "nothing";
       },
       "nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.observed(), c.expected) << c.name;
}

TEST(SpamListAnswer, TheRequestIsTheFiveHeaderLinesEndedByAnEmptyLine) {
  EXPECT_EQ(SpamListRequest("17", "chat.zumbio.net", "Zumbio/1.12 (Debian)"),
            "GET /antispam/antispam2.php?&id=17 HTTP/1.0\r\n"
            "Accept: */*\r\n"
            "Accept-Language: pt-BR\r\n"
            "Host: chat.zumbio.net\r\n"
            "User-Agent: Zumbio/1.12 (Debian)\r\n"
            "\r\n");
  EXPECT_EQ(SpamListIdToSend("0042"), "0042");
  for (const char* bad : {"", "-1", " 7", "7 ", "1e3"}) EXPECT_EQ(SpamListIdToSend(bad), "0") << bad;
}

TEST(SpamListAnswer, AnArrivalGivesItsIdentifierAndTheLinesOfAWholeBlock) {
  const struct {
    const char* name;
    QString arrival;
    QString id;
    QStringList lines;
  } cases[] = {
      {"a whole answer", "HTTP/1.0 200 OK\r\n\r\n<id> 12 </id>\r\n<inicio>\r\npromo.net\r\n\r\nganhe ja\r\n<fim>\r\n", "12",
       {"promo.net", "ganhe ja"}},
      {"lines end with LF alone too", "<id>3</id><inicio>\na.com\nb.com\n<fim>", "3", {"a.com", "b.com"}},
      {"only the block is trimmed, not its lines", "<inicio>  um \r\n dois  espacos  \r\nx<fim>", "",
       {"um ", " dois  espacos  ", "x"}},
      {"no <id>", "<inicio>\r\npromo.net\r\n<fim>", "", {"promo.net"}},
      {"a block cut by the end of the arrival", "<id>3</id>\r\n<inicio>\r\npromo.net\r\nganh", "3", {}},
      {"the start of a block missing", "cio>\r\npromo.net\r\n<fim>", "", {}},
      {"markers in the wrong order", "</id>9<id><fim>\r\npromo.net\r\n<inicio>", "", {}},
      {"an empty block", "<id>3</id><inicio>\r\n<fim>", "3", {}},
  };
  for (const auto& c : cases) {
    const SpamListArrival read = ReadSpamListArrival(c.arrival);
    EXPECT_EQ(read.id, c.id) << c.name;
    EXPECT_EQ(read.lines, c.lines) << c.name;
  }
}

TEST(Announcement, TheNoticeAndTheUpdateComeFromTheirMarkers) {
  const Announcement full = ReadAnnouncement(
      "<update>7</update>\r\n<msg><title> Novidade </title><text>Linha 1\r\nLinha 2</text>"
      "<link>https://zumbio.net/novo</link><w>420</w><h>180</h></msg>");
  EXPECT_EQ(full.update, "7");
  EXPECT_EQ(full.notice.title, " Novidade ");
  EXPECT_EQ(full.notice.text, "Linha 1\r\nLinha 2");
  EXPECT_EQ(full.notice.link, "https://zumbio.net/novo");
  EXPECT_EQ(full.notice.width, 420);
  EXPECT_EQ(full.notice.height, 180);
  EXPECT_TRUE(full.notice.Shown());

  const struct {
    const char* name;
    QString text;
    bool shown;
    std::optional<int> width, height;
  } cases[] = {
      {"width and height only when all digits", "<msg><title>t</title><text>x</text><w>40px</w><h>-5</h></msg>", true,
       std::nullopt, std::nullopt},
      {"a width too large for a number", "<msg><title>t</title><text>x</text><w>99999999999</w></msg>", true,
       std::nullopt, std::nullopt},
      {"markup in the title is a title", "<msg><title><b>oi</b></title><text>x</text></msg>", true, std::nullopt,
       std::nullopt},
      {"parts outside <msg> do not count", "<title>t</title><text>x</text>", false, std::nullopt, std::nullopt},
      {"an empty title", "<msg><title> </title><text>x</text></msg>", false, std::nullopt, std::nullopt},
      {"markers in the wrong order", "<msg></title>t<title><text>x</text></msg>", false, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const MakerNotice notice = ReadAnnouncement(c.text).notice;
    EXPECT_EQ(notice.Shown(), c.shown) << c.name;
    EXPECT_EQ(notice.width, c.width) << c.name;
    EXPECT_EQ(notice.height, c.height) << c.name;
  }
  EXPECT_EQ(ReadAnnouncement("<msg><title><b>oi</b></title></msg>").notice.title, "<b>oi</b>");
}

TEST(Announcement, OnlyAnAllDigitsVersionAboveTheOneInUseIsDownloaded) {
  const struct {
    QString update;
    int inUse;
    std::optional<int> download;
  } cases[] = {
      {"2", 1, 2}, {"2", 2, std::nullopt}, {"1", 2, std::nullopt}, {"", 0, std::nullopt},
      {"abc", 0, std::nullopt}, {" 3", 0, std::nullopt}, {"-3", -5, std::nullopt}, {"99999999999", 0, std::nullopt},
      {"007", 6, 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NewerEngineVersion(c.update, c.inUse), c.download) << c.update.toStdString() << " over " << c.inUse;
}

}  // namespace
}  // namespace zumbio
