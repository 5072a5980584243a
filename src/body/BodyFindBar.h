#pragma once
// The find bar over a body: a field, "Anterior" and "Próxima", the count of
// matches ("2 de 5") and a close button. The search is the web view's own:
// typing searches at once from the top, Enter (or "Próxima") goes to the next
// match, Shift+Enter (or "Anterior") to the one before, both going round; Esc
// (in the bar or in what shares its parent, the body) or the close button hide
// the bar and take the highlight away.
#include <QWidget>

class QLabel;
class QLineEdit;
class QShortcut;
class QToolButton;
class QWebEngineFindTextResult;
class QWebEngineView;

namespace zumbio {

class BodyFindBar : public QWidget {
  Q_OBJECT
 public:
  BodyFindBar(QWebEngineView& view, QWidget* parent = nullptr);

  // Shows the bar with the focus in its field (its text selected, to type over).
  void Open();
  void Close();

  // "2 de 5", "Nada encontrado", or empty before a search.
  QString CountText() const;

  QLineEdit* feProcurar;
  QToolButton *fbAnterior, *fbProxima, *fbFechar;
  QLabel* lContagem;

 signals:
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Find(bool backward);
  void ShowResult(const QWebEngineFindTextResult& result);

  QWebEngineView& view_;
  QShortcut* escape_;
};

}  // namespace zumbio
