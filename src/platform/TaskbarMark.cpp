/*
 * Marks the main frame for waiting messages. Of gives each frame one TaskbarMark child. Mark and
 * Clear add and remove the title prefix and the marked picture, SetUnread sets the badge count,
 * and every change goes through ShowTray. The application turning active clears the mark. ShowTray
 * tells its own tray picture from one the frame set by comparing cache keys.
 */
#include "platform/TaskbarMark.h"

#include <QApplication>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>

namespace zumbio {

TaskbarMark& TaskbarMark::Of(QWidget* frame) {
  // Only direct children are searched, and a new mark is parented to the frame, so the frame owns
  // it.
  auto* mark = frame->findChild<TaskbarMark*>(QString(), Qt::FindDirectChildrenOnly);
  return mark ? *mark : *new TaskbarMark(frame);
}

TaskbarMark::TaskbarMark(QWidget* frame) : QObject(frame), frame_(frame) {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) Clear();
  });
}

void TaskbarMark::Mark(const QIcon& trayPicture) {
  // The alert is requested on every call, even while already marked; a zero duration asks for it
  // to last until the window is activated.
  QApplication::alert(frame_, 0);
  // A later Mark while marked keeps the first picture and does not add the prefix twice.
  if (marked_) return;
  marked_ = true;
  frame_->setWindowTitle(TitleMark() + frame_->windowTitle());
  markPicture_ = trayPicture;
  ShowTray();
}

void TaskbarMark::Clear() {
  if (!marked_) return;
  marked_ = false;
  const QString title = frame_->windowTitle();
  // The prefix is removed only when the title still starts with it.
  if (title.startsWith(TitleMark())) frame_->setWindowTitle(title.mid(TitleMark().size()));
  ShowTray();
}

void TaskbarMark::SetUnread(int total) {
  if (total == unread_) return;
  unread_ = total;
  ShowTray();
}

QString TaskbarMark::UnreadHint(int total) {
  return total == 1 ? QStringLiteral("1 mensagem não lida") : QStringLiteral("%1 mensagens não lidas").arg(total);
}

QIcon TaskbarMark::WithCount(const QIcon& picture, int count) {
  constexpr int kSide = 64;
  QPixmap pixmap = picture.pixmap(kSide, kSide);
  // An icon with no pixmap gets a transparent canvas, so the badge still draws.
  if (pixmap.isNull()) {
    pixmap = QPixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
  }
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // On the 64-pixel side the badge spans 24 to 64 on both axes, a 40-pixel circle in the lower
  // right. Counts above 99 show "99+" at 16 pixels; others are drawn at 24 pixels.
  const QRect badge(kSide * 3 / 8, kSide * 3 / 8, kSide * 5 / 8, kSide * 5 / 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xd0, 0x10, 0x10));
  painter.drawEllipse(badge);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(count > 99 ? kSide / 4 : kSide * 3 / 8);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(badge, Qt::AlignCenter, count > 99 ? QStringLiteral("99+") : QString::number(count));
  painter.end();
  return QIcon(pixmap);
}

// The tray shows the mark's picture while marked, else the picture it had,
// with the unread count drawn on either. A picture the frame set since this
// mark last set one becomes the one it had.
void TaskbarMark::ShowTray() {
  // The tray is searched among all of the frame's descendants on each call until one is found.
  if (!tray_) tray_ = frame_->findChild<QSystemTrayIcon*>();
  if (!tray_) return;
  // A picture is ours only when this mark showed one and its cache key still matches. Otherwise
  // the current icon and tooltip become the ones to give back.
  const bool ours = shownKey_ != 0 && tray_->icon().cacheKey() == shownKey_;
  if (!ours) {
    trayBefore_ = tray_->icon();
    hintBefore_ = tray_->toolTip();
  }
  if (!marked_ && unread_ == 0) {
    if (ours) {
      // A picture the frame set in the meantime is left alone.
      tray_->setIcon(trayBefore_);
      tray_->setToolTip(hintBefore_);
    }
    shownKey_ = 0;
    return;
  }
  const QIcon picture = marked_ ? markPicture_ : trayBefore_;
  // For example, marked with 3 unread, the tray shows the mark's picture with a "3" badge and the
  // hint "3 mensagens não lidas".
  tray_->setIcon(unread_ > 0 ? WithCount(picture, unread_) : picture);
  tray_->setToolTip(unread_ > 0 ? UnreadHint(unread_) : Hint());
  shownKey_ = tray_->icon().cacheKey();
}

}  // namespace zumbio
