/*
 * Builds the "Comentar" dialog and the two text helpers used around it. PrepareQuoted cleans a
 * line before the dialog shows it, the dialog collects a comment, and ComposerText wraps the quote
 * and the comment for the composer. ComposerText adds the "&#8220;" and "&#8221;" entities, and
 * PrepareQuoted removes them, so quoting an earlier quote leaves one pair of marks, not nested
 * pairs.
 */
#include "room/TfQuote.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zumbio {

// Every occurrence is removed, not only the outer pair. For example, "&#8220;oi&#8221; &#8592;
// tudo" becomes "oi ← tudo".
QString TfQuote::PrepareQuoted(const QString& quoted) {
  QString text = quoted;
  text.remove(QStringLiteral("&#8220;")).remove(QStringLiteral("&#8221;"));
  return text.replace(QStringLiteral("&#8592;"), QStringLiteral("←"));
}

// A comment of only spaces counts as empty, and the quote goes out bare, without marks. A real
// comment is appended untrimmed: "x" with "legal" gives "&#8220;x&#8221; ← legal".
QString TfQuote::ComposerText(const QString& quoted, const QString& comment) {
  if (comment.trimmed().isEmpty()) return quoted;
  return QStringLiteral("&#8220;") + quoted + QStringLiteral("&#8221; ← ") + comment;
}

TfQuote::TfQuote(const QString& quoted, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fQuote"));
  setWindowTitle(QStringLiteral("Comentar"));
  auto* layout = new QVBoxLayout(this);
  mQuoted = new QPlainTextEdit(quoted, this);
  mQuoted->setReadOnly(true);
  mQuoted->setFixedHeight(70);
  eComment = new QLineEdit(this);
  // The field refuses input past kMaxComment characters, so the counter never goes above the
  // limit.
  eComment->setMaxLength(kMaxComment);
  // The 200 in this label and in the lambda below is written out, so it has to be changed together
  // with kMaxComment.
  lCount = new QLabel(QStringLiteral("0/200"), this);
  // The count is QString::size(), which counts UTF-16 code units, and it is refreshed on every
  // edit.
  connect(eComment, &QLineEdit::textChanged, this,
          [this](const QString& text) { lCount->setText(QStringLiteral("%1/200").arg(text.size())); });
  auto* commentRow = new QHBoxLayout;
  commentRow->addWidget(eComment, 1);
  commentRow->addWidget(lCount);
  auto* buttons = new QDialogButtonBox(this);
  // As the default button, Ok takes Enter from the comment field and accepts the dialog.
  buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(mQuoted);
  layout->addLayout(commentRow);
  layout->addWidget(buttons);
  resize(420, 170);
}

// The text is returned exactly as typed. ComposerText is what decides whether a blank comment
// counts.
QString TfQuote::Comment() const { return eComment->text(); }

}  // namespace zumbio
