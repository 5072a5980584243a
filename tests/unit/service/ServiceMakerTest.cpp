// The local chat service as the maker's server: the spam-list increments, the
// announcement, the engine files (read with the program's own decoder and
// room-list reader) and the switches and faults.
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "common/LocalChatService.h"
#include "datafiles/EngineDefinitions.h"
#include "entry/RoomList.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {
namespace {

// DecodeEngineFile and EngineFileProblem take this key to read the maker's engine file.
constexpr int kEngineKey = 2741;  // the program's default "Chave_Engine"

// Every test gets its own service object, started in SetUp, so maker switches set in one test
// never reach another.
class ServiceMakerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.Start()) << service_.Error().toStdString(); }
  // Maker posts the switches as a query string to the control /maker endpoint. A rejected switch
  // makes the returned object hold an "error" member.
  QJsonObject Maker(const QByteArray& switches) { return service_.Control("POST", "/maker?" + switches).object(); }
  RawReply Get(const QByteArray& target) { return RawGet(service_.Port("maker"), target); }
  // Fetches the UOL theme listing for a node id, converts it from ANSI and parses it with the
  // given engine definitions. Definitions that do not match the page yield no rows.
  RoomListing UolListing(int theme, const EngineDefinitions& engine) {
    return ParseUolRoomList(FromAnsi(RawGet(service_.Port("uol"), "/bytheme.html?nodeid=" + QByteArray::number(theme)).body),
                            engine);
  }
  LocalChatService service_{{"--bots", "none"}};
};

TEST_F(ServiceMakerTest, TheSpamListAnswersTheIncrementsAfterTheIdentifier) {
  const struct {
    QByteArray id;
    QByteArray newest;
    QByteArray block;
  } cases[] = {
      {"0", "3", "www.ganhefacil-agora.com.br\r\npromocao-celular.net\r\nwww.emagreca-ja.com\r\nwww.fotos-gratis-aqui.net\r\n"},
      {"2", "3", "www.emagreca-ja.com\r\nwww.fotos-gratis-aqui.net\r\n"},
      {"3", "3", ""},
      {"9", "9", ""},
      {"abc", "3", "www.ganhefacil-agora.com.br\r\npromocao-celular.net\r\nwww.emagreca-ja.com\r\nwww.fotos-gratis-aqui.net\r\n"},
  };
  // The id cases: with id 0 the block holds all four entries, and with id 2 only the last two. An
  // id at or past the newest gives an empty block; id 9 is echoed back as the newest. A
  // non-numeric id answers like 0.
  for (const auto& c : cases) {
    // The request keeps the "?&id=" shape, an empty first parameter before id.
    const RawReply reply = Get("/antispam/antispam2.php?&id=" + c.id);
    ASSERT_EQ(reply.status, 200) << c.id.constData();
    // The increment is framed as the newest id, then <inicio>, one CRLF-ended line per entry, then
    // <fim>.
    EXPECT_TRUE(reply.body.contains("<id>" + c.newest + "</id>\r\n<inicio>\r\n" + c.block + "<fim>")) << c.id.constData();
  }
}

TEST_F(ServiceMakerTest, TheAnnouncementCarriesTheVersionAndTheNoticeAsSet) {
  // Before any switch is set, the announcement is update 0 with no message.
  EXPECT_EQ(Get("/zumbio/avisos.php?versao=1.12").body, "<update>0</update>\r\n");
  // The notice text is percent-encoded UTF-8 holding markup. The service answers it in Latin-1
  // (0xe3 for the accented letter) with the markup left as sent.
  ASSERT_FALSE(Maker("update=4&title=Oi&text=Vers%C3%A3o+%3Cb%3Enova%3C%2Fb%3E&link=http%3A%2F%2Fx%2F&w=300").contains("error"));
  EXPECT_EQ(Get("/zumbio/avisos.php").body, "<update>4</update>\r\n<msg><title>Oi</title><text>Vers\xe3o <b>nova</b>"
                                            "</text><link>http://x/</link><w>300</w></msg>\r\n");
  const QJsonObject state = service_.Control("GET", "/maker").object();
  EXPECT_EQ(state["update"].toInt(), 4);
  // The control state logs each maker request; the newest is the announcement fetch just made.
  EXPECT_EQ(state["requests"].toArray().last().toObject()["target"].toString(), "/zumbio/avisos.php");
  service_.Control("POST", "/maker/clear");
  // /maker/clear resets the announcement to update 0.
  EXPECT_EQ(Get("/zumbio/avisos.php").body, "<update>0</update>\r\n");
  // An unknown engine value, a negative update and an unknown switch name are each rejected.
  EXPECT_TRUE(Maker("engine=other").contains("error"));
  EXPECT_TRUE(Maker("update=-1").contains("error"));
  EXPECT_TRUE(Maker("nada=1").contains("error"));
}

TEST_F(ServiceMakerTest, OnlyTheChangedEngineFileReadsTheChangedListingPages) {
  const EngineDefinitions standard = DecodeEngineFile(Get("/engine.zmb").body, kEngineKey);
  // The standard engine file must decode to the same definitions as parsing empty engine text.
  EXPECT_EQ(standard, ParseEngineText({})) << "the program's defaults";
  // An empty problem text means the file checks out.
  EXPECT_EQ(EngineFileProblem(Get("/engine.zmb").body, kEngineKey), "");
  const int theme = 310101, subscribers = 350101;
  ASSERT_FALSE(UolListing(theme, standard).rows.empty());
  ASSERT_FALSE(UolListing(subscribers, standard).rows.empty());
  // The rows read under the standard file are kept to compare with those read after the change.
  const std::vector<RoomRow> rows = UolListing(theme, standard).rows;
  const std::vector<RoomRow> subscriberRows = UolListing(subscribers, standard).rows;

  Maker("engine=changed");
  const QByteArray changedFile = Get("/engine.zmb").body;
  EXPECT_EQ(EngineFileProblem(changedFile, kEngineKey), "");
  const EngineDefinitions changed = DecodeEngineFile(changedFile, kEngineKey);
  // After the switch, the listing pages change. The standard definitions read no rows, while the
  // changed ones give back exactly the earlier rows, and the subscribers page still reads as a
  // subscribers theme.
  EXPECT_TRUE(UolListing(theme, standard).rows.empty());
  EXPECT_TRUE(UolListing(subscribers, standard).rows.empty());
  EXPECT_EQ(UolListing(theme, changed).rows, rows);
  EXPECT_EQ(UolListing(subscribers, changed).rows, subscriberRows);
  EXPECT_TRUE(UolListing(subscribers, changed).subscribersTheme);

  Maker("engine=broken");
  // The broken file must make EngineFileProblem report something.
  EXPECT_NE(EngineFileProblem(Get("/engine.zmb").body, kEngineKey), "");
}

TEST_F(ServiceMakerTest, FaultsSplitTheSpamListCutTheEngineFileAndRefuseConnections) {
  // With two split points, the spam-list answer is expected to reach the client in three separate
  // reads.
  Maker("spamsplit=20,60");
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", quint16(service_.Port("maker")));
  ASSERT_TRUE(socket.waitForConnected(20000));
  // HTTP/1.0 without keep-alive lets the service close after the answer, which ends the read loop.
  socket.write("GET /antispam/antispam2.php?&id=1 HTTP/1.0\r\n\r\n");
  QByteArray answer;
  int reads = 0;
  while (socket.waitForReadyRead(20000)) {
    answer += socket.readAll();
    ++reads;
  }
  EXPECT_EQ(reads, 3);
  // However it is split, the whole answer must still arrive.
  EXPECT_TRUE(answer.endsWith("<fim>\r\n</body></html>\r\n"));

  Maker("spamsplit=0&enginecut=1");
  const RawReply cut = Get("/engine.zmb");
  // With enginecut set, fewer body bytes arrive than Content-Length announces.
  EXPECT_LT(cut.body.size(), cut.Header("Content-Length").toInt());

  Maker("enginecut=0&spamfill=10240");
  // With spamfill set, the answer must exceed 10 << 20, that is 10485760 bytes.
  EXPECT_GT(Get("/antispam/antispam2.php?&id=1").body.size(), 10 << 20);

  // With refuse set, the maker port stops listening, so the connection is refused rather than
  // timing out.
  Maker("refuse=1");
  QTcpSocket refused;
  refused.connectToHost("127.0.0.1", quint16(service_.Port("maker")));
  EXPECT_FALSE(refused.waitForConnected(20000));
  EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);
  // Clearing the switches makes the maker port listen again.
  service_.Control("POST", "/maker/clear");
  EXPECT_EQ(Get("/zumbio/avisos.php").status, 200) << "listening again";
}

// Each --maker option sets one switch. A switch with no "=value" makes Start fail.
TEST(ServiceMakerOptions, TheCommandLineSetsTheSwitches) {
  LocalChatService service({"--bots", "none", "--maker", "update=5", "--maker", "title=Aviso"});
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  const QJsonObject state = service.Control("GET", "/maker").object();
  EXPECT_EQ(state["update"].toInt(), 5);
  EXPECT_EQ(state["notice"].toObject()["title"].toString(), "Aviso");
  LocalChatService bad({"--bots", "none", "--maker", "update"});
  EXPECT_FALSE(bad.Start());
}

}  // namespace
}  // namespace zumbio::test
