#pragma once
// A colour panel: a swatch of the chosen colour, "Preto" (no colour: black),
// "Default: Branco" (white, the default), a grid of common colours and
// "Outras cores..." (the desktop's full colour dialog).
#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zumbio {

class ColourPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ColourPanel(QWidget* parent = nullptr);

  QColor Selected() const { return selected_; }
  void Select(const QColor& colour);

  QToolButton* Black() const { return black_; }
  QToolButton* Default() const { return default_; }
  QToolButton* Others() const { return others_; }

 signals:
  void chosen(const QColor& colour);

 private:
  QColor selected_ = Qt::white;
  QLabel* swatch_;
  QToolButton *black_, *default_, *others_;
};

}  // namespace zumbio
