/*
 * One input line whose every change refills four read-only outputs, each through its own
 * converter. "Limpar" clears the input, and that same textChanged path empties the outputs. Open
 * wraps a new instance in a fixed-size child window of the frame. "Fechar" closes that child
 * window when the widget sits in one, else the widget itself.
 */
#include "frame/TfConverter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

#include "text/Converters.h"
#include "uisupport/FlatButton.h"
#include "uisupport/FrameServices.h"

namespace zumbio {
namespace {

// Shared by the input and all four outputs so that their columns line up.
constexpr int kEditWidth = 320;

// An output the user reads and copies; typing there would only be undone by
// the next change of the input.
QLineEdit* Output(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  edit->setMinimumWidth(kEditWidth);
  return edit;
}

}  // namespace

TfConverter::TfConverter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TfConverter"));
  setWindowTitle(QStringLiteral("Conversor de caracteres"));

  eTexto = new QLineEdit(this);
  eTexto->setObjectName(QStringLiteral("eTexto"));
  eTexto->setMinimumWidth(kEditWidth);
  eHacker = Output(this, "eHacker");
  eNeto = Output(this, "eNeto");
  eMatrix = Output(this, "eMatrix");
  eZorimba = Output(this, "eZorimba");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Texto a ser filtrado:"), this), 0, 0, 1, 2);
  grid->addWidget(eTexto, 1, 0, 1, 2);
  // Output rows: caption in column 0, edit in column 1, from row 2 down, so "H4ck3r" lands on row
  // 2 and "Zorimba" on row 5.
  const std::pair<const char*, QLineEdit*> outputs[] = {
      {"H4ck3r", eHacker}, {"Neto", eNeto}, {"Matrixxrose", eMatrix}, {"Zorimba", eZorimba}};
  int row = 2;
  for (const auto& [caption, edit] : outputs) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row++, 1);
  }

  sbClean = FlatButton(this, QStringLiteral("Limpar"), QStringLiteral("Limpar"));
  sbClean->setObjectName(QStringLiteral("sbClean"));
  sbClose = FlatButton(this, QStringLiteral("Fechar"), QStringLiteral("Fechar"));
  sbClose->setObjectName(QStringLiteral("sbClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(sbClean);
  buttons->addWidget(sbClose);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(eTexto, &QLineEdit::textChanged, this, &TfConverter::Convert);
  // Emptying the input empties the outputs with it.
  connect(sbClean, &QToolButton::clicked, eTexto, &QLineEdit::clear);
  connect(sbClose, &QToolButton::clicked, this, [this] {
    // Closing only this widget would hide it inside a child window that stays open.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) window->close();
    else close();
  });
}

QMdiSubWindow* TfConverter::Open(FrameServices& frame) {
  auto* converter = new TfConverter;
  QMdiSubWindow* window = frame.AddChild(converter);
  // No maximise button hint, matching the fixed size set below.
  window->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint);
  // Fixed at the size it is made with.
  window->adjustSize();
  // adjustSize first gives the window the size its layout asks for; that size is then locked.
  window->setFixedSize(window->size());
  window->show();
  return window;
}

void TfConverter::Convert(const QString& text) {
  eNeto->setText(NetoText(text));
  eHacker->setText(HackerText(text));
  eMatrix->setText(MatrixroseText(text));
  eZorimba->setText(ZorimbaText(text));
}

}  // namespace zumbio
