#include "body/BodyView.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QWebChannel>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "body/BodyAddresses.h"
#include "body/BodyWrite.h"

namespace zumbio {
namespace {

// Writes that wait are sent together in one document write, up to about this
// many characters (the rest goes with the next frame).
constexpr qsizetype kBatchChars = 512 * 1024;

// The text as a string literal of script: quotes, back-slashes, control
// characters and surrogates that are not a pair escaped.
QString JsonString(QStringView text) {
  QString out;
  out.reserve(text.size() + text.size() / 16 + 2);
  out += u'"';
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode());
    if (c == u'"' || c == u'\\') {
      out += u'\\';
      out += QChar(c);
    } else if (c < 0x20 || (QChar::isSurrogate(c) && !pair) || c == 0x2028 || c == 0x2029) {
      static const char16_t kHex[] = u"0123456789abcdef";
      const char16_t escape[] = {u'\\', u'u', kHex[c >> 12], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15], kHex[c & 15]};
      out.append(reinterpret_cast<const QChar*>(escape), 6);
    } else {
      out += QChar(c);
      if (pair) out += text[++i];
    }
  }
  out += u'"';
  return out;
}

// window.external for the body: every name is forwarded to the bridge, which
// takes only its own; the calls made by naming a property fire on access.
QString ExternalShim(const QStringList& propertyCalls) {
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  channelScript.open(QIODevice::ReadOnly);
  QString props;
  for (const QString& name : propertyCalls) props += JsonString(name) + u',';
  return QString::fromUtf8(channelScript.readAll()) + QStringLiteral(R"(
(function () {
  var props = [%1], queue = [], bridge = null;
  function send(name, args) { if (bridge) bridge.Invoke(name, args); else queue.push([name, args]); }
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.zumbioBridge;
    queue.forEach(function (c) { bridge.Invoke(c[0], c[1]); });
    queue = [];
  });
  var shim = new Proxy({}, { get: function (target, name) {
    if (typeof name !== 'string') return undefined;
    if (props.indexOf(name.toLowerCase()) >= 0) { send(name, []); return function () {}; }
    return function () { send(name, Array.prototype.slice.call(arguments)); };
  }});
  Object.defineProperty(window, 'external', { value: shim, writable: false, configurable: false });
})();
)").arg(props);
}

bool WebAddress(const QUrl& url) {
  return url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https");
}

// Catches the address of a new window that a page asks for, and ends.
class NewWindowPage : public QWebEnginePage {
 public:
  NewWindowPage(QWebEngineProfile* profile, BodyView* view) : QWebEnginePage(profile, view), view_(view) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (view_) emit view_->NewWindow(url);
    deleteLater();
    return false;
  }

 private:
  QPointer<BodyView> view_;
};

class BodyPage : public QWebEnginePage {
 public:
  BodyPage(QWebEngineProfile* profile, BodyView* view) : QWebEnginePage(profile, view), view_(view) {}
  bool ownLoad = false;  // the next main-frame navigation is the program's own

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!isMainFrame) return WebAddress(url) || url.scheme() == QStringLiteral("about");
    if (ownLoad && (type == NavigationTypeTyped || type == NavigationTypeOther)) {
      ownLoad = false;
      return true;
    }
    // The body document never goes away: a followed link opens elsewhere.
    if (type == NavigationTypeLinkClicked && view_) emit view_->NewWindow(url);
    return false;
  }
  QWebEnginePage* createWindow(WebWindowType) override { return new NewWindowPage(profile(), view_); }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

 private:
  QPointer<BodyView> view_;
};

}  // namespace

BodyView::BodyView(QWidget* parent, QObject* bridge, const QStringList& propertyCalls)
    : QWebEngineView(parent), channel_(new QWebChannel(this)) {
  auto* page = new BodyPage(QWebEngineProfile::defaultProfile(), this);
  setPage(page);
  QWebEngineSettings* s = page->settings();
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);  // the service's pictures
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);    // the program's pictures
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);         // caught by createWindow
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  channel_->registerObject(QStringLiteral("zumbioBridge"), bridge ? bridge : &bridge_);
  page->setWebChannel(channel_);
  QWebEngineScript shim;
  shim.setName(QStringLiteral("zumbio-external"));
  shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
  shim.setWorldId(QWebEngineScript::MainWorld);
  shim.setRunsOnSubFrames(false);
  shim.setSourceCode(ExternalShim(propertyCalls));
  page->scripts().insert(shim);
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
    // The empty document is there: open it for writing, head first.
    queue_.push_front(Job{QStringLiteral("document.open();") + WriteScript(head_, headScroll_), {}});
    ready_ = true;
    Pump();
  });
  frame_.setSingleShot(true);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, &BodyView::Pump);
}

BodyView::~BodyView() { ++generation_; }

void BodyView::ChooseRendering() {
  if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) return;
  if (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(u' ').contains(QStringLiteral("--disable-gpu")))
    qputenv("QT_QUICK_BACKEND", "software");
}

QString BodyView::WriteScript(const QString& html, bool autoScroll) {
  return QStringLiteral("document.write(") + JsonString(BodyWriteText(html, autoScroll)) + QStringLiteral(");");
}

void BodyView::Start(const QString& head, bool autoScroll) {
  head_ = head;
  headScroll_ = autoScroll;
  Load();
}

void BodyView::Load() {
  ready_ = false;
  ++generation_;
  inFlight_ = false;
  static_cast<BodyPage*>(page())->ownLoad = true;
  setHtml(QString(), QUrl(ProgramFolderUrl()));
}

void BodyView::Write(const QString& html, bool autoScroll) {
  if (html.trimmed().isEmpty()) return;
  queue_.push_back(Job{BodyWriteText(html, autoScroll), {}, true});
  Schedule();
}

void BodyView::Clear(bool autoScroll) {
  // What waits would be cleared away with the document anyway.
  std::deque<Job> kept;
  for (Job& job : queue_)
    if (job.done) kept.push_back(std::move(job));
  queue_ = std::move(kept);
  headScroll_ = autoScroll;
  Load();
}

void BodyView::RunScript(const QString& script, std::function<void(const QVariant&)> done) {
  queue_.push_back(Job{script, done ? std::move(done) : [](const QVariant&) {}});
  Schedule();
}

void BodyView::ReadBodyHtml(std::function<void(const QString&)> done) {
  RunScript(QStringLiteral("document.body ? document.body.outerHTML : ''"),
            [done = std::move(done)](const QVariant& result) { done(result.toString()); });
}

void BodyView::Schedule() {
  if (!ready_ || inFlight_ || queue_.empty() || frame_.isActive()) return;
  const qint64 wait = lastSent_.isValid() ? kFrameMs - lastSent_.elapsed() : 0;
  if (wait > 0)
    frame_.start(int(wait));
  else
    Pump();
}

void BodyView::Pump() {
  frame_.stop();
  if (!ready_ || inFlight_ || queue_.empty()) return;
  QString script;
  int writes = 0;
  std::function<void(const QVariant&)> done;
  if (queue_.front().done) {  // a script with an answer runs alone
    script = queue_.front().text;
    done = std::move(queue_.front().done);
    queue_.pop_front();
  } else if (!queue_.front().write) {  // the head, after the document opened; it counts as a write
    script = queue_.front().text;
    queue_.pop_front();
    writes = 1;
  } else {
    // Everything that waits, in one document write.
    QString html;
    while (!queue_.empty() && queue_.front().write && (writes == 0 || html.size() < kBatchChars)) {
      html += queue_.front().text;
      queue_.pop_front();
      ++writes;
    }
    script = QStringLiteral("document.write(") + JsonString(html) + QStringLiteral(");");
  }
  inFlight_ = true;
  lastSent_.start();
  const quint64 generation = generation_;
  QPointer<BodyView> self(this);
  page()->runJavaScript(script, [self, generation, writes, done](const QVariant& result) {
    if (!self || self->generation_ != generation) return;
    self->inFlight_ = false;
    self->writesDone_ += writes;
    if (done) done(result);
    if (writes) emit self->Written(writes);
    self->Schedule();
  });
}

void BodyView::contextMenuEvent(QContextMenuEvent* event) {
  const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
  if (request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage) {
    QWebEngineView::contextMenuEvent(event);  // the browser's own menu on a picture
    return;
  }
  emit MenuWanted(event->globalPos());
}

bool BodyView::event(QEvent* event) {
  // The page's widget appears later: catch its keys before the page does.
  if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) {
    if (QWidget* proxy = focusProxy(); proxy && proxy != keyTarget_) {
      proxy->installEventFilter(this);
      keyTarget_ = proxy;
    }
  }
  return QWebEngineView::event(event);
}

bool BodyView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keyTarget_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F9) {
      if (event->type() == QEvent::KeyPress) emit KeyCaught(key);
      event->accept();
      return event->type() == QEvent::KeyPress;
    }
  }
  return QWebEngineView::eventFilter(watched, event);
}

}  // namespace zumbio
