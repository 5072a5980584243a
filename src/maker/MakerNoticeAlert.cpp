#include "maker/MakerNoticeAlert.h"

#include <QUrl>

#include "base/LogLine.h"
#include "platform/DesktopAlert.h"
#include "platform/DesktopOpener.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {

MakerNoticeAlert::MakerNoticeAlert(QObject* parent) : QObject(parent) {}

MakerNoticeAlert::~MakerNoticeAlert() = default;

void MakerNoticeAlert::Show(const MakerNotice& notice) {
  if (!notice.Shown()) return;
  if (!nxAlert_) {
    nxAlert_ = std::make_unique<DesktopAlert>();
    nxAlert_->SetPicture(AppIcon().pixmap(32, 32));
    connect(nxAlert_.get(), &DesktopAlert::LinkClicked, this, &MakerNoticeAlert::OpenLink);
  }
  link_ = notice.link.trimmed();
  nxAlert_->SetLink(link_);
  nxAlert_->SetSize(notice.width.value_or(0), notice.height.value_or(0));
  nxAlert_->Popup(notice.title.trimmed(), notice.text, {}, kDelayMs);
}

void MakerNoticeAlert::OpenLink() {
  // Only web pages: the opener would also open local files, which no notice
  // from outside may name.
  const QUrl url(link_, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
    LogLine(QStringLiteral("erro"), QStringLiteral("endereço recusado: ") + link_);
    return;
  }
  OpenUrl(url);
}

}  // namespace zumbio
