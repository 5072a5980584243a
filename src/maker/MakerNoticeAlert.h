#pragma once
// The maker's notice on the desktop (the frame's nxAlert): a desktop alert
// with the notice's title as caption, its text, its link and, when the
// notice gives them, its width and height. The title and the text are shown
// as they are written, markup included, never interpreted; the link and the
// options button open the link in the browser, http(s) addresses only.
#include <QObject>
#include <memory>

#include "maker/Announcement.h"

namespace zumbio {

class DesktopAlert;

class MakerNoticeAlert : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDelayMs = 30000;

  explicit MakerNoticeAlert(QObject* parent = nullptr);
  ~MakerNoticeAlert() override;

  void Show(const MakerNotice& notice);
  // Null until the first notice.
  DesktopAlert* Window() const { return nxAlert_.get(); }

 private:
  void OpenLink();

  std::unique_ptr<DesktopAlert> nxAlert_;
  QString link_;
};

}  // namespace zumbio
