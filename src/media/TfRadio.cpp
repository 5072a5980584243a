#include "media/TfRadio.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "base/LogLine.h"
#include "media/StationList.h"
#include "platform/DesktopOpener.h"
#include "uisupport/FlatButton.h"

namespace zumbio {
namespace {

constexpr int kFrameMargin = 20;  // between the radio's right edge and the frame's

constexpr Qt::WindowFlags kFixedWindowButtons = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                Qt::WindowCloseButtonHint;

QToolButton* BlackButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  QToolButton* button = FlatButton(parent, caption, hint);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(false);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral(
      "QToolButton { background: #000; color: #FFF; border: 0; font-family: Verdana, sans-serif; font-size: 9px;"
      " padding: 0px 4px; }"
      "QToolButton:hover { text-decoration: underline; }"));
  // As high as its text, no more: it sits on the page's heading, not on the list below it.
  button->ensurePolished();
  button->setFixedHeight(button->fontMetrics().height() + 2);
  return button;
}

}  // namespace

QMdiSubWindow* TfRadio::Open(FrameServices& frame) {
  auto* radio = new TfRadio(false);
  QMdiSubWindow* window = frame.AddChild(radio);
  window->setWindowFlags(Qt::SubWindow | kFixedWindowButtons);
  window->adjustSize();
  window->setFixedSize(window->size());
  // At the top of the frame's work area, 20 pixels left of its right edge.
  if (const QWidget* area = window->parentWidget())
    window->move(qMax(0, area->width() - window->width() - kFrameMargin), 0);
  window->show();
  return window;
}

TfRadio::TfRadio(bool standalone, QWidget* parent) : QWidget(parent), standalone_(standalone) {
  setObjectName(QStringLiteral("TfRadio"));
  setWindowTitle(QStringLiteral("Zumbio - Rádio UOL"));
  if (standalone_) setWindowFlags(Qt::Window | kFixedWindowButtons);
  setFixedSize(kClientWidth, kClientHeight);

  wbRadio = new QWebEngineView(this);
  wbRadio->setObjectName(QStringLiteral("wbRadio"));
  // A station's page starts playing as soon as it has loaded.
  wbRadio->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  wbRadio->setGeometry(rect());

  // The way back is named in full by its hint: a caption that long would
  // cover the list page's heading.
  fb1 = BlackButton(this, "fb1", QStringLiteral("« Lista"), QStringLiteral("Voltar à lista de opções da Rádio UOL"));
  FlatButton1 = BlackButton(this, "FlatButton1", QStringLiteral("Editar Playlist"), QStringLiteral("Editar Playlist"));
  connect(fb1, &QToolButton::clicked, this, &TfRadio::ShowStationList);
  connect(FlatButton1, &QToolButton::clicked, this, &TfRadio::EditPlaylist);
  PlaceButtons();

  ShowStationList();
}

TfRadio::~TfRadio() = default;

void TfRadio::ShowStationList() {
  // The page goes through a file of its own: a station file of any length
  // makes a page of any length, more than the view takes from a string.
  // The byte order mark tells the view the page's encoding.
  if (!pageFolder_) pageFolder_ = std::make_unique<QTemporaryDir>();
  const QString pagePath = pageFolder_->filePath(QStringLiteral("radio.html"));
  QFile page(pagePath);
  if (!pageFolder_->isValid() || !page.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      page.write("\xEF\xBB\xBF" + LoadStationListPage().toUtf8()) < 0) {
    LogLine(QStringLiteral("erro"), QStringLiteral("Não foi possível montar a lista de estações em ") + pagePath);
    return;
  }
  page.close();
  wbRadio->load(QUrl::fromLocalFile(pagePath));
}

void TfRadio::EditPlaylist() {
  const QString path = StationFilePath();
  if (!QFileInfo::exists(path)) {
    LogLine(QStringLiteral("erro"), QStringLiteral("Não foi possível abrir o arquivo ") + path);
    return;
  }
  OpenUrl(QUrl::fromLocalFile(path));
}

void TfRadio::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  wbRadio->setGeometry(rect());
  PlaceButtons();
}

void TfRadio::PlaceButtons() {
  int right = width();
  for (QToolButton* button : {FlatButton1, fb1}) {
    button->adjustSize();
    right -= button->width();
    button->move(right, 0);
    button->raise();
    right -= 1;
  }
}

}  // namespace zumbio
