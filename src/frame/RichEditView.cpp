/*
 * Moves log text into and out of a QTextEdit. AppendMarkupToRichEdit inserts the parsed runs at
 * the document's end with their formats, ends the paragraph and scrolls down. DocumentToRtf walks
 * every block and fragment, writing each fragment as an RTF group with its style flags and
 * colour-table index. It escapes text through AppendRtfText and builds the colour table from the
 * colours it meets.
 */
#include "frame/RichEditView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "base/CodePage.h"
#include "frame/RichEditMarkup.h"

namespace zumbio {
namespace {

// Red sits in the lowest byte, so 0x0000FF becomes pure red.
QColor ToQColor(ToolkitColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void AppendRtfText(QByteArray& out, const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // These three characters are RTF syntax, so each gets a leading backslash.
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == u'\n' || u == QChar::LineSeparator) {
      out += "\\line ";
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u >= 0x20 && u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x20) {
      continue;  // other control characters have no place in the file
    } else if (const int byte = AnsiByteOf(c); byte >= 0) {
      out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
    } else {
      out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
    }
  }
}

}  // namespace

void AppendMarkupToRichEdit(QTextEdit* edit, const QString& markup) {
  QTextCursor cursor(edit->document());
  cursor.movePosition(QTextCursor::End);
  // A run without a colour gets the palette's text colour explicitly, so it does not take on the
  // colour of earlier text.
  const QColor fontColor = edit->palette().color(QPalette::Text);
  for (const MarkupRun& run : ParseRichEditMarkup(markup)) {
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setForeground(run.color ? ToQColor(*run.color) : fontColor);
    cursor.insertText(run.text, format);
  }
  // The new block gets empty formats, so the next append starts on its own line without the last
  // run's style.
  cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
  QScrollBar* bar = edit->verticalScrollBar();
  bar->setValue(bar->maximum());
}

QByteArray DocumentToRtf(const QTextDocument& document) {
  QList<QRgb> colors;  // the colour table; index 0 is the default colour
  auto colorIndex = [&colors](const QTextCharFormat& format) {
    // A fragment with no explicit foreground uses \cf0, the default. Other colours get their table
    // index plus one, because the table opens with an empty entry. For example, red, then blue,
    // then red gives \cf1, \cf2, \cf1.
    if (!format.hasProperty(QTextFormat::ForegroundBrush)) return 0;
    const QRgb rgb = format.foreground().color().rgb() & 0xFFFFFF;
    qsizetype i = colors.indexOf(rgb);
    if (i < 0) {
      colors.append(rgb);
      i = colors.size() - 1;
    }
    return static_cast<int>(i) + 1;
  };

  QByteArray body;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      body += "{";
      if (format.fontWeight() >= QFont::Bold) body += "\\b";
      if (format.fontItalic()) body += "\\i";
      if (format.fontUnderline()) body += "\\ul";
      body += "\\cf" + QByteArray::number(colorIndex(format)) + ' ';
      AppendRtfText(body, fragment.text());
      body += "}";
    }
    // \par goes between blocks only, so the last block adds no paragraph after it.
    if (block.next().isValid()) body += "\\par\n";
  }

  // The header is built after the body because the colour table is complete only then. \fs16 sets
  // the font size in half-points, which is 8 points.
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\n{\\colortbl ;";
  for (const QRgb rgb : colors)
    rtf += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
           QByteArray::number(qBlue(rgb)) + ';';
  rtf += "}\n\\pard\\f0\\fs16 " + body + "\n}\n";
  return rtf;
}

}  // namespace zumbio
