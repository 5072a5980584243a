/*
 * Tests a settings store kept as an XML file: a Configuracao root with one element per section and
 * one attribute per key. Each test uses a fresh temporary folder. Closing a block destroys the
 * TXMLConfig in it, and the file is checked once that object is gone. Modified tells whether
 * anything would be saved. Tests also cover the typed keys, deleting keys and what happens to a
 * broken file.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/LogLine.h"
#include "shell/TXMLConfig.h"

using namespace zumbio;

// The temporary folder is removed with the fixture. The file inside is not created until a config
// writes something.
class TXMLConfigTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString file = dir.path() + "/zumbio_conf.xml";
  QByteArray Contents() {
    QFile f(file);
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(TXMLConfigTest, MissingSectionReadsDefaultAndIsNotCreated) {
  {
    TXMLConfig cfg(file);
    EXPECT_EQ(cfg.ReadString("Geral", "X", "d"), "d");
    EXPECT_EQ(cfg.ReadInteger("Geral", "Y", 7), 7);
    // Reading missing keys returns their defaults and does not mark the store modified, so no file
    // is created.
    EXPECT_FALSE(cfg.Modified());
  }
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TXMLConfigTest, FileHasTheRootSectionAttributeShape) {
  {
    TXMLConfig cfg(file);
    cfg.WriteInteger("Geral", "Topo", 20);
    cfg.WriteString("Sala", "AntiSpam_Versao", "1");
  }
  const QString xml = QString::fromUtf8(Contents());
  EXPECT_TRUE(xml.startsWith("<Configuracao>")) << xml.toStdString();
  // Each section becomes an empty element holding its keys as attributes.
  EXPECT_TRUE(xml.contains(R"(<Geral Topo="20"/>)")) << xml.toStdString();
  EXPECT_TRUE(xml.contains(R"(<Sala AntiSpam_Versao="1"/>)")) << xml.toStdString();
}

TEST_F(TXMLConfigTest, WritingTheSameValueOrAnEmptyTextToAMissingKeyChangesNothing) {
  { TXMLConfig cfg(file); cfg.WriteString("Geral", "A", "x"); }
  const QByteArray before = Contents();
  TXMLConfig cfg(file);
  cfg.WriteString("Geral", "A", "x");
  cfg.WriteString("Geral", "Empty", "");
  // Writing the value already stored, or an empty text to a key that does not exist, leaves the
  // store unmodified and the file unchanged byte for byte.
  EXPECT_FALSE(cfg.Modified());
  EXPECT_EQ(Contents(), before);
}

TEST_F(TXMLConfigTest, ReadBoolLooksAtTheLowByteOnly) {
  TXMLConfig cfg(file);
  const struct { const char* stored; bool expected; } cases[] = {
      {"0", false}, {"1", true}, {"2", true}, {"256", false}, {"257", true}};
  for (const auto& c : cases) {
    cfg.WriteString("Geral", "B", c.stored);
    // The default is the opposite of the expected value, so falling back to the default would fail
    // the check.
    EXPECT_EQ(cfg.ReadBool("Geral", "B", !c.expected), c.expected) << c.stored;
  }
}

TEST_F(TXMLConfigTest, NonIntegerTextReadsAsTheDefault) {
  TXMLConfig cfg(file);
  cfg.WriteString("Geral", "N", "abc");
  // Text that is not an integer makes ReadInteger give its default 42, and ReadBool its default
  // true.
  EXPECT_EQ(cfg.ReadInteger("Geral", "N", 42), 42);
  EXPECT_TRUE(cfg.ReadBool("Geral", "N", true));
}

TEST_F(TXMLConfigTest, AccentedSectionNamesSurviveASaveAndLoad) {
  { TXMLConfig cfg(file); cfg.WriteInteger(QString::fromUtf8("Histórico"), "Salas_Count", 3); }
  TXMLConfig cfg(file);
  EXPECT_EQ(cfg.ReadInteger(QString::fromUtf8("Histórico"), "Salas_Count", 10), 3);
}

TEST_F(TXMLConfigTest, BrokenFileIsKeptAsideAndDefaultsApply) {
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Configuracao><Geral Topo=");
  }
  QStringList logged;
  // The observer captures logged by reference, so it is removed before the check and before logged
  // goes out of scope.
  const int id = AddLogObserver([&](const QString& tag, const QString& text) { logged << tag + ":" + text; });
  {
    TXMLConfig cfg(file);
    EXPECT_EQ(cfg.ReadInteger("Geral", "Topo", 20), 20);
    cfg.WriteInteger("Geral", "Topo", 5);
  }
  RemoveLogObserver(id);
  // The broken file is kept next to the new one with a .corrupt suffix. Exactly one line tagged
  // "erro" is logged. A later write makes a new file that reads back 5.
  EXPECT_TRUE(QFile::exists(file + ".corrupt"));
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged[0].startsWith("erro:"));
  TXMLConfig again(file);
  EXPECT_EQ(again.ReadInteger("Geral", "Topo", 20), 5);
}

TEST_F(TXMLConfigTest, TypedKeysUseTheirDefaults) {
  TXMLConfig cfg(file);
  // Typed keys carry their own defaults, used when the file has no value.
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
    // Deleting a missing key or a key in a missing section does nothing.
    cfg.DeleteKey("Login", "Ausente");
    cfg.DeleteKey("Nenhuma", "Senha");
  }
  EXPECT_FALSE(Contents().contains("Senha"));
  EXPECT_TRUE(Contents().contains("Usuario=\"ana\""));
  TXMLConfig cfg(file);
  EXPECT_EQ(cfg.Read(Keys::Login::Senha), "");
  cfg.DeleteKey("Login", "Senha");
  // Deleting a key that is already absent leaves the store unmodified.
  EXPECT_FALSE(cfg.Modified());
}
