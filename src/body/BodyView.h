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
// The body's entries live in the view's BodyEntries, bounded to the newest:
// the page holds those that are kept (older nodes are removed from the
// document as entries fall off), each write's nodes tagged with its number.
// A body the user cannot see (SetShown(false)) stops drawing: its page is
// frozen once what it shows is noted (which entries the user deleted, where
// it was scrolled), and thrown away after kDiscardMs; writes meanwhile only
// reach the entries. Shown again, the page catches up (or is rebuilt from the
// entries after being thrown away) and goes back to where the user left it.
// A script of the program's own wakes a hidden page for as long as it runs.
// A page whose process ends (a crash) is rebuilt from the entries as well.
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
#include "body/BodyEntries.h"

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

  // Whether the user can see the body; a hidden body's page is frozen, and
  // later thrown away.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  // Every deletion the user made in the page is in the entries, then done().
  void SyncEntries(std::function<void()> done);

  // True while nothing waits to be written (a hidden body's entries wait on purpose).
  bool Idle() const;
  qint64 WritesDone() const { return writesDone_; }
  BodyBridge& Bridge() { return bridge_; }
  BodyEntries& Entries() { return entries_; }
  const BodyEntries& Entries() const { return entries_; }
  QWebEnginePage::LifecycleState Lifecycle() const;
  // How long a hidden body keeps its frozen page (shortened by tests).
  void SetDiscardDelay(int ms) { discard_.setInterval(ms); }

  // The script that writes one text at the end of the open document.
  static QString WriteScript(const QString& html, bool autoScroll);

  static constexpr int kFrameMs = 16;
  static constexpr int kDiscardMs = 60 * 1000;
  static constexpr int kRebuildPauseMs = 10 * 1000;

  // Called before the application object exists. When the web engine draws
  // without a GPU (--disable-gpu in QTWEBENGINE_CHROMIUM_FLAGS), the views
  // are put on the screen by Qt Quick's software renderer: a GL renderer in
  // software would draw every frame of every view a second time. A renderer
  // chosen with QT_QUICK_BACKEND or QSG_RHI_BACKEND is left alone. Then, on
  // X11, the program does without OpenGL (QT_XCB_GL_INTEGRATION=none, unless
  // chosen otherwise), so that no OpenGL driver is loaded at start.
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
    QString script;
    std::function<void(const QVariant&)> done;
    qint64 after = 0;  // runs once the entries up to this number are in the page
    bool wakes = true; // a hidden page is woken for it
  };
  // Where the user left the body: at its end, or with entry `anchor` at `offset` pixels.
  struct Place {
    bool atEnd = true;
    qint64 anchor = 0;
    double offset = 0;
  };
  void Load();
  void Send(const QString& script, int newWrites, std::function<void(const QVariant&)> done);
  void NoteDeleted(const QVariant& numbers);
  void Freeze();
  void Wake();
  bool HasWork() const;
  // Sends what waits now, or at the next frame when a script went out less
  // than a frame ago.
  void Schedule();
  void Pump();

  BodyBridge bridge_;
  QWebChannel* channel_;
  BodyEntries entries_;
  QString head_;
  bool headScroll_ = false;
  bool headPending_ = false; // the document is open; the head goes next
  std::deque<Job> queue_;
  qint64 pageHas_ = 0;     // the entries up to this number were sent to the page
  qint64 everWritten_ = 0; // the newest entry that ever reached a page
  bool ready_ = false;     // the document is open
  bool inFlight_ = false;  // a script is running in the page
  bool shown_ = true;
  bool frozen_ = false;    // the page is frozen or thrown away
  bool discarded_ = false;
  bool blankReload_ = false; // the empty page the engine loads when a thrown-away page wakes is not the body
  bool freezeTried_ = false; // the engine is not asked twice while the body stays hidden
  bool placeKept_ = false; // `place_` was noted while hidden: catch up without scrolling, then go back there
  Place place_;
  QTimer discard_;
  QElapsedTimer rebuiltAfterEnd_;  // when the page was last rebuilt after its process ended
  quint64 generation_ = 0; // counts loads: answers of an earlier document are dropped
  qint64 writesDone_ = 0;
  QTimer frame_;           // the next frame, when writes wait for it
  QElapsedTimer lastSent_; // when the last script went to the page
  QPointer<QObject> keyTarget_;
};

}  // namespace zumbio
