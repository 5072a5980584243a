/*
 * Checks TXMLConfig against a file in a temporary folder. Missing keys read their defaults without
 * creating the file, and each section is saved as one element whose keys are attributes, under a
 * Configuracao root. A file that cannot be read or parsed leaves the run on defaults, is never
 * overwritten, and when unparseable is copied aside as .corrupt. Each test gets a fresh
 * QTemporaryDir from the fixture, which is removed with it.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "common/FileModes.h"

using namespace zumbio;

class TXMLConfigTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Declared after dir, so dir.path() is valid when this member is initialised.
  QString file = dir.path() + "/zumbio_conf.xml";
  QByteArray Contents() {
    QFile f(file);
    // Returns the saved bytes, or an empty array when the file cannot be opened, for example
    // because it was never written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(TXMLConfigTest, MissingSectionReadsDefaultAndIsNotCreated) {
  {
    TXMLConfig cfg(file);
    EXPECT_EQ(cfg.ReadString("Geral", "X", "d"), "d");
    EXPECT_EQ(cfg.ReadInteger("Geral", "Y", 7), 7);
    EXPECT_FALSE(cfg.Modified());
  }
  // Nothing was written, so the file was not created.
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TXMLConfigTest, FileHasTheRootSectionAttributeShape) {
  {
    TXMLConfig cfg(file);
    // The writes reach the file when cfg goes out of scope at the end of the block.
    cfg.WriteInteger("Geral", "Topo", 20);
    cfg.WriteString("Sala", "AntiSpam_Versao", "1");
  }
  const QString xml = QString::fromUtf8(Contents());
  EXPECT_TRUE(xml.startsWith("<Configuracao>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains(R"(<Geral Topo="20"/>)")) << xml.toStdString();
  EXPECT_TRUE(xml.contains(R"(<Sala AntiSpam_Versao="1"/>)")) << xml.toStdString();
}

TEST_F(TXMLConfigTest, WritingTheSameValueOrAnEmptyTextToAMissingKeyChangesNothing) {
  { TXMLConfig cfg(file); cfg.WriteString("Geral", "A", "x"); }
  const QByteArray before = Contents();
  TXMLConfig cfg(file);
  // Writing the stored value again, or an empty text to a key that does not exist, leaves both the
  // modified flag and the file's bytes as they were.
  cfg.WriteString("Geral", "A", "x");
  cfg.WriteString("Geral", "Empty", "");
  EXPECT_FALSE(cfg.Modified());
  EXPECT_EQ(Contents(), before);
}

TEST_F(TXMLConfigTest, ReadBoolLooksAtTheLowByteOnly) {
  TXMLConfig cfg(file);
  const struct { const char* stored; bool expected; } cases[] = {
      {"0", false}, {"1", true}, {"2", true}, {"256", false}, {"257", true}};
  for (const auto& c : cases) {
    cfg.WriteString("Geral", "B", c.stored);
    // The default passed is the opposite of the expected value, so a fallback to the default
    // cannot pass by accident.
    EXPECT_EQ(cfg.ReadBool("Geral", "B", !c.expected), c.expected) << c.stored;
  }
}

TEST_F(TXMLConfigTest, NonIntegerTextReadsAsTheDefault) {
  TXMLConfig cfg(file);
  cfg.WriteString("Geral", "N", "abc");
  EXPECT_EQ(cfg.ReadInteger("Geral", "N", 42), 42);
  // "abc" is not an integer, so ReadBool also returns its default.
  EXPECT_TRUE(cfg.ReadBool("Geral", "N", true));
}

TEST_F(TXMLConfigTest, AccentedSectionNamesSurviveASaveAndLoad) {
  { TXMLConfig cfg(file); cfg.WriteInteger(QString::fromUtf8("Histórico"), "Salas_Count", 3); }
  TXMLConfig cfg(file);
  EXPECT_EQ(cfg.ReadInteger(QString::fromUtf8("Histórico"), "Salas_Count", 10), 3);
}

TEST_F(TXMLConfigTest, AFileThatCannotBeReadRunsOnDefaultsAndIsNeverWrittenOver) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool unreadable;  // mode 000, else the bytes cannot be parsed
  };
  const Case cases[] = {
      {"cut short", "<Configuracao><Geral Topo=", false},
      {"not UTF-8", "<Configuracao><Conector Nick=\"Jo\xe3o\"/></Configuracao>", false},
      {"another root", "<Config><Geral Topo=\"7\"/></Config>", false},
      {"unreadable", "<Configuracao><Geral Topo=\"7\"/></Configuracao>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.path() + "/" + c.what + ".xml";
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    if (c.unreadable) {
      ASSERT_TRUE(test::MakeUnreadable(path));
    }
    QStringList logged;
    // The observer records tag:text for every log line during this case, and it is removed once
    // the case ends.
    const int id = AddLogObserver([&](const QString& tag, const QString& text) { logged << tag + ":" + text; });
    {
      test::ModesApply modes;
      {
        TXMLConfig cfg(path);
        EXPECT_EQ(cfg.ReadInteger("Geral", "Topo", 20), 20);
        cfg.WriteInteger("Geral", "Topo", 5);
        // Flush reports success even though the original file is kept untouched.
        EXPECT_TRUE(cfg.Flush());
      }
      // The rest of the run reads what it wrote; the file is read once.
      TXMLConfig again(path);
      EXPECT_EQ(again.ReadInteger("Geral", "Topo", 20), 5);
    }
    RemoveLogObserver(id);
    // Restores read and write permission so the file can be read back below and the temporary
    // folder can be removed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The original bytes are still in the file after the writes and the flush.
    EXPECT_EQ(f.readAll(), c.bytes);
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith("erro:não foi possível ler o arquivo de configurações " + path)) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains("valores padrão"));
    // An unparseable file is also kept beside, as it was.
    QFile copy(path + ".corrupt");
    // Only a file whose bytes could not be parsed gets a copy. A file that could not be read at
    // all has no bytes to copy.
    EXPECT_EQ(copy.exists(), !c.unreadable);
    if (!c.unreadable) {
      ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
      EXPECT_EQ(copy.readAll(), c.bytes);
      EXPECT_TRUE(logged[0].contains(QFileInfo(copy).fileName()));
    }
  }
}

TEST_F(TXMLConfigTest, AnOlderCorruptCopyIsNotReplaced) {
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Configuracao>novo");
    QFile old(file + ".corrupt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<Configuracao>antigo");
  }
  { TXMLConfig cfg(file); }
  // The older copy is left as it was, and the new copy takes the next free name, .corrupt.2.
  QFile old(file + ".corrupt"), fresh(file + ".corrupt.2");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "<Configuracao>antigo");
  EXPECT_EQ(fresh.readAll(), "<Configuracao>novo");
}

TEST_F(TXMLConfigTest, TypedKeysUseTheirDefaults) {
  TXMLConfig cfg(file);
  // Typed keys carry their own defaults, so no default is passed here.
  EXPECT_EQ(cfg.Read(Keys::Conector::NodeID), "554710");
  EXPECT_EQ(cfg.Read(Keys::Sala::MsgAoIgnoradoTextRoom), QString::fromUtf8("Você passa a ser ignorado por Flood."));
  cfg.Write(Keys::Geral::Systray, true);
  EXPECT_TRUE(cfg.Read(Keys::Geral::Systray));
}

TEST_F(TXMLConfigTest, DeletedKeyIsGoneFromTheFileAndReadsItsDefault) {
  {
    TXMLConfig cfg(file);
    cfg.WriteString("Login", "Senha", "x");
    cfg.WriteString("Login", "Usuario", "ana");
  }
  {
    TXMLConfig cfg(file);
    cfg.Delete(Keys::Login::Senha);
    // Deleting a key that is absent, or a key in a section that is absent, does nothing.
    cfg.DeleteKey("Login", "Ausente");
    cfg.DeleteKey("Nenhuma", "Senha");
  }
  EXPECT_FALSE(Contents().contains("Senha"));
  EXPECT_TRUE(Contents().contains("Usuario=\"ana\""));
  TXMLConfig cfg(file);
  // A deleted key reads its default, which is empty for the password.
  EXPECT_EQ(cfg.Read(Keys::Login::Senha), "");
  cfg.DeleteKey("Login", "Senha");
  // Deleting a key that is already gone does not mark the config modified.
  EXPECT_FALSE(cfg.Modified());
}
