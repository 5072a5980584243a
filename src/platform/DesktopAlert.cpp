#include "platform/DesktopAlert.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zumbio {

DesktopAlert::DesktopAlert()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("nxAlert"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedWidth(kWidth);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFA));
  setPalette(colours);

  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(8, 6, 6, 6);
  column->setSpacing(4);

  auto* head = new QHBoxLayout;
  picture = new QLabel(frame);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setFixedSize(32, 32);
  picture->setScaledContents(true);
  picture->setCursor(Qt::PointingHandCursor);
  picture->installEventFilter(this);
  caption = new QLabel(frame);
  caption->setObjectName(QStringLiteral("caption"));
  caption->setTextFormat(Qt::PlainText);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  optionsButton = new QToolButton(frame);
  optionsButton->setObjectName(QStringLiteral("options"));
  optionsButton->setText(QStringLiteral("…"));
  optionsButton->setToolTip(QStringLiteral("Opções"));
  optionsButton->setAutoRaise(true);
  optionsButton->hide();
  closeButton = new QToolButton(frame);
  closeButton->setObjectName(QStringLiteral("close"));
  closeButton->setText(QStringLiteral("×"));
  closeButton->setToolTip(QStringLiteral("Fechar"));
  closeButton->setAutoRaise(true);
  head->addWidget(picture);
  head->addWidget(caption, 1);
  head->addWidget(optionsButton, 0, Qt::AlignTop);
  head->addWidget(closeButton, 0, Qt::AlignTop);
  column->addLayout(head);

  text = new QLabel(frame);
  text->setObjectName(QStringLiteral("text"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  column->addWidget(text);

  link = new QLabel(frame);
  link->setObjectName(QStringLiteral("link"));
  link->setTextFormat(Qt::PlainText);
  link->setWordWrap(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(QStringLiteral("color: #1a4fb4; text-decoration: underline;"));
  link->installEventFilter(this);
  link->hide();
  column->addWidget(link);

  footer = new QLabel(frame);
  footer->setObjectName(QStringLiteral("footer"));
  footer->setTextFormat(Qt::PlainText);
  QFont small = footer->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  footer->setFont(small);
  footer->setStyleSheet(QStringLiteral("color: #505868;"));
  column->addWidget(footer);

  delay.setSingleShot(true);
  connect(&delay, &QTimer::timeout, this, &QWidget::hide);
  connect(optionsButton, &QToolButton::clicked, this, &DesktopAlert::LinkClicked);
  connect(closeButton, &QToolButton::clicked, this, [this] {
    delay.stop();
    hide();
  });
}

void DesktopAlert::SetPicture(const QPixmap& pixmap) { picture->setPixmap(pixmap); }

void DesktopAlert::SetLink(const QString& address) {
  link->setText(address);
  link->setVisible(!address.isEmpty());
  optionsButton->setVisible(!address.isEmpty());
}

void DesktopAlert::SetSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
}

void DesktopAlert::Popup(const QString& captionText, const QString& bodyText, const QString& footerText, int delayMs) {
  caption->setText(captionText);
  // The service's line breaks (CR LF) are one break here.
  text->setText(QString(bodyText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
  footer->setText(footerText);
  footer->setVisible(!footerText.isEmpty());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
  const QSize room(area.width() - 2 * kMargin, area.height() - 2 * kMargin);
  setFixedWidth(std::min(width_ > 0 ? width_ : kWidth, room.width()));
  if (height_ > 0) {
    setFixedHeight(std::min(height_, room.height()));
  } else {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    adjustSize();
  }
  move(area.right() - width() - kMargin, area.bottom() - height() - kMargin);
  show();
  raise();
  delay.start(delayMs);
}

bool DesktopAlert::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == picture || watched == link) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == picture) emit PictureClicked();
    else emit LinkClicked();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zumbio
