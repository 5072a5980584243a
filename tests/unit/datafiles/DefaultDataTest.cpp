/*
 * Checks the first-start data writer. WriteMissingDefaultData must create each default file under
 * Folders::Config() with its built-in lines, and must leave any file that already exists exactly
 * as it is. ScopedHome gives each test its own home folder, so Folders::Config() starts fresh in
 * each test. The built-in spam and radio lists are also checked for their size and for the shape
 * of their lines.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/TextFile.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/BuiltInData.h"
#include "datafiles/DefaultData.h"

using namespace zumbio;

TEST(DefaultDataTest, FirstStartWritesEveryFileInItsForm) {
  test::ScopedHome home;
  ASSERT_TRUE(WriteMissingDefaultData());
  const QString conf = Folders::Config();
  for (const DefaultFile& f : DefaultFiles())
    EXPECT_EQ(ReadLines(conf + f.name), f.lines) << f.name.toStdString();
  // favoritos.zmb and historico.zmb are created with zero bytes, not even a line ending.
  EXPECT_EQ(test::ReadBytes(conf + "favoritos.zmb"), "");
  EXPECT_EQ(test::ReadBytes(conf + "historico.zmb"), "");
  // spam.txt is written with a CRLF line ending after its last word.
  EXPECT_TRUE(test::ReadBytes(conf + "spam.txt").endsWith("\r\n"));
  const auto corrector = ReadLines(conf + "corretor.zmb");
  ASSERT_TRUE(corrector);
  // The corrector table is checked by its entry count and by one entry that maps a word onto
  // itself.
  EXPECT_EQ(corrector->size(), 254);
  EXPECT_TRUE(corrector->contains(QString::fromUtf8("eentão=eentão")));
}

TEST(DefaultDataTest, BuiltInListsHaveTheirShape) {
  const QStringList spam = BuiltInSpamWords();
  EXPECT_EQ(spam.size(), 32);
  // Building a set from the 32 words proves they hold no duplicates; at least one word holds an @.
  EXPECT_EQ(QSet<QString>(spam.begin(), spam.end()).size(), 32);
  EXPECT_TRUE(std::any_of(spam.begin(), spam.end(), [](const QString& w) { return w.contains('@'); }));

  const QStringList radio = BuiltInRadioStations();
  EXPECT_EQ(radio.size(), 65);
  const QRegularExpression form("^http://" + QRegularExpression::escape(Host(HostRole::UolRadio)) +
                                "/popup/editorial/[a-z0-9-]+\\|[^|]+$");
  for (const QString& line : radio) EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
  // Unlike the spam list, the radio list has repeated lines, and they must stay in it.
  EXPECT_LT(QSet<QString>(radio.begin(), radio.end()).size(), radio.size()) << "some stations appear twice";
  // The &amp; entity and the runs of three spaces show that the lines are kept as given, neither
  // unescaped nor trimmed.
  EXPECT_TRUE(radio.join('\n').contains("&amp;"));
  EXPECT_TRUE(radio.join('\n').contains("   "));
}

TEST(DefaultDataTest, NeverWritesOverAnExistingFileEvenAnEmptyOne) {
  test::ScopedHome home;
  QDir().mkpath(Folders::Config());
  const QString conf = Folders::Config();
  // An empty spam.txt still counts as existing, so it must stay empty.
  ASSERT_TRUE(test::WriteBytes(conf + "spam.txt", ""));
  // The bytes here are not UTF-8, and they must come back unchanged byte for byte.
  ASSERT_TRUE(test::WriteBytes(conf + "radiouol.txt", "minha|Minha R\xe1" "dio\r\n"));
  ASSERT_TRUE(test::WriteBytes(conf + "historico.zmb", "UOL^Sala^1\r\n"));
  ASSERT_TRUE(WriteMissingDefaultData());
  EXPECT_EQ(test::ReadBytes(conf + "spam.txt"), "");
  EXPECT_EQ(test::ReadBytes(conf + "radiouol.txt"), "minha|Minha R\xe1" "dio\r\n");
  EXPECT_EQ(test::ReadBytes(conf + "historico.zmb"), "UOL^Sala^1\r\n");
  // A file that was missing beforehand is still created in the same call.
  EXPECT_TRUE(QFile::exists(conf + "favoritos.zmb"));

  // After spam.txt is deleted, the next run writes the built-in list again.
  ASSERT_TRUE(QFile::remove(conf + "spam.txt"));
  ASSERT_TRUE(WriteMissingDefaultData());
  EXPECT_EQ(ReadLines(conf + "spam.txt"), BuiltInSpamWords()) << "a deleted file comes back as built in";
}
