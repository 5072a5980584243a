// The program as a process: run modes, the single instance, termination.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include "common/ChildProcess.h"
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "common/FileModes.h"
#include "common/LocalChatService.h"
#include "common/LogAndFiles.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// Runs one child copy of the program under a QProcess, with its home, ready file and URL log under
// the folder given. Each object is meant for a single Start; the test reads its output, exit code
// and opened URLs afterwards.
class Zumbio {
 public:
  // home: where the test's files go; zumbioHome: ZUMBIO_HOME, home itself by default.
  explicit Zumbio(const QString& home, const QString& zumbioHome = {})
      : home_(home), zumbioHome_(zumbioHome.isEmpty() ? home : zumbioHome) {}
  // Kills a child that is still running, so a test that stops at a failed ASSERT does not leave it
  // behind. Locals die in reverse order, so in these tests this runs before the QTemporaryDir
  // holding the home is removed.
  ~Zumbio() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(20000);
    }
  }

  // modesApply: file modes bind the program even when the tests run as root;
  // logToStderr: the system log's lines on standard error too.
  void Start(const QStringList& args = {}, bool modesApply = false, bool logToStderr = false) {
    // Starts from the runner's own environment so the display and other settings carry over, then
    // overrides only the program's own variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUMBIO_HOME", zumbioHome_);
    if (logToStderr) env.insert("ZUMBIO_LOG_STDERR", "1");
    env.insert("ZUMBIO_NO_SPLASH_PACING", "1");
    // The program creates this file once its window is shown; WaitUntilShown and the "showed a
    // window" checks depend on it.
    env.insert("ZUMBIO_READY_FILE", ReadyFile());
    env.insert("ZUMBIO_OPEN_URL_LOG", UrlLog());
    // Removed first so a value inherited from the runner never leaks in; it is set again below
    // except for "/Site" and "/Forum" starts.
    env.remove("ZUMBIO_LOCAL_SERVICE");
    // Chat mode asks the maker's server for its notices and spam list a few
    // seconds after start: point the hosts at loopback ports nobody listens
    // on, so nothing leaves the machine. "/Site" and "/Forum" open the real
    // addresses (and only write them down).
    if (!args.contains("/Site") && !args.contains("/Forum"))
      env.insert("ZUMBIO_LOCAL_SERVICE", "127.0.0.1:" + QString::number(test::ClosedPort()));
    process_.setProcessEnvironment(env);
    test::DieWithParent(process_);
    // The program is built beside the test binary.
    const QString binDir = qEnvironmentVariable("ZUMBIO_BIN_DIR", QCoreApplication::applicationDirPath());
    // Plain start: the list is just the program's path. With modesApply, ModesApplyCommand gives a
    // longer command; its first element becomes the program and the rest go in front of the test's
    // args.
    QStringList command = modesApply ? test::ModesApplyCommand(binDir + "/zumbio") : QStringList{binDir + "/zumbio"};
    const QString program = command.takeFirst();
    process_.start(program, command + args);
    // A failed ASSERT in a void helper returns only from Start; the calling test goes on, and its
    // later waits then fail or time out.
    ASSERT_TRUE(process_.waitForStarted(20000)) << process_.errorString().toStdString();
  }

  // Finished by itself within the bound; exit code or -1.
  int Finish() {
    // Returns -1 both on timeout and on a crash or death by signal. A run that timed out is still
    // alive, and the destructor kills it.
    if (!process_.waitForFinished(20000)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

  bool WaitUntilShown() {
    // The wait also ends when the child exits, so a run that quits without a window fails at once
    // instead of after 20 s. The file is then checked again, because the poll may have ended on
    // the exit alone.
    return QTest::qWaitFor([this] { return QFile::exists(ReadyFile()) || process_.state() == QProcess::NotRunning; },
                           20000) &&
           QFile::exists(ReadyFile());
  }

  // Never 0: kill(0, ...) would signal the whole process group, test runner included.
  void Signal(int number) {
    // processId() is 0 when no child runs, so the guard also covers a start that failed.
    if (process_.processId() > 0) ::kill(static_cast<pid_t>(process_.processId()), number);
  }

  // Reading drains QProcess's buffers, so after Output() a call to Errors() sees only what arrived
  // since, and the reverse holds too.
  QByteArray Output() { return process_.readAllStandardOutput() + process_.readAllStandardError(); }
  QByteArray Errors() { return process_.readAllStandardError(); }
  QString ReadyFile() const { return home_ + "/ready"; }
  QString UrlLog() const { return home_ + "/urls"; }
  QStringList OpenedUrls() const {
    QFile file(UrlLog());
    // No log file means no URL was opened: an empty list.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

 private:
  QString home_;
  QString zumbioHome_;
  QProcess process_;
};

TEST(Process, ASecondChatStartEndsSilentlyWithExitZero) {
  QTemporaryDir home;
  Zumbio first(home.path());
  first.Start();
  ASSERT_TRUE(first.WaitUntilShown());
  // Three kinds of second start: no arguments, "/RADIO" (chat mode, see below) and plain words.
  // Each must give way to the running instance.
  for (const QStringList& args : {QStringList{}, QStringList{"/RADIO"}, QStringList{"sala", "x"}}) {
    // The ready file is shared by both runs, since they have the same home. Removing it first lets
    // its absence prove the second run showed nothing.
    QFile::remove(home.path() + "/ready");
    Zumbio second(home.path());
    second.Start(args);
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_EQ(second.Output(), QByteArray());
    EXPECT_FALSE(QFile::exists(home.path() + "/ready")) << "the second start showed a window";
  }
  first.Signal(SIGTERM);
  // Exit code 0 after SIGTERM means the program handled the signal and exited normally; death by
  // the signal would make Finish return -1.
  EXPECT_EQ(first.Finish(), 0);
}

TEST(Process, AStandalonePlayerStartsAloneAndAChatStartAfterItEndsSilently) {
  QTemporaryDir home;
  Zumbio player(home.path());
  // "/player" runs the standalone player. It holds the instance lock against chat starts but not
  // against other players.
  player.Start({"/player"});
  ASSERT_TRUE(player.WaitUntilShown());
  QFile::remove(home.path() + "/ready");
  Zumbio chat(home.path());
  chat.Start();
  EXPECT_EQ(chat.Finish(), 0);
  EXPECT_FALSE(QFile::exists(home.path() + "/ready")) << "the chat start showed a window";
  // A second standalone player always starts.
  Zumbio second(home.path());
  second.Start({"/player"});
  EXPECT_TRUE(second.WaitUntilShown());
  // Both players are ended the same way, and each must exit normally.
  for (Zumbio* z : {&player, &second}) {
    z->Signal(SIGTERM);
    EXPECT_EQ(z->Finish(), 0);
  }
}

TEST(Process, AFirstArgumentThatDiffersFromRadioOnlyInCaseStartsChatMode) {
  QTemporaryDir home;
  Zumbio zumbio(home.path());
  // Only an exact "/radio" starts radio mode. The ready file appearing here shows that the chat
  // window opened instead of the run giving way or ending.
  zumbio.Start({"/RADIO"});
  EXPECT_TRUE(zumbio.WaitUntilShown());
  zumbio.Signal(SIGTERM);
  EXPECT_EQ(zumbio.Finish(), 0);
}

// The top-level windows whose title matches, on this test's display.
QStringList WindowsNamed(const QString& pattern) {
  // Runs the window search tool with a title regex; each output line is one window id. On timeout
  // the list holds a message, so the comparison with an empty list below fails.
  QProcess search;
  search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), pattern});
  if (!search.waitForFinished(20000)) return {QStringLiteral("xdotool did not answer")};
  return QString::fromLocal8Bit(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(Process, RadioRunsTheRadioAsTheOnlyWindowAndChatModeGivesWayToIt) {
  test::LocalChatService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  QTemporaryDir home;
  Zumbio radio(home.path());
  // The service's switch is passed on the command line. Start also sets its own closed-port
  // service in the environment, so this checks that the switch is honoured.
  radio.Start({"/radio", "--local-service", QString::fromLatin1(service.LocalServiceSwitch())});
  ASSERT_TRUE(radio.WaitUntilShown()) << radio.Output().toStdString();
  // Exactly one visible window with the radio's title, polled because the window may map after the
  // ready file appears.
  EXPECT_TRUE(QTest::qWaitFor([] { return WindowsNamed(QStringLiteral("^Zumbio - R.+dio UOL$")).size() == 1; }, 20000));
  EXPECT_EQ(WindowsNamed(QStringLiteral("^Zumbio - 1")), QStringList()) << "no main frame";

  // The station file is written as a first start writes it, with the stations at the local service.
  const std::optional<QStringList> stations = ReadLines(home.path() + "/conf/radiouol.txt");
  // ReadLines gives no value when the file cannot be read; the ASSERT stops the test before the
  // dereferences below.
  ASSERT_TRUE(stations);
  EXPECT_EQ(stations->size(), 65);
  // The first station's address must use the local service's "web" port, not a remote host.
  EXPECT_TRUE(stations->first().startsWith(QStringLiteral("http://127.0.0.1:%1/popup/editorial/").arg(service.Port("web"))))
      << stations->first().toStdString();

  // The lock is taken in every run mode: chat mode gives way silently.
  QFile::remove(radio.ReadyFile());
  Zumbio chat(home.path());
  // Same home as the radio, so the same lock. A chat start must end with code 0, print nothing and
  // show no window.
  chat.Start();
  EXPECT_EQ(chat.Finish(), 0);
  EXPECT_EQ(chat.Output(), QByteArray());
  EXPECT_FALSE(QFile::exists(radio.ReadyFile()));

  radio.Signal(SIGTERM);
  EXPECT_EQ(radio.Finish(), 0);
}

TEST(Process, SiteAndForumOnlyOpenTheirPageAndEnd) {
  struct Case {
    QStringList args;
    QString url;
  };
  // In the third case only the switch names a service, because Start leaves ZUMBIO_LOCAL_SERVICE
  // unset for "/Site". The page is expected at port 18002 of that host, not at the 18000 passed.
  const Case cases[] = {
      {{"/Site", "x"}, "https://www.zumbio.net/"},
      {{"/Forum"}, "https://forum.zumbio.net/"},
      {{"--local-service", "127.0.0.1:18000", "/Site"}, "http://127.0.0.1:18002/"},
  };
  for (const Case& c : cases) {
    QTemporaryDir home;
    Zumbio zumbio(home.path());
    zumbio.Start(c.args);
    EXPECT_EQ(zumbio.Finish(), 0);
    // The program writes the address to the URL log; exactly one line is expected.
    EXPECT_EQ(zumbio.OpenedUrls(), QStringList{c.url});
    EXPECT_FALSE(QFile::exists(zumbio.ReadyFile()));
    // A settings file would only appear if a main frame had been made.
    EXPECT_FALSE(QFile::exists(home.path() + "/conf/zumbio_conf.xml")) << "no frame was created";
  }
}

TEST(Process, HelpVersionAndBadOptions) {
  QTemporaryDir home;
  Zumbio help(home.path());
  help.Start({"--help"});
  EXPECT_EQ(help.Finish(), 0);
  EXPECT_TRUE(help.Output().contains("--local-service HOST:PORT"));
  Zumbio bad(home.path());
  bad.Start({"--local-service", "nada"});
  // Exit code 2 for a malformed option value, with the expected form named on standard error.
  EXPECT_EQ(bad.Finish(), 2);
  EXPECT_TRUE(bad.Errors().contains("HOST:PORT"));
}

TEST(Process, TerminationSignalsSaveSettingsAndLists) {
  // A fresh home for each signal, so files saved by the SIGTERM run cannot satisfy the SIGINT
  // checks.
  for (int number : {SIGTERM, SIGINT}) {
    QTemporaryDir home;
    Zumbio zumbio(home.path());
    zumbio.Start();
    ASSERT_TRUE(zumbio.WaitUntilShown());
    zumbio.Signal(number);
    EXPECT_EQ(zumbio.Finish(), 0) << number;
    const QString conf = home.path() + "/conf/";
    // A missing or unreadable settings file gives an empty array, so every key check below fails
    // and names its key.
    const QByteArray settings = [&] {
      QFile file(conf + "zumbio_conf.xml");
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const char* key : {"Topo=", "Esquerda=", "Largura=", "Altura=", "Menu=", "StatusBar=", "Tarefas_Acima=",
                            "AntiSpam_Versao="})
      EXPECT_TRUE(settings.contains(key)) << key << " missing after signal " << number;
    for (const char* list : {"spam.txt", "lista_amigos.txt", "lista_negra.txt"})
      EXPECT_TRUE(QFile::exists(conf + list)) << list;
  }
}

// With one list blocked at shutdown, only that list is reported. The friends list is still written
// back from what was loaded at start, and the spam list is still written.
TEST(Process, AListThatCannotBeSavedIsReportedAndTheOthersAreSaved) {
  QTemporaryDir home;
  const QString conf = home.path() + "/conf/";
  ASSERT_TRUE(QDir().mkpath(conf));
  ASSERT_TRUE(WriteLines(conf + "lista_amigos.txt", {"ana"}));
  Zumbio zumbio(home.path());
  zumbio.Start();
  ASSERT_TRUE(zumbio.WaitUntilShown());
  QDir().mkpath(conf + "lista_negra.txt");  // a folder comes to stand where the file goes
  // Removing the file while the program runs shows that "ana" comes back from the program's
  // memory, not from an untouched file.
  QFile::remove(conf + "lista_amigos.txt");
  zumbio.Signal(SIGTERM);
  EXPECT_EQ(zumbio.Finish(), 0);
  EXPECT_TRUE(zumbio.Errors().contains("lista_negra.txt"));
  EXPECT_EQ(ReadLines(conf + "lista_amigos.txt"), QStringList{"ana"});
  EXPECT_TRUE(QFile::exists(conf + "spam.txt"));
}

TEST(Process, FilesThatCannotBeReadAreNeverWrittenOver) {
  QTemporaryDir home;
  const QString conf = home.path() + "/conf/";
  // The \xe3 byte makes this invalid UTF-8, so the program cannot read the file as settings.
  const QByteArray settings = "<Configuracao><Conector Nick=\"Jo\xe3o\"/></Configuracao>";  // not UTF-8
  ASSERT_TRUE(QDir().mkpath(conf));
  ASSERT_TRUE(test::WriteBytes(conf + "zumbio_conf.xml", settings));
  ASSERT_TRUE(WriteLines(conf + "lista_amigos.txt", {"ana", "bia"}));
  ASSERT_TRUE(test::MakeUnreadable(conf + "lista_amigos.txt"));
  Zumbio zumbio(home.path());
  // modesApply keeps the unreadable file unreadable even under root; logToStderr puts the reported
  // errors where Errors() can read them.
  zumbio.Start({}, true, true);
  ASSERT_TRUE(zumbio.WaitUntilShown());
  zumbio.Signal(SIGTERM);
  EXPECT_EQ(zumbio.Finish(), 0);
  const QByteArray errors = zumbio.Errors();
  // Read access is restored before ReadLines below, and before QTemporaryDir tries to remove the
  // file.
  QFile::setPermissions(conf + "lista_amigos.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(test::ReadBytes(conf + "zumbio_conf.xml"), settings);
  // The unreadable settings are copied aside under ".corrupt", and the original is left byte for
  // byte.
  EXPECT_EQ(test::ReadBytes(conf + "zumbio_conf.xml.corrupt"), settings);
  EXPECT_EQ(ReadLines(conf + "lista_amigos.txt"), (QStringList{"ana", "bia"}));
  // Each failure is reported once, not again when saving at shutdown.
  EXPECT_EQ(errors.count("não foi possível ler o arquivo de configurações"), 1) << errors.constData();
  EXPECT_EQ(errors.count("não foi possível ler a lista de amigos"), 1) << errors.constData();
}

TEST(Process, AHomeThatTakesNoWritesIsSaidOnce) {
  QTemporaryDir home;
  const QString readOnly = home.path() + "/somente-leitura";
  ASSERT_TRUE(QDir().mkpath(readOnly));
  ASSERT_TRUE(test::MakeReadOnlyFolder(readOnly));
  // Only ZUMBIO_HOME is read-only; the ready file and URL log stay in the writable home, so the
  // harness still works.
  Zumbio zumbio(home.path(), readOnly);
  zumbio.Start({}, true, true);
  ASSERT_TRUE(zumbio.WaitUntilShown());
  zumbio.Signal(SIGTERM);
  EXPECT_EQ(zumbio.Finish(), 0);
  const QByteArray errors = zumbio.Errors();
  // Write and search rights are restored so the temporary folder can be removed.
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(errors.count("não permitem gravação"), 1) << errors.constData();
  // A home that refuses writes is reported once, and none of the save or create failures follow
  // it.
  for (const char* line : {"não foi possível salvar", "não foi possível criar", "não foi possível gravar", "reinicie"})
    EXPECT_FALSE(errors.contains(line)) << line << "\n" << errors.constData();
}

TEST(Process, TemporariesLeftByAKilledSaveAreRemovedAtStart) {
  QTemporaryDir home;
  const QString conf = home.path() + "/conf/";
  ASSERT_TRUE(QDir().mkpath(conf));
  // A 64 KiB file with a random-looking suffix after the settings name, like a temporary left by
  // an interrupted save.
  ASSERT_TRUE(test::WriteBytes(conf + "zumbio_conf.xml.KlMnOp", QByteArray(64 * 1024, '<')));
  ASSERT_TRUE(test::WriteBytes(conf + "zumbio_conf.xml.backup", "<Configuracao/>"));
  Zumbio zumbio(home.path());
  zumbio.Start();
  ASSERT_TRUE(zumbio.WaitUntilShown());
  // By the time the window shows, the temporary is gone; the ".backup" file must survive, so not
  // every file with that prefix is removed.
  EXPECT_FALSE(QFile::exists(conf + "zumbio_conf.xml.KlMnOp"));
  EXPECT_TRUE(QFile::exists(conf + "zumbio_conf.xml.backup"));
}

}  // namespace
}  // namespace zumbio
