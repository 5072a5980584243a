#pragma once
// The body of a room window: a web view holding one open HTML document that
// only grows. The head is written when the view has loaded its empty
// document (with the program folder as base address) and again after every
// clearing; every later write is appended with the document's write
// operation. Writes are serialised: they go out in order, each whole, and
// none starts while the document is being cleared. They are batched per
// frame: at most one script goes to the page per animation frame (16 ms),
// carrying every write that arrived since the last one in one document
// write; a write that finds the page idle for a frame goes at once.
//
// Links call back through window.external (a shim over the web channel,
// reaching the BodyBridge). Pages never navigate the body away: a link or a
// new-window request becomes NewWindow(address). F5, F6 and F9 are caught
// before the page sees them.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <deque>
#include <functional>

#include "body/BodyBridge.h"

class QWebChannel;

namespace zumbio {

class BodyView : public QWebEngineView {
  Q_OBJECT
 public:
  // bridge: the object window.external reaches instead of the body's own
  // BodyBridge (another window's page with its own calls, such as the search
  // results); it needs a Q_INVOKABLE Invoke(QString name, QVariantList args).
  // propertyCalls: that bridge's calls made by naming a property, lower case.
  explicit BodyView(QWidget* parent = nullptr, QObject* bridge = nullptr,
                    const QStringList& propertyCalls = BodyPropertyCalls());
  ~BodyView() override;

  // Loads the empty document and writes the head into it (auto-scrolled or not).
  void Start(const QString& head, bool autoScroll);
  // Appends HTML; a text that is empty once trimmed is not written.
  void Write(const QString& html, bool autoScroll);
  // Empties the body and writes the head again; writes asked for meanwhile follow it.
  void Clear(bool autoScroll);
  // The body element's outer HTML, once every earlier write is in (empty when
  // there is no body).
  void ReadBodyHtml(std::function<void(const QString&)> done);
  // Runs a script of the program's own after the earlier writes.
  void RunScript(const QString& script, std::function<void(const QVariant&)> done = {});

  // True while nothing waits to be written.
  bool Idle() const { return ready_ && !inFlight_ && queue_.empty(); }
  qint64 WritesDone() const { return writesDone_; }
  BodyBridge& Bridge() { return bridge_; }

  // The script that writes one text at the end of the open document.
  static QString WriteScript(const QString& html, bool autoScroll);

  static constexpr int kFrameMs = 16;

  // Called before the application object exists. When the web engine draws
  // without a GPU (--disable-gpu in QTWEBENGINE_CHROMIUM_FLAGS), the views
  // are put on the screen by Qt Quick's software renderer: a GL renderer in
  // software would draw every frame of every view a second time. A renderer
  // chosen with QT_QUICK_BACKEND or QSG_RHI_BACKEND is left alone.
  static void ChooseRendering();

 signals:
  void Written(int count);                    // that many writes reached the document
  void KeyCaught(int key);                    // F5, F6 or F9 inside the body
  void NewWindow(const QUrl& address);        // a page asked to open an address
  void MenuWanted(const QPoint& globalPos);    // right click outside a picture

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Job {
    QString text;  // a write: the text it appends; else the script to run
    std::function<void(const QVariant&)> done;  // empty for plain writes
    bool write = false;
  };
  void Load();
  // Sends what waits now, or at the next frame when a script went out less
  // than a frame ago.
  void Schedule();
  void Pump();

  BodyBridge bridge_;
  QWebChannel* channel_;
  QString head_;
  bool headScroll_ = false;
  std::deque<Job> queue_;
  bool ready_ = false;     // the document is open and the head is queued
  bool inFlight_ = false;  // a script is running in the page
  quint64 generation_ = 0; // counts loads: answers of an earlier document are dropped
  qint64 writesDone_ = 0;
  QTimer frame_;           // the next frame, when writes wait for it
  QElapsedTimer lastSent_; // when the last script went to the page
  QPointer<QObject> keyTarget_;
};

}  // namespace zumbio
