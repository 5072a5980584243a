/*
 * Builds the colour panel and sends every way of choosing a colour through Select: the grid
 * squares, "Preto", "Default" and the colour dialog. Select updates selected_ and the swatch, then
 * emits chosen.
 */
#include "media/ColourPanel.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace zumbio {
namespace {

// The grid's colours, two rows of eight.
const char* const kCommon[] = {"#800000", "#FF0000", "#FF8000", "#FFFF00", "#808000", "#00FF00", "#008000", "#008080",
                               "#00FFFF", "#0000FF", "#000080", "#800080", "#FF00FF", "#C0C0C0", "#808080", "#404040"};

// A 14 by 14 pixmap filled with the colour becomes each grid button's icon.
QIcon Square(const QColor& colour) {
  QPixmap square(14, 14);
  square.fill(colour);
  return QIcon(square);
}

}  // namespace

ColourPanel::ColourPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cp1"));
  swatch_ = new QLabel(this);
  swatch_->setFixedSize(40, 22);
  swatch_->setFrameShape(QFrame::Box);
  black_ = new QToolButton(this);
  black_->setText(QStringLiteral("Preto"));
  default_ = new QToolButton(this);
  default_->setText(QStringLiteral("Default: Branco"));
  others_ = new QToolButton(this);
  others_->setText(QStringLiteral("Outras cores..."));

  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  int i = 0;
  for (const char* name : kCommon) {
    const QColor colour = QColor::fromString(QLatin1String(name));
    auto* square = new QToolButton(this);
    square->setIcon(Square(colour));
    square->setToolTip(colour.name().toUpper());
    square->setAutoRaise(true);
    connect(square, &QToolButton::clicked, this, [this, colour] { Select(colour); });
    // Index i goes to row i/8 and column i%8, so the tenth entry, i = 9, lands in row 1, column 1.
    grid->addWidget(square, i / 8, i % 8);
    ++i;
  }
  connect(black_, &QToolButton::clicked, this, [this] { Select(Qt::black); });
  connect(default_, &QToolButton::clicked, this, [this] { Select(Qt::white); });
  connect(others_, &QToolButton::clicked, this, [this] {
    // The dialog opens on the current colour. A cancelled dialog gives an invalid colour, which
    // changes nothing.
    const QColor colour = QColorDialog::getColor(selected_, this);
    if (colour.isValid()) Select(colour);
  });

  auto* top = new QHBoxLayout;
  top->addWidget(swatch_);
  top->addWidget(black_);
  top->addWidget(default_);
  top->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(top);
  column->addLayout(grid);
  column->addWidget(others_, 0, Qt::AlignLeft);
  // Starting on white makes the swatch show the default. chosen fires here too, before any outside
  // receiver can be connected.
  Select(Qt::white);
}

void ColourPanel::Select(const QColor& colour) {
  selected_ = colour;
  // The swatch is painted through a style sheet using colour.name(), the "#rrggbb" form. The
  // tooltip shows it in capitals, such as "#FF8000".
  swatch_->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
  swatch_->setToolTip(colour.name().toUpper());
  emit chosen(colour);
}

}  // namespace zumbio
