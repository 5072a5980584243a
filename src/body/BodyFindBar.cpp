/*
 * Builds the find bar's row of widgets and drives the web view's own search. Text changes and the
 * buttons call Find, which asks the page to search; the page's findTextFinished answer reaches
 * ShowResult, which writes the count. Return and Enter in the field are caught by the event filter
 * so they search instead of reaching the line edit. The Escape shortcut is enabled only between
 * Open and Close, so otherwise Esc is left to the rest of the window.
 */
#include "body/BodyFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace zumbio {
namespace {

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);  // the focus stays in the field
  return button;
}

}  // namespace

BodyFindBar::BodyFindBar(QWebEngineView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName(QStringLiteral("pProcurar"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(QStringLiteral("Procurar:"), this));
  feProcurar = new QLineEdit(this);
  feProcurar->setObjectName(QStringLiteral("feProcurar"));
  feProcurar->setClearButtonEnabled(true);
  feProcurar->installEventFilter(this);
  layout->addWidget(feProcurar, 1);
  fbAnterior = Button(this, "fbAnterior", QStringLiteral("▲"), QStringLiteral("Anterior (Shift+Enter)"));
  fbProxima = Button(this, "fbProxima", QStringLiteral("▼"), QStringLiteral("Próxima (Enter)"));
  layout->addWidget(fbAnterior);
  layout->addWidget(fbProxima);
  lContagem = new QLabel(this);
  lContagem->setObjectName(QStringLiteral("lContagem"));
  // Wide enough for the longest text it shows, so the row does not shift as the count changes.
  lContagem->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Nada encontrado")));
  layout->addWidget(lContagem);
  fbFechar = Button(this, "fbFechar", QStringLiteral("×"), QStringLiteral("Fechar (Esc)"));
  layout->addWidget(fbFechar);

  // A new text searches with no direction flag, so the view starts over for it.
  connect(feProcurar, &QLineEdit::textChanged, this, [this] { Find(false); });
  connect(fbProxima, &QToolButton::clicked, this, [this] { Find(false); });
  connect(fbAnterior, &QToolButton::clicked, this, [this] { Find(true); });
  connect(fbFechar, &QToolButton::clicked, this, &BodyFindBar::Close);
  // Answers come back asynchronously, including the one to an empty search that clears the
  // highlight.
  connect(view_.page(), &QWebEnginePage::findTextFinished, this, &BodyFindBar::ShowResult);
  // With WidgetWithChildrenShortcut on the parent, Esc fires while the focus is anywhere inside
  // the parent; without a parent, only inside the bar.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), parent ? parent : this, [this] { Close(); },
                          Qt::WidgetWithChildrenShortcut);
  escape_->setEnabled(false);
  hide();
}

void BodyFindBar::Open() {
  show();
  escape_->setEnabled(true);
  feProcurar->setFocus(Qt::ShortcutFocusReason);
  feProcurar->selectAll();
}

void BodyFindBar::Close() {
  // Returns early when already hidden, so Closed is emitted once per opening.
  if (isHidden()) return;
  hide();
  escape_->setEnabled(false);
  view_.page()->findText(QString());  // the highlight goes
  lContagem->clear();
  emit Closed();
}

QString BodyFindBar::CountText() const { return lContagem->text(); }

// The view goes on from its current match when the text is the same and
// starts anew when it changed.
void BodyFindBar::Find(bool backward) {
  const QString text = feProcurar->text();
  // An empty field clears the highlight and the count instead of searching for nothing.
  if (text.isEmpty()) {
    view_.page()->findText(QString());
    lContagem->clear();
    return;
  }
  view_.page()->findText(text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void BodyFindBar::ShowResult(const QWebEngineFindTextResult& result) {
  if (feProcurar->text().isEmpty()) return;  // the answer to clearing
  // activeMatch counts from 1, so the third of seven matches reads "3 de 7".
  lContagem->setText(result.numberOfMatches() == 0
                         ? QStringLiteral("Nada encontrado")
                         : QStringLiteral("%1 de %2").arg(result.activeMatch()).arg(result.numberOfMatches()));
}

bool BodyFindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == feProcurar && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Shift picks the backward search; Enter alone goes forward.
      Find(key->modifiers().testFlag(Qt::ShiftModifier));
      // Returning true keeps the key from reaching the line edit.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zumbio
