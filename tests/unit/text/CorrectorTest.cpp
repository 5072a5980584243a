/*
 * Tests the spelling corrector: the built-in pairs of wrong and right words, how CorrectSpelling
 * applies a table word by word, how table lines and file bytes are parsed, and the add, remove and
 * clear edits. Those edits update the in-memory lists and rewrite the corrector file. They take a
 * Confirm callback for their questions and an optional file path, so the tests can answer yes or
 * no and point at a folder that cannot be written. The file-based tests run inside a
 * test::ScopedHome.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/Folders.h"
#include "base/TextFile.h"
#include "common/TestHome.h"
#include "text/BuiltInCorrector.h"
#include "text/Corrector.h"
#include "text/CorrectorEdit.h"

using namespace zumbio;

namespace {

// Built once and shared by every test here. FromLines keeps the order of the shipped lines, which
// matters because later entries see the results of earlier ones.
const CorrectorTable& BuiltIn() {
  static const CorrectorTable table = CorrectorTable::FromLines(BuiltInCorrectorLines());
  return table;
}

// Returns the raw bytes, or the marker "<missing>" when the file cannot be opened, so a missing
// file fails a comparison with an empty array instead of passing.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(BuiltInCorrector, HoldsTheShippedPairsInOrder) {
  const QStringList lines = BuiltInCorrectorLines();
  ASSERT_EQ(lines.size(), 254);
  EXPECT_EQ(lines.first(), QString::fromUtf8("(c)=©"));
  EXPECT_EQ(lines[250], "zde=dez");
  EXPECT_TRUE(lines.contains("http:\\\\=http://"));
  EXPECT_TRUE(lines.contains(QString::fromUtf8("eentão=eentão")));
  for (const QString& line : lines.mid(251)) EXPECT_TRUE(line.endsWith("=Zumbio")) << line.toStdString();
  // Written to "corretor.zmb" and read back, the file gives the same pairs.
  QByteArray file;
  // Each line is converted with ToAnsi and ended with CR LF. Parsing those bytes must give back
  // identical lines in the same order.
  for (const QString& line : lines) file += ToAnsi(line) + "\r\n";
  EXPECT_EQ(CorrectorTable::FromFileBytes(file).Lines(), lines);
}

// Words are split at single spaces and replaced whole, punctuation included. An all-upper-case
// input still receives the table's right word as written, so "VC EH" gives "você é".
TEST(CorrectSpelling, BuiltInTable) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"vc eh demais", "você é demais"},
      {"Vc", "você"},
      {"VC EH", "você é"},
      {"q", "que"},
      {"nem", "não"},
      {"  ", "  "},
      {"", ""},
      {"vc, eh", "vc, é"},           // punctuation belongs to the word
      {"a  vc", "a  você"},          // an empty word between two spaces stays empty
      {"CAFE", "café"},              // A to Z compare without case
      {"ítens Ítens", "itens Ítens"},  // other letters must match exactly
      {"concerteza", "com certeza"},
      {"eentão", "eentão"},
      {"zunbio", "Zumbio"},
      {"http:\\\\", "http://"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CorrectSpelling(QString::fromUtf8(c.text), BuiltIn()), QString::fromUtf8(c.expected)) << c.text;
}

// The table is walked once, in order, with each entry applied to the text as it stands, so an
// entry can rewrite a word an earlier entry produced but never the reverse. Traced: with a=b then
// b=a, "a" becomes "b" and then "a" again.
TEST(CorrectSpelling, LaterEntriesCorrectTheCorrectedWordAgainInTableOrder) {
  const struct {
    QStringList lines;
    const char* text;
    const char* expected;
  } cases[] = {
      {{"a=b", "b=c"}, "a", "c"},
      {{"b=c", "a=b"}, "a", "b"},        // an earlier entry is not seen again
      {{"a=b", "b=a", "A=z"}, "a", "z"},  // A and a are the same wrong word
      {{"a=b", "b=a"}, "a", "a"},
      {{"x=y", "x=z"}, "X", "y"},         // the first entry wins, the second no longer matches
      {{"=filler", "abc"}, "a  b", "a  b"},  // an empty wrong word never matches
  };
  for (const auto& c : cases)
    EXPECT_EQ(CorrectSpelling(c.text, CorrectorTable::FromLines(c.lines)), c.expected) << c.lines.join(',').toStdString();
}

// Only the first '=' splits. A line with none, or starting with '=', has an empty wrong word, and
// Lines rebuilds every entry as wrong=right, so "semigual" comes back as "=semigual".
TEST(CorrectorTable, LinesSplitAtTheFirstEqualsSign) {
  const CorrectorTable table = CorrectorTable::FromLines({"a=b=c", "concerteza=com certeza", "semigual", "=x", ""});
  EXPECT_EQ(table.Wrong(), QStringList({"a", "concerteza", "", "", ""}));
  EXPECT_EQ(table.Right(), QStringList({"b=c", "com certeza", "semigual", "x", ""}));
  EXPECT_EQ(table.Lines(), QStringList({"a=b=c", "concerteza=com certeza", "=semigual", "=x", "="}));
}

// Without a byte order mark the bytes are read as Windows-1252, so 0xE3 is ã. A UTF-8 mark is kept
// out of the first wrong word, and a UTF-16 mark selects UTF-16.
TEST(CorrectorTable, FileBytesAre1252UnlessAByteOrderMarkSaysOtherwise) {
  const QString expected = QString::fromUtf8("não");
  EXPECT_EQ(CorrectorTable::FromFileBytes("nao=n\xe3o\r\n").Right(), QStringList{expected});
  EXPECT_EQ(CorrectorTable::FromFileBytes("\xEF\xBB\xBFnao=n\xC3\xA3o\n").Wrong(), QStringList{"nao"});
  EXPECT_EQ(CorrectorTable::FromFileBytes("\xEF\xBB\xBFnao=n\xC3\xA3o\n").Right(), QStringList{expected});
  static const char16_t kUtf16[] = u"\uFEFFnao=n\u00E3o";
  // The size leaves out the array's terminating zero, so the bytes hold only the marked text.
  const QByteArray utf16(reinterpret_cast<const char*>(kUtf16), sizeof kUtf16 - sizeof kUtf16[0]);
  EXPECT_EQ(CorrectorTable::FromFileBytes(utf16).Right(), QStringList{expected});
}

// With no file yet, LoadCorrectorTable gives no value rather than an empty table. Once WriteLines
// has written CorrectorFilePath, the table loads and corrects.
TEST(CorrectorTable, LoadsTheFileOfTheConfigurationFolder) {
  test::ScopedHome home;
  Folders::EnsureAll();
  EXPECT_FALSE(LoadCorrectorTable().has_value());
  ASSERT_TRUE(WriteLines(CorrectorFilePath(), {"vc=voc\u00EA"}));
  const auto table = LoadCorrectorTable();
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(CorrectSpelling("vc", *table), QString::fromUtf8("você"));
}

// Each test starts from a four-entry table already written to the corrector file, so file contents
// can be compared before and after an edit.
class CorrectorEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::EnsureAll();
    path_ = CorrectorFilePath();
    table_ = CorrectorTable::FromLines({"vc=você", "tb=também", "tanbem=também", "Bon=bom"});
    ASSERT_TRUE(WriteLines(path_, table_.Lines()));
  }
  // Builds a Confirm that checks the dialog title, records the question when asked is given, and
  // returns the fixed answer.
  static Confirm Answer(bool ok, QString* asked = nullptr) {
    return [=](const QString& title, const QString& question) {
      EXPECT_EQ(title, QString::fromUtf8("Zumbio - Corretor Ortográfico"));
      if (asked) *asked = question;
      return ok;
    };
  }
  // A missing or unreadable file yields the "<missing>" line, so it never equals a real list.
  QStringList FileLines() const { return ReadLines(path_).value_or(QStringList{"<missing>"}); }

  test::ScopedHome home_;
  QString path_;
  CorrectorTable table_;
};

// The wrong word is trimmed and compared without case against existing entries. The refusal quotes
// the trimmed word and leaves both the table and the file as they were.
TEST_F(CorrectorEditTest, AddRefusesAKnownWrongWordWhateverItsCase) {
  const QStringList before = FileLines();
  const CorrectorOutcome outcome = AddCorrectorEntry(table_, " VC ", "vocês");
  EXPECT_FALSE(outcome.changed);
  EXPECT_EQ(outcome.message, QString::fromUtf8("A palavra \"VC\" já está na lista"));
  EXPECT_EQ(table_.Size(), 4);
  EXPECT_EQ(FileLines(), before);
}

// The new entry goes to the end of the in-memory lists. The file is rewritten sorted without case,
// which puts "aki" before "Bon" and "Bon" before "tanbem".
TEST_F(CorrectorEditTest, AddAppendsToTheListsAndWritesTheFileSorted) {
  const CorrectorOutcome outcome = AddCorrectorEntry(table_, "aki", "aqui");
  EXPECT_TRUE(outcome.changed);
  EXPECT_TRUE(outcome.message.isEmpty());
  EXPECT_EQ(table_.Wrong().last(), "aki");
  EXPECT_EQ(CorrectSpelling("aki", table_), "aqui");
  EXPECT_EQ(FileLines(), QStringList({"aki=aqui", "Bon=bom", "tanbem=também", "tb=também", "vc=você"}));
}

// A wrong word containing '=' would split differently when read back, and one that trims to
// nothing would be empty, so both are refused.
TEST_F(CorrectorEditTest, AddRefusesAWrongWordThatWouldNotReadBack) {
  EXPECT_FALSE(AddCorrectorEntry(table_, "a=b", "c").changed);
  EXPECT_FALSE(AddCorrectorEntry(table_, "   ", "c").changed);
  EXPECT_EQ(table_.Size(), 4);
}

// An index of -1 means nothing is selected and returns a message without asking. Index 2 is
// "tanbem", and only a yes removes it and rewrites the sorted file.
TEST_F(CorrectorEditTest, RemoveAsksAndTakesOnlyTheSelectedEntry) {
  EXPECT_EQ(RemoveCorrectorEntry(table_, -1, Answer(true)).message, "Selecione uma palavra antes de deletar");

  QString asked;
  EXPECT_FALSE(RemoveCorrectorEntry(table_, 2, Answer(false, &asked)).changed);
  EXPECT_EQ(asked, "Tem certeza que deseja remover a palavra \"tanbem\"?");
  EXPECT_EQ(table_.Size(), 4);

  EXPECT_TRUE(RemoveCorrectorEntry(table_, 2, Answer(true)).changed);
  EXPECT_EQ(table_.Wrong(), QStringList({"vc", "tb", "Bon"}));
  EXPECT_EQ(table_.Right(), QStringList({"você", "também", "bom"}));
  EXPECT_EQ(CorrectSpelling("tb tanbem", table_), "também tanbem");
  EXPECT_EQ(FileLines(), QStringList({"Bon=bom", "tb=também", "vc=você"}));
}

// A no leaves everything alone. A yes empties the lists and writes a zero-byte file, which reloads
// as an empty table rather than as no table.
TEST_F(CorrectorEditTest, ClearEmptiesListsAndFileAndTheEmptyFileStaysEmpty) {
  EXPECT_FALSE(ClearCorrectorTable(table_, Answer(false)).changed);
  EXPECT_EQ(table_.Size(), 4);

  QString asked;
  const CorrectorOutcome outcome = ClearCorrectorTable(table_, Answer(true, &asked));
  EXPECT_EQ(asked, "Tem certeza que deseja deletar todos os itens?");
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(outcome.message, "Itens deletados.");
  EXPECT_EQ(table_.Size(), 0);
  EXPECT_EQ(FileBytes(path_), QByteArray());
  const auto reloaded = LoadCorrectorTable();
  ASSERT_TRUE(reloaded.has_value());
  EXPECT_EQ(reloaded->Size(), 0);
}

// When the target path cannot be written, each edit reports no change and the four entries stay.
// The message from Add names the file.
TEST_F(CorrectorEditTest, AFileThatCannotBeWrittenLeavesTheListsAlone) {
  const QString unwritable = path_ + "/no/such/folder/corretor.zmb";
  const CorrectorOutcome added = AddCorrectorEntry(table_, "aki", "aqui", unwritable);
  EXPECT_FALSE(added.changed);
  EXPECT_TRUE(added.message.contains("corretor.zmb"));
  EXPECT_FALSE(RemoveCorrectorEntry(table_, 0, Answer(true), unwritable).changed);
  EXPECT_FALSE(ClearCorrectorTable(table_, Answer(true), unwritable).changed);
  EXPECT_EQ(table_.Size(), 4);
}
