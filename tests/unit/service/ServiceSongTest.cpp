// The songs the bots paste and the lyrics site's page, as the player reads them.
#include <QFile>
#include <gtest/gtest.h>

#include "common/LocalChatService.h"

namespace zumbio::test {
namespace {

// One service started once serves every test in the suite and is deleted after the last.
class ServiceSongTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_ = new LocalChatService();
    ASSERT_TRUE(service_->Start()) << service_->Error().toStdString();
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  static int Web() { return service_->Port("web"); }
  static LocalChatService* service_;
};
LocalChatService* ServiceSongTest::service_ = nullptr;

TEST_F(ServiceSongTest, EveryBotSongIsTheScriptsMidiFile) {
  for (const char* song : {"garota_de_ipanema", "asa_branca", "aquarela", "tempo_perdido", "evidencias"}) {
    SCOPED_TRACE(song);
    const RawReply reply = RawGet(Web(), QByteArray("/midi/") + song + ".mid");
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Header("Content-Type"), "audio/midi");
    // Each served song must match, byte for byte, the MIDI file shipped under service/data/midi in
    // the source tree.
    QFile shipped(QStringLiteral(ZUMBIO_SOURCE_DIR "/service/data/midi/") + QString::fromLatin1(song) + ".mid");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(reply.body, shipped.readAll());
    EXPECT_TRUE(reply.body.startsWith("MThd"));
  }
}

TEST_F(ServiceSongTest, BrokenLinksAnswerWhatBrokenLinksAnswer) {
  struct Case {
    const char* path;
    int status;
    const char* type;
  };
  // A missing song gives 404 HTML. pagina.mid is an HTML page with 200, and lixo.mid is 200
  // audio/midi that is not MIDI. The escaped path climbing out of the folder and the wrong
  // extension give 404. No case starts with MThd.
  for (const Case& c : {Case{"/midi/nao_existe.mid", 404, "text/html"}, Case{"/midi/pagina.mid", 200, "text/html"},
                        Case{"/midi/lixo.mid", 200, "audio/midi"}, Case{"/midi/..%2Fsongs.qrc", 404, "text/html"},
                        Case{"/midi/aquarela.wav", 404, "text/html"}}) {
    SCOPED_TRACE(c.path);
    const RawReply reply = RawGet(Web(), c.path);
    EXPECT_EQ(reply.status, c.status);
    // startsWith allows a charset parameter after the type.
    EXPECT_TRUE(reply.Header("Content-Type").startsWith(c.type));
    EXPECT_FALSE(reply.body.startsWith("MThd"));
  }
}

TEST_F(ServiceSongTest, LyricsPageNamesTheSongAndCarriesABanner) {
  const RawReply reply =
      RawGet(Web(), "/winamp.php?player=winamp&plugin_version=1.2&player_version=5.601&a=x.mp3&t=Aquarela"
                    "&musica=Aquarela&artista=Ana%20%3Cb%3E&segundos=4");
  ASSERT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.body.contains("<h1 id=\"musica\">Aquarela</h1>"));
  // The artist query holds "<b>", which must come back escaped.
  EXPECT_TRUE(reply.body.contains("Ana &lt;b&gt;"));  // the query never becomes markup
  EXPECT_TRUE(reply.body.contains("id=\"banner\""));
}

}  // namespace
}  // namespace zumbio::test
