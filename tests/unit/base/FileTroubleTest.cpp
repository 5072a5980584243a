// The user's files and folders failing the program: folders that take no
// writes are said once, a save that fails is said once, and the temporaries
// of saves killed half-way are cleared at start.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "base/TextFile.h"
#include "common/FileModes.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/EngineDefinitions.h"
#include "datafiles/ProgramLists.h"

namespace zumbio {
namespace {

TEST(FileTrouble, AFolderThatTakesNoWritesIsSaidOnceForEverySaveIntoIt) {
  test::ScopedHome home;
  Folders::EnsureAll();
  ASSERT_TRUE(test::MakeReadOnlyFolder(Folders::Config()));
  ASSERT_TRUE(test::MakeReadOnlyFolder(Folders::UserData()));
  test::LogCapture log;
  {
    test::ModesApply modes;
    ReportUnwritableFolders();
    ReportUnwritableFolders();  // the start-up's folder check asks again
    { TXMLConfig cfg; cfg.Write(Keys::Conector::Nick, "ana"); }
    { TXMLConfig cfg; cfg.Write(Keys::Conector::Nick, "bia"); }
    ProgramLists lists;
    lists.SetFriends({"ana"});
    EXPECT_EQ(lists.Save().size(), 3);
    // The connection file cannot be made: its built-in copy is read, and no
    // line advises a restart that could not help.
    EXPECT_FALSE(InstallDefaultEngineFile());
    EngineDefinitions definitions;
    EXPECT_TRUE(LoadEngineDefinitions(definitions));
    EXPECT_EQ(definitions, ParseEngineText(DefaultEngineText()));
    // The run goes on with what it could not save.
    EXPECT_EQ(TXMLConfig().Read(Keys::Conector::Nick), "bia");
  }
  ASSERT_EQ(log.lines.size(), 1) << log.lines.join('\n').toStdString();
  EXPECT_EQ(log.lines[0], "erro|as pastas " + QDir::cleanPath(Folders::Config()) + "/, " +
                              QDir::cleanPath(Folders::UserData()) +
                              "/ não permitem gravação: nesta sessão o zumbio não consegue salvar nada nelas");
  QFile::setPermissions(Folders::Config(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QFile::setPermissions(Folders::UserData(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileTrouble, AFolderFoundReadOnlyOnASaveIsSaidInsteadOfTheSave) {
  test::ScopedHome home;
  Folders::EnsureAll();
  ASSERT_TRUE(test::MakeReadOnlyFolder(Folders::Config()));
  test::LogCapture log;
  {
    test::ModesApply modes;
    for (int i = 0; i < 2; ++i) {
      TXMLConfig cfg;
      cfg.Write(Keys::Conector::Nick, QString::number(i));
    }
  }
  EXPECT_EQ(log.lines, QStringList{"erro|a pasta " + QDir::cleanPath(Folders::Config()) +
                                   "/ não permite gravação: nesta sessão o zumbio não consegue salvar nada nela"});
  QFile::setPermissions(Folders::Config(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileTrouble, AFileThatFailsToSaveIsSaidOnceUntilItIsSavedAgain) {
  test::ScopedHome home;
  Folders::EnsureAll();
  const QString path = Folders::Config() + "lista_negra.txt";
  ASSERT_TRUE(QDir().mkpath(path));  // a folder stands where the file goes
  test::LogCapture log;
  const QString line = "não foi possível salvar " + path;
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(WriteLines(path, {"zed"}));
    ReportSaveFailure(path, line);
  }
  EXPECT_EQ(log.lines, QStringList{"erro|" + line});
  ASSERT_TRUE(QDir().rmdir(path));
  EXPECT_TRUE(WriteLines(path, {"zed"}));
  ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path));
  EXPECT_FALSE(WriteLines(path, {"zed"}));
  ReportSaveFailure(path, line);
  EXPECT_EQ(log.lines.size(), 2);
}

TEST(FileTrouble, StaleTemporariesOfTheProgramsOwnFilesGoAtStart) {
  test::ScopedHome home;
  Folders::EnsureAll();
  const QString conf = Folders::Config();
  const QStringList stale = {
      conf + "zumbio_conf.xml.ZccQVW", conf + "lista_amigos.txt.xGBegJ", conf + "corretor.zmb.PxjFuT",
      Folders::Queue() + "Fila-554710.txt.EUHjDH", Folders::Log() + "12.01.26_10.00.00_Sala 1.html.BPRNtp",
      Folders::UserData() + "engine.zmb.DDBmqy",
  };
  const QStringList kept = {
      conf + "zumbio_conf.xml",          conf + "zumbio_conf.xml.backup",  // a word somebody chose
      conf + "zumbio_conf.xml.corrupt",  conf + "zumbio_conf.xml.AbCdE",   // five letters
      conf + "zumbio_conf.xml.AbCd3f",   conf + "notas.txt.ZccQVW",        // not one of the program's files
      Folders::Log() + "notas.html.ZccQVW", Folders::UserData() + "outro.zmb.DDBmqy",
      Folders::Image() + "zumbio_conf.xml.ZccQVW",                        // not that file's folder
  };
  for (const QString& path : stale + kept) ASSERT_TRUE(test::WriteBytes(path, QByteArray(4096, 'x'))) << path.toStdString();
  const QString elsewhere = home.Path() + "zumbio_conf.xml.ZccQVW";
  ASSERT_TRUE(test::WriteBytes(elsewhere, "x"));
  EXPECT_EQ(RemoveStaleTemporaries(), stale.size());
  for (const QString& path : stale) EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
  for (const QString& path : kept + QStringList{elsewhere}) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

}  // namespace
}  // namespace zumbio
