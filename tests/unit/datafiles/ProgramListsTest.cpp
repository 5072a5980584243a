/*
 * Tests ProgramLists, which holds the spam words, friends, black list, corrector table and phrase
 * lists, and how they load from and save to the config folder. The matching rules are checked in
 * memory. The file tests run in a ScopedHome and catch log lines with LogCapture. A list whose
 * file could not be read is held, and a later save leaves that file untouched. After any edit, no
 * nick stays on both the friend list and the black list.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TextFile.h"
#include "common/FileModes.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/ProgramLists.h"
#include "text/CorrectorEdit.h"

namespace zumbio {
namespace {

TEST(ProgramLists, SpamTestIgnoresCaseAndNeverMatchesAnEmptyWord) {
  ProgramLists lists;
  // The empty word is ignored, because it would match everything. The other words match as
  // substrings, without regard to case.
  lists.SetSpamWords({"", "WWW.Promo", "ganhe dinheiro"});
  EXPECT_TRUE(lists.IsSpam("visite www.promo.example agora"));
  EXPECT_TRUE(lists.IsSpam("GANHE DINHEIRO já"));
  EXPECT_FALSE(lists.IsSpam("oi sala"));
  // With only an empty word, no message matches.
  lists.SetSpamWords({""});
  EXPECT_FALSE(lists.IsSpam("anything"));
}

TEST(ProgramLists, MembershipTrimsTheNickAndIgnoresCase) {
  ProgramLists lists;
  // Both the stored names and the queried nick are trimmed and compared without case, and a prefix
  // such as Mari does not match.
  lists.SetFriends({"Maria", " joão "});
  EXPECT_TRUE(lists.IsFriend("  MARIA "));
  EXPECT_TRUE(lists.IsFriend("João"));
  EXPECT_FALSE(lists.IsFriend("Mari"));
  EXPECT_FALSE(lists.IsBlack("Maria"));
}

TEST(ProgramLists, NobodyStaysOnBothListsAfterAnEdit) {
  struct Case {
    QStringList friends, black;
    bool editFriends;  // else the black list is edited
    QStringList edited, wantFriends, wantBlack;
  };
  // Overlap is compared trimmed and without case, and the edited list wins. Its nicks leave the
  // other list, while the edited list is kept exactly as given. In the second case "bob" removes
  // "Bob" from the friends; the third case has no overlap and changes nothing.
  const Case cases[] = {
      // The friend list now holds every black-listed nick: the black list empties.
      {{"ana"}, {"Bob", "carl"}, true, {"ana", "bob", " CARL "}, {"ana", "bob", " CARL "}, {}},
      {{"ana", "Bob"}, {"zed"}, false, {"zed", "bob"}, {"ana"}, {"zed", "bob"}},
      {{"ana"}, {"zed"}, true, {"ana", "eve"}, {"ana", "eve"}, {"zed"}},
  };
  for (const Case& c : cases) {
    ProgramLists lists;
    lists.SetFriends(c.friends);
    lists.SetBlack(c.black);
    if (c.editFriends) lists.SetFriends(c.edited);
    else lists.SetBlack(c.edited);
    EXPECT_EQ(lists.Friends(), c.wantFriends);
    EXPECT_EQ(lists.Black(), c.wantBlack);
  }
}

TEST(ProgramLists, SaveTriesEveryListAndNamesTheOnesThatFailed) {
  test::ScopedHome home;
  QDir().mkpath(Folders::Config());
  // A folder at the black list path makes only that write fail.
  QDir().mkpath(ProgramLists::BlackFile());  // a folder where the file should go
  ProgramLists lists;
  lists.SetSpamWords({"promo"});
  lists.SetFriends({"ana"});
  lists.SetBlack({"zed"});
  test::LogCapture log;
  // Save does not stop at the first failure. It returns only the paths that failed and logs one
  // line for each.
  EXPECT_EQ(lists.Save(), QStringList{ProgramLists::BlackFile()});
  EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), QStringList{"promo"});
  EXPECT_EQ(ReadLines(ProgramLists::FriendsFile()), QStringList{"ana"});
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines[0].contains("lista_negra.txt"));

  ProgramLists again;
  again.Load();  // the unreadable black list reads as empty; the others come back
  EXPECT_EQ(again.SpamWords(), QStringList{"promo"});
  EXPECT_EQ(again.Friends(), QStringList{"ana"});
  EXPECT_TRUE(again.Black().isEmpty());
}

TEST(ProgramLists, AListThatCannotBeReadIsNeverWrittenOver) {
  test::ScopedHome home;
  Folders::EnsureAll();
  ASSERT_TRUE(WriteLines(ProgramLists::FriendsFile(), {"ana", "bia"}));
  ASSERT_TRUE(WriteLines(ProgramLists::SpamFile(), {"promo"}));
  ASSERT_TRUE(WriteLines(CorrectorFilePath(), {"vc=voc\u00EA"}));
  // The friends and corrector files are made unreadable, while spam stays readable.
  ASSERT_TRUE(test::MakeUnreadable(ProgramLists::FriendsFile()));
  ASSERT_TRUE(test::MakeUnreadable(CorrectorFilePath()));
  test::LogCapture log;
  {
    test::ModesApply modes;
    ProgramLists lists;
    lists.Load();
    EXPECT_TRUE(lists.Friends().isEmpty());
    EXPECT_EQ(lists.SpamWords(), QStringList{"promo"});
    EXPECT_EQ(lists.Corrector().Size(), 0);
    // The held friend list is edited and Save still reports success, yet the friends file keeps
    // its old lines. The spam list was read without trouble, so it is rewritten.
    lists.AddFriend("caio");
    lists.SetSpamWords({"promo", "oferta"});
    EXPECT_TRUE(lists.Save().isEmpty());
    // The corrector refuses a new entry for the same reason, and its message says the file could
    // not be read.
    const CorrectorOutcome added = AddCorrectorEntry(lists.Corrector(), "aki", "aqui");
    EXPECT_FALSE(added.changed);
    EXPECT_TRUE(added.message.contains(QString::fromUtf8("não pôde ser lido"))) << added.message.toStdString();
  }
  // Permissions are restored so the contents can be read back. The original friends and corrector
  // lines survive, while spam holds the new word.
  for (const QString& path : {ProgramLists::FriendsFile(), CorrectorFilePath()})
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(ReadLines(ProgramLists::FriendsFile()), (QStringList{"ana", "bia"}));
  EXPECT_EQ(ReadLines(CorrectorFilePath()), QStringList{"vc=voc\u00EA"});
  EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), (QStringList{"promo", "oferta"}));
  // Exactly one error is logged for each unreadable file, in load order: friends before the
  // corrector.
  ASSERT_EQ(log.lines.size(), 2) << log.lines.join('\n').toStdString();
  EXPECT_TRUE(log.lines[0].startsWith("erro|não foi possível ler a lista de amigos " + ProgramLists::FriendsFile()));
  EXPECT_TRUE(log.lines[1].startsWith("erro|não foi possível ler a tabela do corretor " + CorrectorFilePath()));
}

TEST(ProgramLists, MissingPhraseFilesAreLoggedAndLeaveTheirListsEmpty) {
  QTemporaryDir program;
  // Only tags.txt exists. Its first line is kept even though it starts with ';', while the later
  // ';nota' line is dropped.
  ASSERT_TRUE(test::WriteBytes(program.path() + "/tags.txt", ";Tags\r\n[x]\r\n;nota\r\n(y)\r\n"));
  Folders::SetProgramFolder(program.path());
  ProgramLists lists;
  test::LogCapture log;
  lists.LoadPhrases();
  // The program folder is reset right after loading, so later tests see the default.
  Folders::SetProgramFolder({});
  EXPECT_EQ(lists.Tags(), (QStringList{";Tags", "[x]", "(y)"}));
  EXPECT_TRUE(lists.Cantadas().isEmpty());
  // Each missing phrase file logs one error, in this order; tags.txt is present and logs nothing.
  EXPECT_EQ(log.lines, (QStringList{"Erro|Não foi possível carregar o arquivo cantadas.txt",
                                    "Erro|Não foi possível carregar o arquivo machista.txt",
                                    "Erro|Não foi possível carregar o arquivo onario.txt"}));
}

}  // namespace
}  // namespace zumbio

namespace zumbio {
namespace {

TEST(ProgramLists, NewSpamWordsAreOnlyLinesInWhichNoSpamWordOccurs) {
  ProgramLists lists;
  lists.SetSpamWords({"www.Promo.net"});
  const QStringList added = lists.AddSpamWords(
      {"visite WWW.PROMO.NET hoje", "promo", "ganhe.biz", "  ", "", "GANHE.BIZ/agora", "outra.com"});
  // A line holding a word (in any case) is skipped, a part of one is a new
  // word, blank lines never are, and a word just added counts at once.
  EXPECT_EQ(added, (QStringList{"promo", "ganhe.biz", "outra.com"}));
  // New words are appended after the existing ones, in input order.
  EXPECT_EQ(lists.SpamWords(), (QStringList{"www.Promo.net", "promo", "ganhe.biz", "outra.com"}));
  // An added word also matches without regard to case.
  EXPECT_TRUE(lists.IsSpam("Ganhe.Biz"));
}

TEST(ProgramLists, SpamWordsAreSavedAtOnceAndAHeldListIsNot) {
  test::ScopedHome home;
  Folders::EnsureAll();
  ProgramLists lists;
  lists.Load();
  lists.AddSpamWords({"novo.com"});
  ASSERT_TRUE(lists.SaveSpamWords());
  // After the save, the file holds exactly the one added word.
  EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), QStringList{"novo.com"});

  ASSERT_TRUE(WriteLines(ProgramLists::SpamFile(), {"guardada.com"}));
  ASSERT_TRUE(test::MakeUnreadable(ProgramLists::SpamFile()));
  {
    test::ModesApply modes;
    ProgramLists held;
    held.Load();
    held.AddSpamWords({"outra.com"});
    // A held spam list reports success, yet the unreadable file keeps guardada.com.
    EXPECT_TRUE(held.SaveSpamWords());
  }
  QFile::setPermissions(ProgramLists::SpamFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(ReadLines(ProgramLists::SpamFile()), QStringList{"guardada.com"});
}

}  // namespace
}  // namespace zumbio
