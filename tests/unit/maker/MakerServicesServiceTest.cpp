// The maker's-server services against the local chat service's maker port:
// the spam-list update on its raw socket, the announcement and the engine
// update, with the service's switches and faults.
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "base/TextFile.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/EngineDefinitions.h"
#include "datafiles/ProgramLists.h"
#include "maker/MakerServices.h"
#include "maker/SpamListUpdate.h"
#include "net/UserAgent.h"
#include "unit/entry/EntryService.h"

namespace zumbio {
namespace {

const QStringList kAllIncrements{"www.ganhefacil-agora.com.br", "promocao-celular.net", "www.emagreca-ja.com",
                                 "www.fotos-gratis-aqui.net"};

class MakerServicesService : public test::EntryService {
 protected:
  void SetUp() override {
    test::EntryService::SetUp();
    Folders::EnsureAll();
    Service().Control("POST", "/maker/clear");
  }
  void TearDown() override {
    Service().Control("POST", "/maker/clear");
    test::EntryService::TearDown();
  }
  static void Maker(const QByteArray& switches) {
    const QJsonObject answer = Service().Control("POST", "/maker?" + switches).object();
    ASSERT_FALSE(answer.contains("error")) << answer["error"].toString().toStdString();
  }
  static QJsonObject LastMakerRequest() {
    const QJsonArray requests = Service().Control("GET", "/maker").object()["requests"].toArray();
    return requests.isEmpty() ? QJsonObject() : requests.last().toObject();
  }
  // One spam-list update, its timer cut short; true when it ended in time.
  static bool RunSpamListUpdate(ProgramLists& lists, MakerServiceState& state) {
    SpamListUpdate update(lists, state);
    bool ended = false;
    QObject::connect(&update, &SpamListUpdate::ended, [&] { ended = true; });
    update.tAntiSpam.start(0);
    return test::WaitUntil([&] { return ended; });
  }
  // The spam-list answer as the service writes it for identifier 1, head and body.
  static QByteArray SpamAnswer() {
    const test::RawReply reply =
        test::RawExchange(Service().Port("maker"), "GET /antispam/antispam2.php?&id=1 HTTP/1.0\r\n\r\n");
    return reply.head + "\r\n\r\n" + reply.body;
  }

  test::ScopedHome home_;
  test::LogRecorder log_;
};

TEST_F(MakerServicesService, TheIncrementsJoinTheSpamListAndAreSavedAtOnce) {
  ProgramLists lists;
  lists.SetSpamWords({"promocao-celular"});
  MakerServiceState state{"abc", true, 0};
  ASSERT_TRUE(RunSpamListUpdate(lists, state));

  const QJsonObject request = LastMakerRequest();
  EXPECT_EQ(request["target"].toString(), "/antispam/antispam2.php?&id=0");
  EXPECT_EQ(request["headers"].toObject()["user-agent"].toString(), ApplicationUserAgent());
  EXPECT_EQ(request["headers"].toObject()["host"].toString(), "127.0.0.1");
  EXPECT_EQ(request["headers"].toObject()["accept-language"].toString(), "pt-BR");
  const QStringList added{"www.ganhefacil-agora.com.br", "www.emagreca-ja.com", "www.fotos-gratis-aqui.net"};
  EXPECT_EQ(lists.SpamWords(), QStringList{"promocao-celular"} + added);
  EXPECT_EQ(state.antiSpamVersion, "3");
  EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), lists.SpamWords()) << "saved at once";
  EXPECT_EQ(TXMLConfig().Read(Keys::Sala::AntiSpamVersao), "3");
  EXPECT_EQ(log_.lines, QStringList{"antispam|lista de spam atualizada: 3 palavra(s) nova(s)"});

  // Up to date: the newest identifier is asked for and nothing changes.
  ASSERT_TRUE(RunSpamListUpdate(lists, state));
  EXPECT_EQ(LastMakerRequest()["target"].toString(), "/antispam/antispam2.php?&id=3");
  EXPECT_EQ(lists.SpamWords().size(), 4);
  EXPECT_EQ(log_.lines.size(), 1);
}

TEST_F(MakerServicesService, WithTheSwitchOffNothingIsAsked) {
  // A service that closes an idle connection after a second.
  test::LocalChatService quick({"--bots", "none", "--request-timeout", "1000"});
  ASSERT_TRUE(quick.Start()) << quick.Error().toStdString();
  SetLocalService(quick.Host(), quick.Base());
  ProgramLists lists;
  MakerServiceState state{"7", false, 0};
  ASSERT_TRUE(RunSpamListUpdate(lists, state));
  EXPECT_TRUE(quick.Control("GET", "/maker").object()["requests"].toArray().isEmpty());
  EXPECT_TRUE(lists.SpamWords().isEmpty());
  EXPECT_EQ(state.antiSpamVersion, "7");
  EXPECT_FALSE(QFile::exists(ProgramLists::SpamFile()));
}

TEST_F(MakerServicesService, EachArrivalIsReadOnItsOwn) {
  const QByteArray answer = SpamAnswer();
  const int afterId = int(answer.indexOf("</id>") + 5);
  const int inBlock = int(answer.indexOf("ganhefacil"));
  ASSERT_GT(afterId, 5);
  const struct {
    const char* name;
    int cut;
    QStringList words;
    QString id;
  } cases[] = {
      {"cut inside the headers: all of it in the second arrival", 10, kAllIncrements, "3"},
      {"cut after the identifier: words without an identifier do not advance it", afterId, kAllIncrements, "1"},
      {"cut inside the block: neither piece holds a whole block", inBlock, {}, "1"},
  };
  for (const auto& c : cases) {
    Maker("spamsplit=" + QByteArray::number(c.cut));
    ProgramLists lists;
    MakerServiceState state{"1", true, 0};
    ASSERT_TRUE(RunSpamListUpdate(lists, state)) << c.name;
    EXPECT_EQ(lists.SpamWords(), c.words) << c.name;
    EXPECT_EQ(state.antiSpamVersion, c.id) << c.name;
  }
}

TEST_F(MakerServicesService, ARefusedConnectionOrAHugeAnswerChangesNothing) {
  const struct {
    const char* name;
    QByteArray switches;
    QStringList log;
  } cases[] = {
      {"refused", "refuse=1", {}},
      {"10 MB", "spamfill=10240", {"antispam|resposta do servidor da lista de spam maior que 64 KiB; ignorada"}},
  };
  for (const auto& c : cases) {
    test::ScopedHome home;
    Folders::EnsureAll();
    ASSERT_TRUE(WriteLines(ProgramLists::SpamFile(), {"guardada.com"}));
    Maker(c.switches);
    log_.lines.clear();
    ProgramLists lists;
    lists.Load();
    MakerServiceState state{"1", true, 0};
    ASSERT_TRUE(RunSpamListUpdate(lists, state)) << c.name;
    EXPECT_EQ(lists.SpamWords(), QStringList{"guardada.com"}) << c.name;
    EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), QStringList{"guardada.com"}) << c.name;
    EXPECT_EQ(state.antiSpamVersion, "1") << c.name;
    EXPECT_EQ(log_.lines, c.log) << c.name;
    Service().Control("POST", "/maker/clear");
  }
}

// The announcement and the engine update, as the frame's start-up timer runs them.
struct StartupOutcome {
  QStringList log;
  QList<MakerNotice> notices;
  int engineUpdates = 0;
  bool done = false;
};

StartupOutcome RunStartup(MakerServiceState& state) {
  ProgramLists lists;
  MakerServices services(lists, state);
  services.SpamList().tAntiSpam.stop();
  StartupOutcome outcome;
  test::LogRecorder log;
  QObject::connect(&services, &MakerServices::noticeArrived, [&](const MakerNotice& n) { outcome.notices << n; });
  QObject::connect(&services, &MakerServices::engineUpdated, [&] { ++outcome.engineUpdates; });
  QObject::connect(&services, &MakerServices::startupServicesDone, [&] { outcome.done = true; });
  services.RunStartupServices();
  test::WaitUntil([&] { return outcome.done; });
  outcome.log = log.lines;
  return outcome;
}

TEST_F(MakerServicesService, TheAnnouncementShowsItsNoticeAndLogsTheConnection) {
  Maker("title=%3Cb%3ENovidade%3C%2Fb%3E&text=Vers%C3%A3o+nova&link=https%3A%2F%2Fzumbio.net%2F&w=400&h=abc");
  MakerServiceState state;
  const StartupOutcome outcome = RunStartup(state);
  ASSERT_TRUE(outcome.done);
  ASSERT_EQ(outcome.notices.size(), 1);
  const MakerNotice& notice = outcome.notices[0];
  EXPECT_EQ(notice.title, "<b>Novidade</b>");
  EXPECT_EQ(notice.text, QString::fromUtf8("Versão nova"));
  EXPECT_EQ(notice.link, "https://zumbio.net/");
  EXPECT_EQ(notice.width, 400);
  EXPECT_EQ(notice.height, std::nullopt);
  EXPECT_EQ(outcome.log, QStringList{QString::fromUtf8("conexão|Ok")});
  EXPECT_EQ(outcome.engineUpdates, 0);
  EXPECT_EQ(LastMakerRequest()["target"].toString(), "/zumbio/avisos.php?versao=1.12");

  Maker("text=");
  EXPECT_TRUE(RunStartup(state).notices.isEmpty()) << "a notice without text shows nothing";
}

TEST_F(MakerServicesService, ANewerEngineFileReplacesTheOldOneOnlyWhenItLoads) {
  const QString done = QString::fromUtf8("há uma atualização disponível, mas não foi possível baixá-la");
  const struct {
    const char* name;
    QByteArray switches;
    int inUse;
    bool replaced;
    QStringList log;
  } cases[] = {
      {"newer: downloaded", "update=3&engine=changed", 2, true,
       {QString::fromUtf8("conexão|Ok"), QString::fromUtf8("update|atualização baixada com sucesso")}},
      {"the same version: nothing downloaded", "update=2&engine=changed", 2, false, {QString::fromUtf8("conexão|Ok")}},
      {"the download breaks off", "update=3&engine=changed&enginecut=1", 2, false,
       {QString::fromUtf8("conexão|Ok"), "erro|" + done}},
      {"the file does not load", "update=3&engine=broken", 2, false,
       {QString::fromUtf8("conexão|Ok"), "erro|" + done,
        QString::fromUtf8("erro|o arquivo recebido não é um arquivo de conexão (nenhuma chave da seção CONF); o atual "
                          "continua em uso")}},
  };
  for (const auto& c : cases) {
    test::ScopedHome home;
    Folders::EnsureAll();
    ASSERT_TRUE(InstallDefaultEngineFile());
    const QByteArray before = test::ReadBytes(EngineFilePath());
    TXMLConfig().Write(Keys::Sala::UpdateVersao, c.inUse);
    Maker(c.switches);
    MakerServiceState state{"1", true, c.inUse};
    const StartupOutcome outcome = RunStartup(state);
    ASSERT_TRUE(outcome.done) << c.name;
    EXPECT_EQ(outcome.log, c.log) << c.name;
    EXPECT_EQ(outcome.engineUpdates, c.replaced ? 1 : 0) << c.name;
    const QByteArray after = test::ReadBytes(EngineFilePath());
    if (c.replaced) {
      EXPECT_EQ(DecodeEngineFile(after, EngineFileKey()).UOLSTART, "<ul class=\"salas\"") << c.name;
      EXPECT_EQ(TXMLConfig().Read(Keys::Sala::UpdateVersao), 3) << c.name;
    } else {
      EXPECT_EQ(after, before) << c.name << ": the file in use is untouched";
      EXPECT_EQ(TXMLConfig().Read(Keys::Sala::UpdateVersao), c.inUse) << c.name;
    }
    EXPECT_FALSE(QFile::exists(EngineFilePath() + ".baixando")) << c.name;
    Service().Control("POST", "/maker/clear");
  }
}

TEST_F(MakerServicesService, WithoutTheMakersServerNothingIsShownOrDownloaded) {
  Maker("refuse=1&update=9&title=t&text=x");
  test::ScopedHome home;
  Folders::EnsureAll();
  MakerServiceState state;
  const StartupOutcome outcome = RunStartup(state);
  ASSERT_TRUE(outcome.done);
  EXPECT_TRUE(outcome.notices.isEmpty());
  EXPECT_EQ(outcome.engineUpdates, 0);
  EXPECT_EQ(outcome.log, QStringList{QString::fromUtf8(
                             "conexão|não foi possível consultar o servidor do Zumbio: sem avisos nem atualizações "
                             "nesta sessão")});
}

}  // namespace
}  // namespace zumbio
