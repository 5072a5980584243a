/*
 * Builds the wizard around a colour panel, an opacity bar from 0 to 255, and a web view that first
 * shows the instructions. A left-button release over the bar writes the PNG through MakePicture.
 * On success it restarts the one-shot timer t1, and when t1 fires, ShowPreview reloads the page
 * with the new picture. Run shows the dialog modally, and on acceptance Result makes sure the file
 * exists before returning its path.
 */
#include "media/TfPNG.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "media/ColourPanel.h"
#include "media/TransparentPng.h"

namespace zumbio {
namespace {

constexpr int kDefaultOpacity = 100;
constexpr int kPreviewDelayMs = 1000;

// QColor channels run from 0 to 255, so narrowing each one to quint8 keeps its value.
Rgb RgbOf(const QColor& colour) { return {quint8(colour.red()), quint8(colour.green()), quint8(colour.blue())}; }

}  // namespace

std::optional<QString> OpenTransparentBackgroundWizard(QWidget* parent) {
  TfPNG wizard(SavedPreviewLook(), parent);
  return wizard.Run();
}

TfPNG::TfPNG(const PreviewLook& look, QWidget* parent) : QDialog(parent), look_(look) {
  setObjectName(QStringLiteral("TfPNG"));
  setWindowTitle(QStringLiteral("Zumbio - Imagem Transparente"));

  cp1 = new ColourPanel(this);
  tbPNG = new QSlider(Qt::Horizontal, this);
  tbPNG->setObjectName(QStringLiteral("tbPNG"));
  tbPNG->setRange(0, 255);
  // Starts at 100, the same value the level label is created with below.
  tbPNG->setValue(kDefaultOpacity);
  tbPNG->setPageStep(16);
  tbPNG->setTickPosition(QSlider::TicksBelow);
  tbPNG->setTickInterval(16);
  tbPNG->installEventFilter(this);
  auto* level = new QLabel(QString::number(kDefaultOpacity), this);
  level->setMinimumWidth(24);
  connect(tbPNG, &QSlider::valueChanged, level, [level](int value) { level->setNum(value); });

  ew1 = new QWebEngineView(this);
  ew1->setObjectName(QStringLiteral("ew1"));
  ew1->setContextMenuPolicy(Qt::NoContextMenu);
  ew1->setMinimumSize(420, 180);
  ew1->setHtml(PngInstructionsPage());

  btOk = new QPushButton(QStringLiteral("OK"), this);
  btOk->setDefault(true);
  btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // Single-shot and restarted on each successful write, so a quick series of releases gives one
  // preview, a second after the last write.
  t1.setSingleShot(true);
  t1.setInterval(kPreviewDelayMs);
  connect(&t1, &QTimer::timeout, this, &TfPNG::ShowPreview);

  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("Cor:"), this), 0, 0, Qt::AlignTop);
  form->addWidget(cp1, 0, 1, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Nível de visibilidade (0 a 255):"), this), 1, 0, 1, 3);
  form->addWidget(tbPNG, 2, 0, 1, 2);
  form->addWidget(level, 2, 2);
  form->addWidget(new QLabel(QStringLiteral("Preview:"), this), 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btOk);
  buttons->addWidget(btCancelar);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(ew1, 1);
  column->addLayout(buttons);
}

bool TfPNG::eventFilter(QObject* watched, QEvent* event) {
  // The picture follows the bar when the mouse lets go of it, whether the
  // handle was dragged or the groove clicked.
  if (watched == tbPNG && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The bar takes the release first, so the value is the one let go at.
    QMetaObject::invokeMethod(this, [this] {
      // Runs once control is back in the event loop. Only a successful write schedules the
      // preview; after a failed one the error page stays in the view.
      if (MakePicture()) t1.start();
    }, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

bool TfPNG::MakePicture() {
  QString why;
  // The picture is written from the panel's colour and the bar's value as they are now; on failure
  // `why` carries the reason to the log and the view.
  if (WriteTransparentPng(TransparentPngPath(), RgbOf(cp1->Selected()), quint8(tbPNG->value()), &why)) return true;
  LogLine(QStringLiteral("erro"), QStringLiteral("Imagem transparente: ") + why);
  // The reason is escaped because it is placed inside HTML.
  ew1->setHtml(QStringLiteral("<html><h3>Não foi possível gravar a imagem</h3><p>%1</p></html>").arg(why.toHtmlEscaped()));
  return false;
}

void TfPNG::ShowPreview() {
  QUrl picture = QUrl::fromLocalFile(TransparentPngPath());
  // The counter gives each preview a different address (…png?1, then …png?2), so the view cannot
  // reuse the picture from the previous load.
  picture.setQuery(QString::number(++previews_));
  // A local address as the page's base lets it show the local pictures.
  ew1->setHtml(PngPreviewPage(look_, picture.toString()), QUrl::fromLocalFile(Folders::Image()));
}

std::optional<QString> TfPNG::Run() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Result();
}

std::optional<QString> TfPNG::Result() {
  const QString path = TransparentPngPath();
  // Writes the picture only when the file is absent. A file already on disk, from a release or an
  // earlier run, is returned as it is.
  if (!QFileInfo::exists(path) && !MakePicture()) return std::nullopt;
  return path;
}

}  // namespace zumbio
