// The program started against the local chat service keeps itself current
// from the maker's server: after start-up its spam list has grown, the
// raised engine version is in place and the old queue files are gone; the
// settings keep both identifiers at the end.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/TextFile.h"
#include "common/ChildProcess.h"
#include "common/LocalChatService.h"
#include "common/LogAndFiles.h"
#include "datafiles/EngineDefinitions.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

constexpr int kEngineKey = 2741;  // the default "Chave_Engine"

TEST(MakerProcess, StartUpUpdatesTheSpamListAndTheEngineFileAndPrunesTheQueue) {
  test::LocalChatService service(
      {"--bots", "none", "--maker", "update=2", "--maker", "engine=changed", "--maker", "title=Aviso",
       "--maker", "text=Nova lista de salas"});
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  QTemporaryDir home;
  const QString queue = home.path() + "/conf/fila/";
  ASSERT_TRUE(QDir().mkpath(queue));
  for (int i = 0; i < 7; ++i) {
    const QString path = queue + QStringLiteral("Fila-55471%1.txt").arg(i);
    ASSERT_TRUE(test::WriteBytes(path, "asa_branca.mid\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600 * (i + 1)), QFileDevice::FileModificationTime));
  }

  QProcess zumbio;
  test::DieWithParent(zumbio);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ZUMBIO_HOME", home.path());
  env.insert("ZUMBIO_NO_SPLASH_PACING", "1");
  env.insert("ZUMBIO_LOG_STDERR", "1");
  env.insert("ZUMBIO_LOCAL_SERVICE", QString::fromLatin1(service.LocalServiceSwitch()));
  env.insert("ZUMBIO_CA_FILE", service.CaFile());
  zumbio.setProcessEnvironment(env);
  zumbio.start(qEnvironmentVariable("ZUMBIO_BIN_DIR", QCoreApplication::applicationDirPath()) + "/zumbio");
  ASSERT_TRUE(zumbio.waitForStarted(20000));
  QByteArray log;
  auto logged = [&](const QByteArray& line) {
    return test::WaitUntil([&] {
      log += zumbio.readAllStandardError();
      return log.contains(line);
    });
  };

  // Start-up's timers: the announcement and the engine file after 3 s, the
  // queue pruning after them, the spam list 6 s after the frame was made.
  EXPECT_TRUE(logged("[update] atualiza\xc3\xa7\xc3\xa3o baixada com sucesso")) << log.toStdString();
  EXPECT_TRUE(logged("[antispam] lista de spam atualizada: 4 palavra(s) nova(s)")) << log.toStdString();
  const QString conf = home.path() + "/conf/";
  EXPECT_TRUE(ReadLines(conf + "spam.txt")->contains("www.fotos-gratis-aqui.net"));
  EXPECT_EQ(DecodeEngineFile(test::ReadBytes(home.path() + "/dados/engine.zmb"), kEngineKey).UOLEND, "rodape-salas");
  EXPECT_TRUE(test::WaitUntil([&] { return QDir(queue).entryList(QDir::Files).size() == 5; }));
  EXPECT_EQ(QDir(queue).entryList(QDir::Files, QDir::Name),
            QStringList({"Fila-554710.txt", "Fila-554711.txt", "Fila-554712.txt", "Fila-554713.txt",
                         "Fila-554714.txt"}));

  ::kill(static_cast<pid_t>(zumbio.processId()), SIGTERM);
  ASSERT_TRUE(zumbio.waitForFinished(20000));
  const QByteArray settings = test::ReadBytes(conf + "zumbio_conf.xml");
  EXPECT_TRUE(settings.contains("AntiSpam_Versao=\"3\"")) << settings.constData();
  EXPECT_TRUE(settings.contains("Update_Versao=\"2\"")) << settings.constData();
  EXPECT_TRUE(ReadLines(conf + "spam.txt")->contains("www.fotos-gratis-aqui.net"));
}

}  // namespace
}  // namespace zumbio
