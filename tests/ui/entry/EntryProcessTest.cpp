// "zumbio --entrar SERVICE:NODEID [--nick NICK]" as processes: the first
// start enters once its connector exists; a later start hands its entry to
// the running program; a plain later start stays silent.
#include <QCoreApplication>
#include <QProcess>
#include "common/ChildProcess.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/LocalChatService.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// Starts the zumbio binary with the given home and arguments, pointed at the local service and its
// CA file, logging to stderr with no splash pacing; the owner deletes the process.
QProcess* StartZumbio(const QString& home, const test::LocalChatService& service, const QStringList& args,
                      QObject* owner) {
  auto* process = new QProcess(owner);
  // The child is tied to the test process, so it does not outlive it.
  test::DieWithParent(*process);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ZUMBIO_HOME", home);
  env.insert("ZUMBIO_NO_SPLASH_PACING", "1");
  env.insert("ZUMBIO_LOG_STDERR", "1");
  env.insert("ZUMBIO_LOCAL_SERVICE", QString::fromLatin1(service.LocalServiceSwitch()));
  env.insert("ZUMBIO_CA_FILE", service.CaFile());
  process->setProcessEnvironment(env);
  // The binary's folder comes from ZUMBIO_BIN_DIR, or else the test executable's own folder.
  const QString binDir = qEnvironmentVariable("ZUMBIO_BIN_DIR", QCoreApplication::applicationDirPath());
  process->start(binDir + "/zumbio", args);
  return process;
}

TEST(EntryProcess, TheCommandLineEntersAndALaterStartHandsItsEntryOver) {
  test::LocalChatService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  QTemporaryDir home;
  QObject owner;
  QProcess* first = StartZumbio(home.path(), service, {"--entrar", "UOL:554710", "--nick", "ana"}, &owner);
  QByteArray log;
  // Collects the first process's stderr across calls and counts how often a line has appeared, so
  // a later call can wait for a second occurrence.
  auto logged = [&](const QByteArray& line, int times = 1) {
    return test::WaitUntil([&] {
      log += first->readAllStandardError();
      return log.count(line) >= times;
    });
  };
  ASSERT_TRUE(logged("[conector] logado. abrindo antispam...")) << log.toStdString();

  // A plain start on the same home exits with code 0.
  QProcess* plain = StartZumbio(home.path(), service, {}, &owner);
  ASSERT_TRUE(plain->waitForFinished(20000));
  EXPECT_EQ(plain->exitCode(), 0);
  QProcess* second = StartZumbio(home.path(), service, {"--entrar", "BOL:354710", "--nick", "bia"}, &owner);
  ASSERT_TRUE(second->waitForFinished(20000));
  EXPECT_EQ(second->exitCode(), 0);
  // The second start hands its entry to the first process, exits with code 0 and prints nothing.
  EXPECT_TRUE(second->readAll().isEmpty());
  // The handed-over entry reaches the security check in the first process, so the line now appears
  // twice.
  ASSERT_TRUE(logged("[conector] logado. abrindo antispam...", 2)) << log.toStdString();
  EXPECT_EQ(log.count("pedido de outra inst"), 1);
  // The handed-over arguments appear in lower case.
  EXPECT_TRUE(log.contains("--entrar bol:354710 --nick bia")) << log.toStdString();  // the log lower-cases
  first->kill();
  first->waitForFinished(20000);
}

}  // namespace
}  // namespace zumbio
