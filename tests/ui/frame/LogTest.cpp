/*
 * Tests for the log window and its rich-text helpers: how LogLine formats a line, how
 * AppendMarkupToRichEdit turns the small tag markup into character formats, and how TfLog saves
 * and clears its view. Fragments flattens a QTextDocument into per-paragraph runs of text with
 * bold, italic, underline and colour, so tests can compare formatting as plain values. ReadRtf
 * parses the saved file back into the same shape, so the saved RTF can be checked against what was
 * written without any external program.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/LogLine.h"
#include "common/TestHome.h"
#include "frame/RichEditView.h"
#include "frame/TfLog.h"

namespace zumbio {
namespace {

// One run of text with the formatting the tests compare.
struct Fragment {
  QString text;
  bool bold, italic, underline;
  QColor color;
};

// The text fragments of a document, one list per paragraph.
QList<QList<Fragment>> Fragments(const QTextDocument& document) {
  QList<QList<Fragment>> out;
  // Each QTextBlock is one paragraph, so a trailing line break leaves an empty last block.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QList<Fragment> line;
    // A fragment is a maximal run with one character format, so a change of style starts a new
    // fragment.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // Bold means any weight at or above QFont::Bold, not just exactly Bold.
      line.append({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(),
                   f.foreground().color()});
    }
    out.append(line);
  }
  return out;
}

TEST(Log, LogLineWritesTheTimeInItalicsAndTheLowerCasedTagInBold) {
  test::ScopedHome home;
  TfLog log;
  // Cleared first so that the first paragraph is the one LogLine writes and lines[0] is its time.
  log.View()->clear();
  LogLine(QStringLiteral("BOSS Key"), QStringLiteral("ERRO ao Programar ÁGUA Ç"));
  const auto lines = Fragments(*log.View()->document());
  // LogLine yields two paragraphs: the time alone in italics, then the bracketed tag and the
  // message.
  ASSERT_GE(lines.size(), 2);
  ASSERT_EQ(lines[0].size(), 1);
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(lines[0][0].text).hasMatch());
  EXPECT_TRUE(lines[0][0].italic);
  ASSERT_EQ(lines[1].size(), 2);
  EXPECT_EQ(lines[1][0].text, QStringLiteral("[boss key]"));
  EXPECT_TRUE(lines[1][0].bold);
  EXPECT_EQ(lines[1][1].text, QStringLiteral(" erro ao programar Água Ç"));  // A to Z only
  EXPECT_FALSE(lines[1][1].bold);
}

TEST(Log, AppendMarkupKeepsUnknownTagsAsTextAndEndsWithALineBreak) {
  QTextEdit edit;
  const QColor font = edit.palette().color(QPalette::Text);
  // "<b>" is a known tag, but "< 2" is not, so it stays in the text as written.
  AppendMarkupToRichEdit(&edit, QStringLiteral("a<b>b</b> 1 < 2"));
  // Neither colour tag is closed; the second, unknown one switches the rest back to the default
  // colour.
  AppendMarkupToRichEdit(&edit, QStringLiteral("<color=clRed>r<color=azulado>x"));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab 1 < 2\nrx\n"));
  const auto lines = Fragments(*edit.document());
  ASSERT_EQ(lines.size(), 3);  // two lines and the empty one after the last break
  ASSERT_EQ(lines[0].size(), 3);
  EXPECT_FALSE(lines[0][0].bold);
  EXPECT_EQ(lines[0][1].text, "b");
  EXPECT_TRUE(lines[0][1].bold);
  EXPECT_EQ(lines[0][2].text, " 1 < 2");
  EXPECT_FALSE(lines[0][2].bold);
  ASSERT_EQ(lines[1].size(), 2);
  EXPECT_EQ(lines[1][0].color, QColor(Qt::red));
  EXPECT_EQ(lines[1][1].color, font);  // an unknown colour writes in the default colour
  EXPECT_TRUE(lines[2].isEmpty());
}

// A reader for the part of RTF the log writes: groups, \b \i \ul \cfN, the
// colour table, \'hh and \uN escapes, \par.
QList<QList<Fragment>> ReadRtf(const QByteArray& rtf) {
  // Formatting state of one RTF group; skip marks a table group whose text must not become output.
  struct State { bool b = false, i = false, ul = false; int cf = 0; bool skip = false; };
  // The stack starts with a root state, so text before the first '{' has a state to use.
  QList<State> stack{State{}};
  QList<QColor> colors;
  bool colorSeen = false;  // the table's first entry, without values, is the default colour
  // Starts with one empty paragraph; each \par opens the next one.
  QList<QList<Fragment>> lines{{}};
  int r = 0, g = 0, b = 0;
  auto emitText = [&](const QString& text) {
    const State& s = stack.last();
    if (s.skip) return;
    // colors.value returns an invalid QColor for an index past the table, so \cf0 and unknown
    // indices give the default colour.
    lines.last().append({text, s.b, s.i, s.ul, colors.value(s.cf)});
  };
  for (qsizetype p = 0; p < rtf.size();) {
    const char c = rtf[p];
    // Opening a group copies the current state, and closing it drops that copy, which restores the
    // enclosing formatting and ends any skip.
    if (c == '{') { stack.append(stack.last()); ++p; continue; }
    if (c == '}') { stack.removeLast(); ++p; continue; }
    if (c == '\n' || c == '\r') { ++p; continue; }
    if (c != '\\') {
      qsizetype end = p;
      while (end < rtf.size() && !QByteArray("\\{}\r\n").contains(rtf[end])) ++end;
      const QByteArray run = rtf.mid(p, end - p);
      // Inside the colour table a ";" closes one entry; an entry with no \red before it becomes
      // the invalid default colour.
      if (stack.last().skip && run == ";") {
        colors.append(colorSeen ? QColor(r, g, b) : QColor());
        colorSeen = false;
      }
      else emitText(FromAnsi(run));
      p = end;
      continue;
    }
    // A backslash before a backslash or brace is the literal character.
    if (p + 1 < rtf.size() && QByteArray("\\{}").contains(rtf[p + 1])) { emitText(QString(QChar(rtf[p + 1]))); p += 2; continue; }
    // \'hh is one byte of the code page, decoded through FromAnsi.
    if (rtf.mid(p, 2) == "\\'") { emitText(FromAnsi(QByteArray::fromHex(rtf.mid(p + 2, 2)))); p += 4; continue; }
    // A control word is lower-case letters, an optional signed number, and one optional space that
    // belongs to the word.
    static const QRegularExpression word("^\\\\([a-z]+)(-?\\d+)? ?");
    const auto m = word.match(QString::fromLatin1(rtf.mid(p, 40)));
    // An unrecognised control symbol is stepped over one byte at a time.
    if (!m.hasMatch()) { ++p; continue; }
    const QString name = m.captured(1);
    const int value = m.captured(2).toInt();
    State& s = stack.last();
    // The skip flag lives in the group's state, so it ends at the group's closing brace.
    if (name == "fonttbl" || name == "colortbl") s.skip = true;
    else if (name == "b") s.b = true;
    else if (name == "i") s.i = true;
    else if (name == "ul") s.ul = true;
    else if (name == "cf") s.cf = value;
    else if (name == "red") r = value, colorSeen = true;
    else if (name == "green") g = value;
    else if (name == "blue") b = value;
    else if (name == "par") lines.append(QList<Fragment>{});
    else if (name == "u") { emitText(QString(QChar(static_cast<char16_t>(value)))); p += m.capturedLength() + 1; continue; }
    p += m.capturedLength();
  }
  return lines;
}

TEST(Log, SalvarWritesRichTextWithTheStylesAndColours) {
  test::ScopedHome home;
  TfLog log;
  log.View()->clear();
  AppendMarkupToRichEdit(log.View(), QStringLiteral("<b>negrito</b> <i>itálico</i> <u>sub{}</u> "
                                                    "<color=clBlue>azul \\ € ☺</color>"));
  QTemporaryDir dir;
  const QString file = dir.path() + "/Zmb Text Log.rtf";
  ASSERT_TRUE(log.SaveTo(file));
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray rtf = in.readAll();
  // The header names code page 1252, which the \'hh escapes are read against.
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  QList<Fragment> runs;
  for (const auto& line : ReadRtf(rtf)) runs += line;
  QString text;
  for (const Fragment& f : runs) text += f.text;
  // The joined text exercises every escape kind: braces, a backslash, accented letters and
  // characters outside the code page.
  EXPECT_EQ(text, QStringLiteral("negrito itálico sub{} azul \\ € ☺"));
  auto find = [&runs](const QString& t) {
    for (const Fragment& f : runs)
      if (f.text.contains(t)) return f;
    return Fragment{};
  };
  EXPECT_TRUE(find("negrito").bold);
  EXPECT_TRUE(find("lico").italic);  // the accent is an escape of its own
  EXPECT_TRUE(find("sub").underline);
  EXPECT_EQ(find("azul").color.name(), QColor(Qt::blue).name());
  EXPECT_FALSE(find("azul").bold);

  // When LibreOffice is there, it must read the same text.
  const QString office = QStandardPaths::findExecutable("libreoffice");
  // The reader checks above have already run; without the converter the rest is skipped.
  if (office.isEmpty()) GTEST_SKIP() << "libreoffice not installed: checked with the reader above only";
  QProcess convert;
  // The converter writes into the same temporary directory, naming the output after the input with
  // a .txt extension.
  convert.start(office, {"--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.path(), file});
  // The conversion may be slow to start, so the wait allows two minutes.
  ASSERT_TRUE(convert.waitForFinished(120000));
  QFile txt(dir.path() + "/Zmb Text Log.txt");
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(txt.readAll()).contains(QStringLiteral("negrito itálico sub{} azul \\ € ☺")));
}

TEST(Log, LimparEmptiesTheView) {
  test::ScopedHome home;
  TfLog log;
  LogLine("t", "x");
  log.Clear();
  EXPECT_TRUE(log.View()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace zumbio
