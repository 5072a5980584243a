/*
 * Tests the engine definitions: a [CONF] section of named markers and regular expressions, stored
 * on disk scrambled with a 12-bit key. ScrambleEngineBytes is its own inverse. ParseEngineText
 * reads the text like an INI file on top of the built-in defaults. InstallDefaultEngineFile writes
 * the scrambled default only when no file exists, and LoadEngineDefinitions decodes the file with
 * the key from the settings. EngineFileProblem decides whether a set of bytes may replace the file
 * in use.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/TXMLConfig.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/EngineDefinitions.h"

using namespace zumbio;

namespace zumbio {
// Readable failures: every key with its value.
void PrintTo(const EngineDefinitions& d, std::ostream* os) {
  // kEngineKeys pairs each key name with a member pointer, so one loop prints every field.
  for (const EngineKey& k : kEngineKeys) *os << "\n  " << k.name << "=" << (d.*k.field).toStdString();
}
}  // namespace zumbio

namespace {
// Parsing empty text leaves every field at its built-in default.
EngineDefinitions Defaults() { return ParseEngineText(QString()); }
// This helper removes the line that begins at start, up to and including its CRLF. start must be
// present, and its line must end in CRLF.
QString WithoutLine(QString text, const QString& start) {
  const qsizetype at = text.indexOf(start);
  return text.remove(at, text.indexOf("\r\n", at) + 2 - at);
}
}  // namespace

TEST(EngineDefinitionsTest, ScramblerUsesTheComplementOfTheShiftedKey) {
  // With all-zero input, each output byte is just the complement of the shifted key byte, so the
  // key stream can be read off directly. The 34 bytes reach past 32 so the test can see the shift
  // start over.
  const QByteArray zeros(34, '\0');
  const QByteArray out = ScrambleEngineBytes(zeros, 0xAB5);
  EXPECT_EQ(quint8(out[0]), 0x4A);   // ~0xB5
  EXPECT_EQ(quint8(out[1]), 0xA5);   // ~(0xAB5 >> 1 = 0x55A) low byte
  EXPECT_EQ(quint8(out[11]), 0xFE);  // ~(0xAB5 >> 11 = 1)
  // Byte i uses key >> i, so from byte 12 on the shifted 12-bit key is 0 and the output is ~0,
  // which is 0xFF.
  EXPECT_EQ(quint8(out[12]), 0xFF);  // the 12-bit key is spent
  EXPECT_EQ(quint8(out[32]), 0x4A);  // the shift starts over every 32 bytes
  EXPECT_EQ(ScrambleEngineBytes(zeros, 0x1AB5), out) << "only 12 bits count";
}

TEST(EngineDefinitionsTest, ScramblingTwiceGivesBackTheBytes) {
  QByteArray all;
  // The 768 bytes hold each byte value three times and span several 32-byte rounds. The keys
  // include 0 and the 12-bit extremes.
  for (int i = 0; i < 3 * 256; ++i) all += char(i * 7);
  for (int key : {0, 1, 0x800, 0xAB5, 0xFFF})
    EXPECT_EQ(ScrambleEngineBytes(ScrambleEngineBytes(all, key), key), all) << key;
}

TEST(EngineDefinitionsTest, DefaultsAreTheBuiltInMarkers) {
  const EngineDefinitions d = Defaults();
  EXPECT_EQ(d.UOLASS, R"(summary="Salas de Salas abertas por assinante")");
  EXPECT_EQ(d.UOLASSINPESSOAS, R"(<td>\b[0-9]{1,2}</td>)");
  EXPECT_EQ(d.UOLEND, "blocoFacebook");
  EXPECT_EQ(d.UOLNODEEND, "\"");
  // The built-in engine text parses to the same values as the defaults, so the two built-in copies
  // agree.
  EXPECT_EQ(ParseEngineText(DefaultEngineText()), d);
}

TEST(EngineDefinitionsTest, ReadsTheConfKeysLikeAnIniFile) {
  const EngineDefinitions def = Defaults();
  const struct {
    const char* name;
    QString ini;
    // A member pointer lets each case name the one field it expects to change.
    QString EngineDefinitions::*field;
    QString expected;
  } cases[] = {
      {"missing UOLEND takes the default", WithoutLine(DefaultEngineText(), "UOLEND="), &EngineDefinitions::UOLEND,
       "blocoFacebook"},
      {"another UOLSALA changes only it", "[CONF]\nUOLSALA=<b>(.+?)</b>\n", &EngineDefinitions::UOLSALA,
       "<b>(.+?)</b>"},
      {"blanks around = and names in any case", "  [conf]  \r\n  uolend = fim do bloco  \r\n",
       &EngineDefinitions::UOLEND, "fim do bloco"},
      {"value keeps further =", "[CONF]\nUOLNODESTART=a=b\n", &EngineDefinitions::UOLNODESTART, "a=b"},
      {"present but empty stays empty", "[CONF]\nUOLEND=\n", &EngineDefinitions::UOLEND, ""},
      {"first of two wins", "[CONF]\nUOLEND=um\nUOLEND=dois\n", &EngineDefinitions::UOLEND, "um"},
      {"other sections ignored", "[OUTRA]\nUOLEND=x\n[CONF]\n", &EngineDefinitions::UOLEND, "blocoFacebook"},
      {"comment lines ignored", "[CONF]\n;UOLEND=x\n", &EngineDefinitions::UOLEND, "blocoFacebook"},
      {"keys before any section ignored", "UOLEND=x\n[CONF]\n", &EngineDefinitions::UOLEND, "blocoFacebook"},
  };
  for (const auto& c : cases) {
    const EngineDefinitions d = ParseEngineText(c.ini);
    EXPECT_EQ(d.*c.field, c.expected) << c.name;
    // The checked field is reset to its default and the whole struct is then compared, which
    // proves the case changed no other value.
    EngineDefinitions others = d;
    others.*c.field = def.*c.field;
    EXPECT_EQ(others, def) << c.name << ": no other value changes";
  }
}

TEST(EngineDefinitionsTest, InstallWritesTheStoredFormOnlyWhenMissingAndLoadReadsIt) {
  test::ScopedHome home;
  ASSERT_TRUE(InstallDefaultEngineFile());
  const QByteArray stored = test::ReadBytes(EngineFilePath());
  // The key name must not appear in clear text in the stored file.
  EXPECT_FALSE(stored.contains("UOLEND")) << "written scrambled";
  // Scrambling again with the default settings key undoes the stored form, and FromAnsi turns the
  // code-page bytes back into the default text.
  EXPECT_EQ(FromAnsi(ScrambleEngineBytes(stored, Keys::Conexao::ChaveEngine.def)), DefaultEngineText());

  // This file holds only UOLEND. Loading must take UOLEND from the file and every other key, such
  // as UOLSTART, from the defaults.
  const QByteArray mine = ScrambleEngineBytes("[CONF]\r\nUOLEND=meu fim\r\n", EngineFileKey());
  ASSERT_TRUE(test::WriteBytes(EngineFilePath(), mine));
  ASSERT_TRUE(InstallDefaultEngineFile());
  EXPECT_EQ(test::ReadBytes(EngineFilePath()), mine) << "an existing file is never replaced";

  EngineDefinitions d;
  ASSERT_TRUE(LoadEngineDefinitions(d));
  EXPECT_EQ(d.UOLEND, "meu fim");
  EXPECT_EQ(d.UOLSTART, "<th><span>OCUPANTES");
}

TEST(EngineDefinitionsTest, KeyFromTheSettingsServesBothWays) {
  test::ScopedHome home;
  // With 0x123 saved in the settings, both the installer and the loader must use it instead of the
  // default key.
  TXMLConfig().Write(Keys::Conexao::ChaveEngine, 0x123);
  ASSERT_TRUE(InstallDefaultEngineFile());
  EXPECT_EQ(DecodeEngineFile(test::ReadBytes(EngineFilePath()), 0x123), Defaults());
  EngineDefinitions d;
  ASSERT_TRUE(LoadEngineDefinitions(d));
  EXPECT_EQ(d, Defaults());
}

TEST(EngineDefinitionsTest, DeletedFileLogsAndLeavesEveryValueEmpty) {
  test::ScopedHome home;
  ASSERT_TRUE(InstallDefaultEngineFile());
  EngineDefinitions d;
  ASSERT_TRUE(LoadEngineDefinitions(d));
  ASSERT_EQ(d.UOLEND, "blocoFacebook");
  ASSERT_TRUE(QFile::remove(EngineFilePath()));
  test::LogCapture log;
  // Once the file is gone, loading fails, and every field is reset to the empty
  // default-constructed value rather than to the built-in defaults. Exactly one error line is
  // logged.
  EXPECT_FALSE(LoadEngineDefinitions(d));
  EXPECT_EQ(d, EngineDefinitions());
  EXPECT_EQ(log.lines,
            QStringList({QString::fromUtf8("erro|não foi possível abrir o arquivo de conexão. reinicie o Zumbio")}));
}

TEST(EngineDefinitionsTest, OnlyAFileThatLoadsWithItsOwnKeysMayReplaceTheOneInUse) {
  constexpr int key = 0xAB5;
  // The stored lambda scrambles the code-page form of the text with the same key that the check
  // receives.
  auto stored = [](const QString& text) { return ScrambleEngineBytes(ToAnsi(text), key); };
  const struct {
    const char* name;
    QByteArray bytes;
    QString problem;  // empty: it loads
  } cases[] = {
      {"the built-in copy", stored(DefaultEngineText()), {}},
      {"one key is enough", stored("[CONF]\r\nUOLEND=fim\r\n"), {}},
      {"empty", {}, "arquivo vazio"},
      {"an error page, not scrambled", "<html><body>404</body></html>", "nenhuma chave da seção CONF"},
      {"scrambled with another key", ScrambleEngineBytes(ToAnsi(DefaultEngineText()), 0x123),
       "nenhuma chave da seção CONF"},
      {"keys outside CONF", stored("[OUTRA]\r\nUOLEND=fim\r\n"), "nenhuma chave da seção CONF"},
      {"an expression that cannot be compiled", stored("[CONF]\r\nUOLSALA=(.+\r\nUOLNODE=[\r\n"),
       "expressão inválida: UOLSALA, UOLNODE"},
      {"larger than any engine file", QByteArray(kMaxEngineFileBytes + 1, 'x'), "arquivo grande demais"},
  };
  // Each case must give its problem text exactly. A foreign key or an unscrambled page decodes to
  // text with no CONF key, and both UOLSALA and UOLNODE are named because each one fails to
  // compile.
  for (const auto& c : cases) EXPECT_EQ(EngineFileProblem(c.bytes, key), c.problem) << c.name;
}
