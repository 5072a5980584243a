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
#include <algorithm>

#include "base/LogLine.h"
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

// The page's side of the entries: the nodes of every write tagged with its
// number, the oldest removed on request, deletions by the user noted, and
// the place the user scrolled to, noted and gone back to.
const QString kEntriesScript = QStringLiteral(R"(
(function () {
  var groups = [], deleted = [], observer = null;
  function note(records) {
    records.forEach(function (r) {
      Array.prototype.forEach.call(r.removedNodes, function (x) {
        if (x.__zumbioEntry && x.nodeType === 1 && x.nodeName !== 'SCRIPT') deleted.push(x.__zumbioEntry);
      });
    });
  }
  function watch() {
    if (!observer && document.body) {
      observer = new MutationObserver(note);
      observer.observe(document.body, { childList: true });
    }
  }
  function taken() {
    if (observer) note(observer.takeRecords());
    var d = deleted;
    deleted = [];
    return d;
  }
  function shown(g) {
    for (var i = 0; i < g.nodes.length; ++i)
      if (g.nodes[i].nodeType === 1 && g.nodes[i].isConnected) return g.nodes[i];
    return null;
  }
  function root() { return document.scrollingElement || document.documentElement; }
  window.__zumbioBody = {
    write: function (items, first) {
      for (var i = 0; i < items.length; i += 2) {
        var body = document.body, last = body ? body.lastChild : null;
        document.write(items[i + 1]);
        body = document.body;
        if (!body) continue;
        var nodes = [];
        for (var x = last ? (last.parentNode === body ? last.nextSibling : null) : body.firstChild; x; x = x.nextSibling) {
          x.__zumbioEntry = items[i];
          nodes.push(x);
        }
        groups.push({ n: items[i], nodes: nodes });
      }
      watch();
      return this.drop(first);
    },
    drop: function (first) {
      var d = taken();
      while (groups.length && groups[0].n < first)
        groups.shift().nodes.forEach(function (x) { if (x.parentNode) x.parentNode.removeChild(x); });
      if (observer) observer.takeRecords();
      return d;
    },
    place: function () {
      var r = root(), anchor = 0, offset = 0;
      var atEnd = r.scrollTop + window.innerHeight >= r.scrollHeight - 2;
      for (var i = 0; i < groups.length; ++i) {
        var e = shown(groups[i]);
        if (!e) continue;
        var box = e.getBoundingClientRect();
        if (box.bottom > 0) { anchor = groups[i].n; offset = box.top; break; }
      }
      return [atEnd, anchor, offset, taken()];
    },
    restore: function (atEnd, anchor, offset) {
      var r = root();
      if (atEnd) { r.scrollTop = r.scrollHeight; return true; }
      for (var i = 0; i < groups.length; ++i) {
        var e = groups[i].n >= anchor ? shown(groups[i]) : null;
        if (e) { window.scrollBy(0, e.getBoundingClientRect().top - offset); return true; }
      }
      return false;
    }
  };
})();
)");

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
)").arg(props) + kEntriesScript;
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
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    // A navigation the page refused ends as a failed load of its own.
    if (!ok || (blankReload_ && this->page()->url().scheme() == QStringLiteral("about"))) return;
    blankReload_ = false;
    // The empty document is there: open it for writing, head first, then
    // every entry that is kept (none on a fresh body, all of them on a page
    // that was thrown away).
    headPending_ = true;
    pageHas_ = entries_.FirstKept() - 1;
    ready_ = true;
    inFlight_ = false;
    ++generation_;  // answers from the document before are not for this one
    Pump();
  });
  connect(page, &QWebEnginePage::lifecycleStateChanged, this, [this](QWebEnginePage::LifecycleState state) {
    if (state != QWebEnginePage::LifecycleState::Active || !frozen_) return;
    // Woken, by us or by the engine (a page that becomes visible is always
    // active): a page that was thrown away loads again.
    frozen_ = false;
    freezeTried_ = false;  // still hidden, it rests again once its work is done
    discard_.stop();
    if (discarded_) {
      // The engine brings back an empty page; the body loads its own.
      discarded_ = false;
      blankReload_ = true;
      Load();
    }
    Schedule();
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
    // The page's process ended (it crashed, or the system took its memory):
    // the body is rebuilt from its entries, though not again and again for
    // a page that ends as soon as it is rebuilt.
    if (rebuiltAfterEnd_.isValid() && rebuiltAfterEnd_.elapsed() < kRebuildPauseMs) {
      LogLine(QStringLiteral("erro"), QStringLiteral("o body parou de novo; não foi refeito."));
      return;
    }
    rebuiltAfterEnd_.start();
    frozen_ = discarded_ = false;
    discard_.stop();
    Load();
  });
  frame_.setSingleShot(true);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, &BodyView::Pump);
  discard_.setSingleShot(true);
  discard_.setInterval(kDiscardMs);
  connect(&discard_, &QTimer::timeout, this, [this] {
    if (!frozen_ || shown_ || discarded_) return;
    this->page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    if (this->page()->lifecycleState() != QWebEnginePage::LifecycleState::Discarded) return;
    discarded_ = true;
    ready_ = false;
  });
}

BodyView::~BodyView() { ++generation_; }

void BodyView::ChooseRendering() {
  if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) return;
  if (!qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(u' ').contains(QStringLiteral("--disable-gpu")))
    return;
  qputenv("QT_QUICK_BACKEND", "software");
  // The web engine has Qt make an OpenGL context shared by all windows as
  // the application starts, loading the whole OpenGL driver into a program
  // that may never open a web view; drawing in software, nothing uses it.
  // No window of the program needs OpenGL otherwise.
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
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
  headPending_ = false;
  ++generation_;
  inFlight_ = false;
  static_cast<BodyPage*>(page())->ownLoad = true;
  setHtml(QString(), QUrl(ProgramFolderUrl()));
}

void BodyView::Write(const QString& html, bool autoScroll) {
  if (entries_.Append(html, autoScroll) == 0) return;
  Schedule();
}

void BodyView::Clear(bool autoScroll) {
  entries_.Clear();
  headScroll_ = autoScroll;
  placeKept_ = false;
  if (frozen_) {
    const bool discarded = discarded_;
    page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    if (discarded) return;  // a page that was thrown away loads again by itself
  }
  Load();
}

void BodyView::RunScript(const QString& script, std::function<void(const QVariant&)> done) {
  queue_.push_back(Job{script, done ? std::move(done) : [](const QVariant&) {}, entries_.NextNumber() - 1});
  Schedule();
}

void BodyView::ReadBodyHtml(std::function<void(const QString&)> done) {
  RunScript(QStringLiteral("document.body ? document.body.outerHTML : ''"),
            [done = std::move(done)](const QVariant& result) { done(result.toString()); });
}

void BodyView::SyncEntries(std::function<void()> done) {
  if (frozen_ || !ready_) {  // noted when the page was frozen
    done();
    return;
  }
  Job job{QStringLiteral("window.__zumbioBody ? __zumbioBody.drop(0) : []"),
          [this, done = std::move(done)](const QVariant& deleted) {
            NoteDeleted(deleted);
            done();
          },
          0, false};
  queue_.push_back(std::move(job));
  Schedule();
}

void BodyView::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  freezeTried_ = false;
  if (shown) {
    discard_.stop();
    if (isVisible()) page()->setVisible(true);
    if (frozen_) Wake();
  } else {
    page()->setVisible(false);  // no drawing from now on
  }
  Schedule();
}

QWebEnginePage::LifecycleState BodyView::Lifecycle() const { return page()->lifecycleState(); }

bool BodyView::Idle() const {
  if (inFlight_ || !queue_.empty()) return false;
  if (frozen_) return true;
  return ready_ && !headPending_ && (!shown_ || pageHas_ >= entries_.NextNumber() - 1);
}

bool BodyView::HasWork() const {
  return headPending_ || !queue_.empty() || (shown_ && (pageHas_ < entries_.NextNumber() - 1 || placeKept_)) ||
         (!shown_ && !frozen_ && !freezeTried_);
}

void BodyView::Wake() {
  page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);  // lifecycleStateChanged follows
}

void BodyView::Freeze() {
  freezeTried_ = true;
  page()->setVisible(false);  // the view may have shown it again meanwhile
  page()->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
  if (page()->lifecycleState() != QWebEnginePage::LifecycleState::Frozen) return;  // the engine would not
  frozen_ = true;
  discard_.start();
}

void BodyView::NoteDeleted(const QVariant& numbers) {
  for (const QVariant& n : numbers.toList()) entries_.Remove(n.toLongLong());
}

void BodyView::Schedule() {
  if (frozen_) {
    if (shown_ || (!queue_.empty() && queue_.front().wakes)) Wake();
    return;
  }
  if (!ready_ || inFlight_ || frame_.isActive() || !HasWork()) return;
  const qint64 wait = lastSent_.isValid() ? kFrameMs - lastSent_.elapsed() : 0;
  if (wait > 0)
    frame_.start(int(wait));
  else
    Pump();
}

void BodyView::Pump() {
  frame_.stop();
  if (!ready_ || inFlight_ || frozen_) return;
  if (headPending_) {
    headPending_ = false;
    // The head counts as a write.
    Send(QStringLiteral("document.open();") + WriteScript(head_, headScroll_), 1, {});
    return;
  }
  // The entries the page lacks: all when shown; when hidden, those a waiting script needs.
  const qint64 newest = entries_.NextNumber() - 1;
  qint64 upTo = shown_ ? newest : 0;
  if (!queue_.empty()) upTo = std::max(upTo, std::min(queue_.front().after, newest));
  pageHas_ = std::max(pageHas_, entries_.FirstKept() - 1);  // those fell off before they reached the page
  if (upTo > pageHas_) {
    // Everything that waits, in one script. Entries written while the page
    // was hidden come without the call that scrolls: the page goes back to
    // where the user left it instead.
    const std::deque<BodyEntries::Entry>& kept = entries_.Kept();
    auto at = std::lower_bound(kept.begin(), kept.end(), pageHas_ + 1,
                               [](const BodyEntries::Entry& e, qint64 n) { return e.number < n; });
    QString items;
    qsizetype size = 0;
    int fresh = 0;
    for (; at != kept.end() && at->number <= upTo && (size == 0 || size < kBatchChars); ++at) {
      const QString text = placeKept_ ? at->html : BodyWriteText(at->html, at->autoScroll);
      items += QString::number(at->number) + u',' + JsonString(text) + u',';
      size += text.size();
      pageHas_ = at->number;
      if (at->number > everWritten_) {
        everWritten_ = at->number;
        ++fresh;
      }
    }
    if (at == kept.end() || at->number > upTo) pageHas_ = upTo;  // the rest were deleted meanwhile
    items.chop(1);
    Send(QStringLiteral("__zumbioBody.write([") + items + QStringLiteral("],") + QString::number(entries_.FirstKept()) +
             u')',
         fresh, [this](const QVariant& deleted) { NoteDeleted(deleted); });
    return;
  }
  if (!queue_.empty()) {
    Job job = std::move(queue_.front());
    queue_.pop_front();
    Send(job.script, 0, std::move(job.done));
    return;
  }
  if (shown_ && placeKept_) {
    placeKept_ = false;
    Send(QStringLiteral("__zumbioBody.restore(%1,%2,%3)")
             .arg(place_.atEnd ? QStringLiteral("true") : QStringLiteral("false"))
             .arg(place_.anchor)
             .arg(place_.offset),
         0, {});
    return;
  }
  if (!shown_) {
    // Hidden, and nothing waits: note what the user left, then freeze.
    Send(QStringLiteral("__zumbioBody.place()"), 0, [this](const QVariant& result) {
      const QVariantList noted = result.toList();
      if (noted.size() == 4) {
        place_ = Place{noted[0].toBool(), noted[1].toLongLong(), noted[2].toDouble()};
        placeKept_ = true;
        NoteDeleted(noted[3]);
      }
      if (!shown_ && queue_.empty()) Freeze();
    });
  }
}

void BodyView::Send(const QString& script, int newWrites, std::function<void(const QVariant&)> done) {
  inFlight_ = true;
  lastSent_.start();
  const quint64 generation = generation_;
  QPointer<BodyView> self(this);
  page()->runJavaScript(script, [self, generation, newWrites, done = std::move(done)](const QVariant& result) {
    if (!self || self->generation_ != generation) return;
    self->inFlight_ = false;
    self->writesDone_ += newWrites;
    if (done) done(result);
    if (newWrites) emit self->Written(newWrites);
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
