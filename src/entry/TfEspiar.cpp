/*
 * Builds and runs a spy window onto one room. Open creates the widget, adds it to the frame as an
 * MDI child, sizes that child to 720x420, replaces the loading title with the caption and only
 * then starts the session. The constructor lays out a splitter with the body view on the left and
 * the status, people list, auto-scroll box and buttons on the right, and wires the SpySession
 * signals: Write appends HTML to the view, PeopleChanged refills the list and Examined puts the
 * list's count into the status line. Closing deletes the session; Enter hands the room to the
 * frame's connector.
 */
#include "entry/TfEspiar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "body/BodyView.h"
#include "entry/SpyRender.h"
#include "entry/SpyRequests.h"
#include "platform/DesktopOpener.h"
#include "uisupport/FlatButton.h"

namespace zumbio {
namespace {

constexpr QSize kDesignedSize{720, 420};

}  // namespace

TfEspiar* TfEspiar::Open(FrameServices& frame, ServerKind kind, const QString& nodeId, const QString& caption) {
  auto* spy = new TfEspiar(frame, kind, nodeId);
  QMdiSubWindow* window = frame.AddChild(spy);
  window->resize(kDesignedSize);
  spy->setWindowTitle(caption);
  // Starting only after the window is in the frame and titled means the session's first signals
  // reach a fully built window.
  spy->Session()->Start();
  return spy;
}

QString TfEspiar::NodeCaption(const QString& nodeId) { return QStringLiteral("Espiando - NodeID ") + nodeId; }

TfEspiar::TfEspiar(FrameServices& frame, ServerKind kind, const QString& nodeId, QWidget* parent)
    : QWidget(parent), frame_(frame), session_(new SpySession(kind, nodeId, this)) {
  setWindowTitle(QStringLiteral("Espiando - Carregando..."));
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  wbEspiar = new BodyView(splitter);
  auto* side = new QWidget(splitter);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(2, 2, 2, 2);
  lbStatus = new QLabel(QStringLiteral("Carregando.."), side);
  lvPessoas = new QListWidget(side);
  lvPessoas->setSortingEnabled(true);
  lvPessoas->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPessoas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fcbAutoScroll = new QCheckBox(QStringLiteral("Auto-Scroll"), side);
  fcbAutoScroll->setChecked(true);
  fbEntrar = FlatButton(side, QStringLiteral("Entrar"), QStringLiteral("Entrar na sala"));
  fbFechar = FlatButton(side, QStringLiteral("Fechar"), QStringLiteral("Fechar"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(fbEntrar);
  buttons->addWidget(fbFechar);
  buttons->addStretch(1);
  column->addWidget(lbStatus);
  column->addWidget(lvPessoas, 1);
  column->addWidget(fcbAutoScroll);
  column->addLayout(buttons);
  // Only the view has a stretch factor, so extra width goes to the messages while the side column
  // keeps its 180 pixels.
  splitter->setStretchFactor(0, 1);
  splitter->setSizes({540, 180});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  wbEspiar->Start(SpyDocument(), false);
  connect(wbEspiar, &BodyView::NewWindow, this, [](const QUrl& address) { OpenUrl(address); });
  connect(session_, &SpySession::Write, this,
          [this](const QString& html) { wbEspiar->Write(html, fcbAutoScroll->isChecked()); });
  connect(session_, &SpySession::PeopleChanged, this, &TfEspiar::ShowPeople);
  // The status is built from the list's row count at the moment Examined fires, so it reflects the
  // last PeopleChanged before it.
  connect(session_, &SpySession::Examined, this, [this] { lbStatus->setText(SpyStatusText(lvPessoas->count())); });
  connect(fbEntrar, &QToolButton::clicked, this, &TfEspiar::Enter);
  // Closing Frame() rather than this widget closes the whole MDI sub-window when there is one.
  connect(fbFechar, &QToolButton::clicked, this, [this] { Frame()->close(); });
}

// Returns the enclosing QMdiSubWindow when the parent is one, otherwise the spy widget itself.
QWidget* TfEspiar::Frame() const {
  auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
  return window ? static_cast<QWidget*>(window) : const_cast<TfEspiar*>(this);
}

void TfEspiar::closeEvent(QCloseEvent* event) {
  delete session_;
  QWidget::closeEvent(event);
}

void TfEspiar::ShowPeople(const QStringList& people) {
  // The list is replaced wholesale; sorting is on, so the people appear in sorted order whatever
  // order the session sends.
  lvPessoas->clear();
  lvPessoas->addItems(people);
}

void TfEspiar::Enter() {
  // Kind and NodeID are copied before closing, because Frame()->close() runs closeEvent, which
  // deletes the session they come from.
  const ServerKind kind = ClassicAsUol(session_->Kind());
  const QString nodeId = session_->NodeId();
  RoomEntering* connector = frame_.Connector();
  Frame()->close();
  // With no connector the window still closes and no room is entered.
  if (connector) connector->EnterRoom(kind, nodeId);
}

}  // namespace zumbio
