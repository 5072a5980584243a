/*
 * Sets up the lyrics view with a profile of its own, whose request interceptor blocks sub-frames,
 * and a page with its scripts and plug-ins off. After each successful load, a script in the
 * application world adds the banner-hiding style and reports the result through bannerHandled.
 */
#include "media/LyricsView.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "base/LogLine.h"

namespace zumbio {
namespace {

// Frames of the page are not loaded.
class NoFrames : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  // Only sub-frame requests are blocked; the main page, pictures and media pass.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame) info.block(true);
  }
};

// %1 becomes kMaxStyleSheets. The script returns false without adding anything when the document
// already has more style sheets than that. Otherwise it returns true after appending the style to
// the head, or to the root element when there is no head.
const QString kHideBanner = QStringLiteral(
    "(function() {"
    "  if (document.styleSheets.length > %1) return false;"
    "  var style = document.createElement('style');"
    "  style.appendChild(document.createTextNode('#banner{visibility:hidden}'));"
    "  (document.head || document.documentElement).appendChild(style);"
    "  return true;"
    "})()");

}  // namespace

// A profile built without a storage name is off the record, so nothing from this page is kept on
// disk.
LyricsView::LyricsView(QWidget* parent) : QWebEngineView(parent), profile_(new QWebEngineProfile(this)) {
  profile_->setUrlRequestInterceptor(new NoFrames(profile_));
  auto* lyricsPage = new QWebEnginePage(profile_, this);
  QWebEngineSettings* s = lyricsPage->settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
  s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  setPage(lyricsPage);
  connect(lyricsPage, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (!ok) {
      // A failed load is logged with the view's address, and no script is run.
      LogLine(QStringLiteral("player"), QStringLiteral("a página de letras não carregou: ") + url().toString());
      return;
    }
    // The program's own script runs in a world of its own, which the page's
    // settings leave on.
    page()->runJavaScript(kHideBanner.arg(kMaxStyleSheets), QWebEngineScript::ApplicationWorld,
                          [this](const QVariant& hidden) { emit bannerHandled(hidden.toBool()); });
  });
}

LyricsView::~LyricsView() {
  // The page goes before the profile it was made with.
  delete page();
}

// The address goes to QUrl as given, with no check of its scheme.
void LyricsView::Open(const QString& address) { setUrl(QUrl(address)); }

}  // namespace zumbio
