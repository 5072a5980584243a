#pragma once
// "Comentar": the quote dialog. It shows the quoted line read-only and takes
// a comment of at most 200 characters; the room window then sends the quote
// with the comment.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zumbio {

class TfQuote : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxComment = 200;
  TfQuote(const QString& quoted, QWidget* parent = nullptr);

  QString Comment() const;
  // The quoted text as the dialog shows it: the quote marks of an earlier
  // quote taken out and its arrow as a character.
  static QString PrepareQuoted(const QString& quoted);
  // The composer text for a quote and the dialog's comment.
  static QString ComposerText(const QString& quoted, const QString& comment);

  QPlainTextEdit* mQuoted;
  QLineEdit* eComment;
  QLabel* lCount;
};

}  // namespace zumbio
