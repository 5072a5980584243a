/*
 * A log window that, from construction until destruction, is the program's log sink: every line
 * handed to the sink is appended as markup to a read-only text view. Buttons and a context menu
 * clear the view or save it as RTF. showEvent, hideEvent and ReportShown together decide when the
 * data-file status lines are added. They are added on each fresh showing, but not when the window
 * comes back from being minimised, and not a second time when start-up reported before the first
 * showing.
 */
#include "frame/TfLog.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "base/TextFile.h"
#include "frame/RichEditView.h"

namespace zumbio {

TfLog::TfLog(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Log"));
  setObjectName(QStringLiteral("TfLog"));

  pControle = new QWidget(this);
  pControle->setObjectName(QStringLiteral("pControle"));
  auto* limpar = new QPushButton(QStringLiteral("Limpar"), pControle);
  auto* salvar = new QPushButton(QStringLiteral("Salvar"), pControle);
  auto* bar = new QHBoxLayout(pControle);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->addWidget(limpar);
  bar->addWidget(salvar);
  connect(limpar, &QPushButton::clicked, this, &TfLog::Clear);
  connect(salvar, &QPushButton::clicked, this, &TfLog::SaveWithDialog);

  mLog = new QTextEdit(this);
  mLog->setObjectName(QStringLiteral("mLog"));
  mLog->setReadOnly(true);
  mLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  mLog->setFont(font);

  pmLog = new QMenu(this);
  QAction* copy = pmLog->addAction(QStringLiteral("Copiar"), mLog, &QTextEdit::copy);
  copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  QAction* all = pmLog->addAction(QStringLiteral("Selecionar tudo"), mLog, &QTextEdit::selectAll);
  all->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  pmLog->addSeparator();
  pmLog->addAction(QStringLiteral("Limpar"), this, &TfLog::Clear);
  pmLog->addAction(QStringLiteral("Salvar"), this, &TfLog::SaveWithDialog);
  // The custom policy replaces the view's built-in menu with pmLog, popped up at the click point
  // mapped from viewport to screen coordinates.
  mLog->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mLog, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmLog->popup(mLog->viewport()->mapToGlobal(at)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pControle);
  layout->addWidget(mLog);

  AppendMarkupToRichEdit(mLog, QStringLiteral("<b>Zumbio</b> 1.12 ®¹"));
  savedHeight_ = TXMLConfig().Read(Keys::Log::Altura);

  // Repaints are held off while the line is appended and resumed after it.
  SetLogSink([this](const QString& line) {
    mLog->setUpdatesEnabled(false);
    AppendMarkupToRichEdit(mLog, line);
    mLog->setUpdatesEnabled(true);
  });
}

// Unhooks the sink so that later log lines do not reach the deleted view.
TfLog::~TfLog() { SetLogSink(nullptr); }

void TfLog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (hiddenByMinimising_) return;  // back from a minimised window: no new showing
  // The flag set by ReportShown is spent on the first showing, which then adds nothing.
  if (reportedBeforeShow_) reportedBeforeShow_ = false;
  else ReportDataFiles();
}

void TfLog::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden because its own child window, or the connector it is docked in, was minimised?
  hiddenByMinimising_ = false;
  // Walks every ancestor, so a minimised outer child window counts as well as the nearest one.
  for (QWidget* up = parentWidget(); up; up = up->parentWidget())
    if (qobject_cast<QMdiSubWindow*>(up) && up->isMinimized()) hiddenByMinimising_ = true;
}

void TfLog::ReportShown() {
  if (isVisible()) return;  // showEvent has reported already
  ReportDataFiles();
  reportedBeforeShow_ = true;
}

void TfLog::ReportDataFiles() {
  // A timestamp line, such as "<i>14:05:09</i>", heads each report.
  AppendMarkupToRichEdit(mLog, QStringLiteral("<i>") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                                   QStringLiteral("</i>"));
  for (const char* name : {"uol.zmb", "bol.zmb"}) {
    // Each of the two names is looked up in the program folder and reported as "OK" or "Erro".
    const bool there = QFile::exists(Folders::Program() + QLatin1String(name));
    AppendMarkupToRichEdit(mLog, QStringLiteral("Arquivo <b>%1</b>: %2")
                                     .arg(QLatin1String(name), there ? QStringLiteral("OK") : QStringLiteral("Erro")));
  }
}

void TfLog::Clear() { mLog->clear(); }

bool TfLog::SaveTo(const QString& fileName) {
  if (WriteFileAtomically(fileName, DocumentToRtf(*mLog->document()))) return true;
  // This line goes through LogLine, so while this window is the sink it appears in this same view.
  LogLine(QStringLiteral("erro"), QStringLiteral("não foi possível salvar o log em ") + fileName);
  return false;
}

void TfLog::SaveWithDialog() {
  QFileDialog dialog(this, QString(), QStringLiteral("Zmb Text Log"),
                     QStringLiteral("Documentos Richtext (*.rtf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("rtf"));
  // Cancelling, or a dialog that returns no file, saves nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveTo(dialog.selectedFiles().constFirst());
}

}  // namespace zumbio
