// The MIDI queue: its announcements (through zumbio-tool's QueueAnnouncement,
// as a diagnosis would call it), editing, separators and file.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "common/TestHome.h"
#include "room/MidiQueue.h"
#include "room/RoomFiles.h"
#include "room/RoomTexts.h"
#include "text/Markup.h"

namespace zumbio::test {
namespace {

// One row of the announcement table: the queue's lines in order, the separator asked for, and the
// expected text, which is empty when nothing should be announced.
struct AnnouncementCase {
  QStringList lines;
  QString separator;
  QString expected;  // after the heading "H"
};

TEST(MidiQueue, AnnouncementTable) {
  // The first line is announced as next, and the others are listed from last to second. The full
  // separator goes between listed names, and after the last listed name comes the separator
  // without its last character, so a one-character separator leaves two blanks before the bars. A
  // blank or empty separator falls back to the default.
  const AnnouncementCase cases[] = {
      {{"A", "B", "C"}, "\u00BB", " C \u00BB B  || Pr\u00f3ximo: A"},
      {{"A", "B"}, "\u00BB", " B  || Pr\u00f3ximo: A"},
      // Only the separator's last character goes.
      {{"A", "B", "C"}, "~>", " C ~> B ~ || Pr\u00f3ximo: A"},
      {{"A", "B", "C"}, "   ", " C \u00BB B  || Pr\u00f3ximo: A"},
      {{"A", "B", "C"}, "", " C \u00BB B  || Pr\u00f3ximo: A"},
      // Blanks around a separator are kept: only a blank one is replaced.
      {{"A", "B", "C"}, " * ", " C  *  B  * || Pr\u00f3ximo: A"},
      {{"[05]Ana", "[87]Bia", "Cid"}, ">", " Cid > [87]Bia  || Pr\u00f3ximo: [05]Ana"},
      // Nobody after the next one: nothing to announce.
      {{"A"}, ">", ""},
      {{}, ">", ""},
  };
  // All cases go to a single tool process as compact JSON lines, so the output must hold exactly
  // one result line per case, in the same order.
  QByteArray input;
  for (const AnnouncementCase& c : cases) {
    const QJsonObject line{{"op", "QueueAnnouncement"}, {"args", QJsonArray{"H", QJsonArray::fromStringList(c.lines), c.separator}}};
    input += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
  }
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", {"batch"});
  ASSERT_TRUE(tool.waitForStarted(20000)) << tool.errorString().toStdString();
  tool.write(input);
  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(20000));
  const QList<QByteArray> out = tool.readAllStandardOutput().trimmed().split('\n');
  ASSERT_EQ(out.size(), qsizetype(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // An empty expectation needs an empty result; any other gets the heading H put in front.
    const QString expected = cases[i].expected.isEmpty() ? QString() : "H" + cases[i].expected;
    EXPECT_EQ(QJsonDocument::fromJson(out[i]).object()["result"].toString(), expected)
        << "case " << i << ": " << cases[i].lines.join(',').toStdString() << " / " << cases[i].separator.toStdString();
  }
}

TEST(MidiQueue, JustPastedNamesTheMovedLine) {
  MidiQueue q;
  q.Replace({"A", "B", "C"});
  // Moving the first of three lines to the end returns its new index, 2, which leaves the queue as
  // B, C, A.
  EXPECT_EQ(q.MoveToEnd(0), 2);
  // A, just moved, is named as pasted and also listed; B, now first, is next.
  EXPECT_EQ(JustPastedAnnouncement("H", q.Lines(), ">"), "H A > C  || Acabou de colar: A || Pr\u00f3ximo: B");
}

// The program's own rendering emphasises the announcement by its heading.
TEST(MidiQueue, MessageCarriesTheRecognisedHeading) {
  // The message goes reserved to target plus, and the heart separator appears in the text as its
  // HTML entity.
  const RoomMessage m = QueueAnnouncementMessage(QueueAnnouncement(QueueHeading(), {"A", "B", "C"}, "\u2665"), "Todos", true);
  EXPECT_EQ(m.target, "+");
  EXPECT_TRUE(m.reserved);
  EXPECT_TRUE(m.text.endsWith(" C &hearts; B  || Pr\u00f3ximo: A")) << m.text.toStdString();
  EXPECT_TRUE(EmphasiseMidiAnnouncement(m.text).contains("<strong>Pr\u00f3ximo</strong>"));
}

TEST(MidiQueue, AddingAndEditing) {
  MidiQueue q;
  // The everybody name is refused and a repeated nick is reported. Nicks that differ only in
  // letter case are both added.
  EXPECT_EQ(q.Add("Todos"), MidiQueue::AddResult::RefusedEverybody);
  EXPECT_EQ(q.Add("Ana"), MidiQueue::AddResult::Added);
  EXPECT_EQ(q.Add("Ana"), MidiQueue::AddResult::AlreadyThere);
  EXPECT_EQ(q.Add("ana"), MidiQueue::AddResult::Added);  // nicks differ by letter case
  q.Add("Bia");
  // A move past either edge leaves the line where it is and returns its index; tracing Ana, ana,
  // Bia, only the last move swaps ana and Bia.
  EXPECT_EQ(q.MoveUp(0), 0);
  EXPECT_EQ(q.MoveDown(2), 2);
  EXPECT_EQ(q.MoveUp(2), 1);
  EXPECT_EQ(q.Lines(), QStringList({"Ana", "Bia", "ana"}));
  EXPECT_EQ(q.MoveDown(0), 1);
  EXPECT_EQ(q.Next(), "Bia");
  // An index outside the queue gives -1 for a move and false for a removal.
  EXPECT_EQ(q.MoveUp(7), -1);
  EXPECT_FALSE(q.Remove(-1));
  q.Swap(0, 2);
  EXPECT_EQ(q.Lines(), QStringList({"ana", "Ana", "Bia"}));
}

TEST(MidiQueue, SavedOnlyWhenSentNonEmptyAndWanted) {
  MidiQueue q;
  q.Add("Ana");
  // Saving needs all three: the queue was sent at least once, it still has lines, and the caller
  // asks for it.
  EXPECT_FALSE(q.ShouldSave(true));  // lines added, never sent
  q.MarkSent();
  EXPECT_FALSE(q.ShouldSave(false));
  EXPECT_TRUE(q.ShouldSave(true));
  q.Clear();
  EXPECT_FALSE(q.ShouldSave(true));
}

TEST(MidiQueue, SeparatorSettings) {
  const QStringList all{"\u25BA", "\u2665", "\u266B", "\u2660", "\u00BB", ">", "~>", "<~>", "\u00A9", "\u2022"};
  // The platform name picks the default separator and the default list; for the Windows XP name
  // the list is the full one from its fifth entry on.
  QueueSeparators fresh = QueueSeparatorsFrom(DefaultQueueSeparator("Debian GNU/Linux 12"), "", "Debian GNU/Linux 12");
  EXPECT_EQ(fresh.current, "\u266B");
  EXPECT_EQ(fresh.known, all);
  EXPECT_EQ(DefaultQueueSeparator("Windows XP"), "\u00BB");
  EXPECT_EQ(DefaultQueueSeparators("Windows XP"), all.mid(4));

  // Stored ones first, in their order; defaults missing are appended once.
  const QueueSeparators stored = QueueSeparatorsFrom("abcdefg", "x\u007F>\u007Fy", "Linux");
  // The stored current separator is cut to five characters. The stored list is split on the DEL
  // character, and its greater-than sign is also a default, so the defaults add one entry fewer
  // than their count.
  EXPECT_EQ(stored.current, "abcde");
  EXPECT_EQ(stored.known.mid(0, 3), QStringList({"x", ">", "y"}));
  EXPECT_EQ(stored.known.size(), 3 + all.size() - 1);
  EXPECT_EQ(JoinQueueSeparators({"a", "b"}), "a\u007Fb");

  // Through the settings file and back: the joining character survives it.
  ScopedHome home;
  const QString file = home.Path() + "settings.xml";
  {
    // The block ends this config object's life before a second one reads the same file back.
    TXMLConfig cfg(file);
    SaveQueueSeparators(cfg, "~", {"~", "y"});
  }
  const QueueSeparators read = ReadQueueSeparators(TXMLConfig(file), "Linux");
  EXPECT_EQ(read.current, "~");
  EXPECT_EQ(read.known.mid(0, 2), QStringList({"~", "y"}));
}

TEST(MidiQueue, RememberedSeparators) {
  QStringList known{"a", "[05]b"};
  // Empty text, a known entry, or a name matching a known one once its bracketed avatar code is
  // left out changes nothing; a new one goes to the front.
  EXPECT_EQ(RememberSeparator(known, ""), known);
  EXPECT_EQ(RememberSeparator(known, "a"), known);
  EXPECT_EQ(RememberSeparator(known, "b"), known);  // same once the avatar code is off
  EXPECT_EQ(RememberSeparator(known, "c"), QStringList({"c", "a", "[05]b"}));
  for (int i = 0; i < 20; ++i) known = RememberSeparator(known, QString::number(i));
  // Twenty new names fill the list to its cap, newest first; the expected ends, 19 down to 5, put
  // that cap at 15 entries.
  ASSERT_EQ(known.size(), kMaxKnownSeparators);
  EXPECT_EQ(known.first(), "19");
  EXPECT_EQ(known.last(), "5");  // the oldest went
}

TEST(MidiQueue, FileInTheEightBitCodePage) {
  ScopedHome home;
  // No queue file exists yet for this id. The written file has one byte per letter and CRLF line
  // ends, and it reads back the same.
  EXPECT_FALSE(ReadQueueFile("554710"));
  ASSERT_TRUE(WriteQueueFile("554710", {"Jos\u00e9", "Bia"}));
  QFile file(QueueFilePath("554710"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Jos\xe9\r\nBia\r\n"));
  EXPECT_EQ(ReadQueueFile("554710"), QStringList({"Jos\u00e9", "Bia"}));
  EXPECT_FALSE(ReadQueueFile("other"));
}

}  // namespace
}  // namespace zumbio::test
