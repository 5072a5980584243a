#include <QBuffer>
#include <gtest/gtest.h>

#include "body/BodyEntries.h"
#include "body/BodyWrite.h"

namespace zumbio {
namespace {

QByteArray All(const BodyEntries& entries) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  EXPECT_TRUE(entries.WriteAll(out));
  return out.data();
}

QStringList KeptHtml(const BodyEntries& entries) {
  QStringList html;
  for (const BodyEntries::Entry& e : entries.Kept()) html << e.html;
  return html;
}

TEST(BodyEntriesTest, KeepsTheNewestUpToTheLimitNumberedInOrder) {
  BodyEntries entries(3);
  EXPECT_EQ(entries.Append(" \r\n ", false), 0);  // blank: not an entry
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(entries.Append(QString("<p>%1</p>").arg(i), false), i);
  EXPECT_EQ(KeptHtml(entries), (QStringList{"<p>3</p>", "<p>4</p>", "<p>5</p>"}));
  EXPECT_EQ(entries.FirstKept(), 3);
  EXPECT_EQ(entries.NextNumber(), 6);
  entries.SetLimit(1);
  EXPECT_EQ(KeptHtml(entries), QStringList{"<p>5</p>"});
  entries.SetLimit(0);  // one entry is always kept
  EXPECT_EQ(entries.Limit(), 1);
  // Without spilling, what fell off is gone: the log has the kept entry only.
  EXPECT_EQ(All(entries), QByteArray("<p>5</p>"));
}

// With spilling on, the log has every entry since the last clearing, in
// order and as the page got it (the scroll call included), in the code
// page; one the user deleted is in neither.
TEST(BodyEntriesTest, EntriesThatFallOffStayInTheLogInOrder) {
  BodyEntries entries(2);
  entries.SetSpilling(true);
  QByteArray expected;
  for (int i = 1; i <= 6; ++i) {
    const QString html = QString::fromUtf8("<p>%1 ção</p>").arg(i);
    const qint64 number = entries.Append(html, i % 2 == 0);
    if (i == 6) {
      entries.Remove(number);
      entries.Remove(number);  // twice does no harm
      entries.Remove(99);
      continue;
    }
    expected += BodyWriteText(html, i % 2 == 0).toLatin1();
  }
  EXPECT_EQ(entries.SpilledCount(), 4);
  EXPECT_EQ(KeptHtml(entries), QStringList{QString::fromUtf8("<p>5 ção</p>")});
  EXPECT_EQ(All(entries), expected);
  EXPECT_EQ(All(entries), expected);  // reading it leaves it as it was

  entries.Clear();
  EXPECT_TRUE(entries.Kept().empty());
  EXPECT_EQ(All(entries), QByteArray());
  // Numbers go on after a clearing; new spilled entries start a new file.
  EXPECT_EQ(entries.Append("<p>a</p>", false), 7);
  entries.Append("<p>b</p>", false);
  entries.Append("<p>c</p>", false);
  EXPECT_EQ(All(entries), QByteArray("<p>a</p><p>b</p><p>c</p>"));
}

}  // namespace
}  // namespace zumbio
