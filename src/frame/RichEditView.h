#pragma once
// The system log's view: marked-up text appended to a QTextEdit, and the
// view's contents written as a rich-text (RTF) file that word processors open.
#include <QByteArray>
#include <QString>

class QTextDocument;
class QTextEdit;

namespace zumbio {

// Appends the marked-up text (RichEditMarkup.h) at the end of the view with
// its styles, then a line break; the view scrolls to the last line.
void AppendMarkupToRichEdit(QTextEdit* edit, const QString& markup);

// The document as RTF: paragraphs, bold, italic, underline and text colours;
// Windows-1252 text with \u escapes for anything else.
QByteArray DocumentToRtf(const QTextDocument& document);

}  // namespace zumbio
