/*
 * Runs the search window. Open adds it to the frame as an MDI child that is 780 wide (fixed by the
 * maximum width) and at least 200 high. Search turns the service, mode and text into a POST
 * request and runs it on a TZmbHTTPSTh worker, whose callback reaches Arrived; Arrived parses the
 * answer, renders the result page, updates the status, counts the search and emits searchDone.
 * Links on the result page call back through SearchBridge into Act, which enters, spies or adds a
 * favourite using lastService_. The chosen service and mode are read from TXMLConfig in the
 * constructor and written back in the destructor.
 */
#include "entry/TfProcurar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/LogLine.h"
#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"
#include "body/BodyView.h"
#include "entry/SearchParsers.h"
#include "entry/TfEspiar.h"
#include "net/UserAgent.h"
#include "net/Workers.h"
#include "platform/DesktopOpener.h"

namespace zumbio {
namespace {

// A checkable tool button; exclusivity with its partner comes only from the QButtonGroup set up in
// the constructor.
QToolButton* Toggle(QWidget* parent, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setCheckable(true);
  return button;
}

}  // namespace

QMdiSubWindow* TfProcurar::Open(FrameServices& frame) {
  auto* search = new TfProcurar(frame);
  QMdiSubWindow* window = frame.AddChild(search);
  window->setMinimumSize(kWidth, kMinHeight);
  window->setMaximumWidth(kWidth);
  window->resize(kWidth, 420);
  return window;
}

TfProcurar::TfProcurar(FrameServices& frame, QWidget* parent) : QWidget(parent), frame_(frame), bridge_(this) {
  setWindowTitle(QStringLiteral("Procurar"));
  feProcura = new QLineEdit(this);
  // The search text is capped at kMaxText, 30 characters.
  feProcura->setMaxLength(kMaxText);
  fbUOL = Toggle(this, QStringLiteral("UOL"));
  fbBOL = Toggle(this, QStringLiteral("BOL"));
  rbPessoas = new QRadioButton(QStringLiteral("Pessoas"), this);
  rbSalas = new QRadioButton(QStringLiteral("Salas"), this);
  // Two exclusive pairs: siblings that are merely auto-exclusive would form one group of four.
  for (const auto& pair : {std::pair<QAbstractButton*, QAbstractButton*>{fbUOL, fbBOL}, {rbPessoas, rbSalas}}) {
    // A QButtonGroup is exclusive by default, so once one button of a pair is checked, exactly one
    // of that pair stays checked.
    auto* group = new QButtonGroup(this);
    group->addButton(pair.first);
    group->addButton(pair.second);
  }
  fbProcurar = new QPushButton(QStringLiteral("Procurar"), this);
  fbProcurar->setDefault(true);
  fbCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  // Cancelar is enabled only between Search and Arrived.
  fbCancelar->setEnabled(false);
  fbFechar = new QPushButton(QStringLiteral("Fechar"), this);
  lbStatus = new QLabel(this);
  lbStatus->setFrameShape(QFrame::StyledPanel);
  // Passing bridge_ lets calls made from the result page reach SearchBridge::Called and so Act.
  wbResultado = new BodyView(this, &bridge_, {});
  wbResultado->setContextMenuPolicy(Qt::NoContextMenu);

  auto* top = new QHBoxLayout;
  top->addWidget(feProcura, 1);
  top->addWidget(fbUOL);
  top->addWidget(fbBOL);
  top->addSpacing(8);
  top->addWidget(rbPessoas);
  top->addWidget(rbSalas);
  top->addSpacing(8);
  top->addWidget(fbProcurar);
  top->addWidget(fbCancelar);
  top->addWidget(fbFechar);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addWidget(wbResultado, 1);
  layout->addWidget(lbStatus);

  // Settings are read before any search can start, so Service() and Mode() already reflect the
  // stored choice.
  ReadSettings();
  wbResultado->Start(QString(), false);
  connect(feProcura, &QLineEdit::returnPressed, this, &TfProcurar::Search);
  connect(fbProcurar, &QPushButton::clicked, this, &TfProcurar::Search);
  // Only the status text changes here; the worker's answer still reaches Arrived when it comes.
  connect(fbCancelar, &QPushButton::clicked, this, [this] { lbStatus->setText(QStringLiteral("Busca cancelada.")); });
  connect(fbFechar, &QPushButton::clicked, this, [this] {
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) window->close();
    else close();
  });
  connect(&bridge_, &SearchBridge::Called, this, &TfProcurar::Act);
  connect(wbResultado, &BodyView::NewWindow, this, [](const QUrl& address) { OpenUrl(address); });
}

// Writing in the destructor makes the last choice of service and mode the one the next window
// opens with.
TfProcurar::~TfProcurar() { WriteSettings(); }

// BOL only when its button is checked; any other state, including neither checked, means UOL.
ServerKind TfProcurar::Service() const { return fbBOL->isChecked() ? ServerKind::Bol : ServerKind::Uol; }

SearchMode TfProcurar::Mode() const { return rbSalas->isChecked() ? SearchMode::Rooms : SearchMode::People; }

void TfProcurar::ReadSettings() {
  TXMLConfig cfg;
  (cfg.Read(Keys::Search::Server) == 2 ? fbBOL : fbUOL)->setChecked(true);
  (cfg.Read(Keys::Search::Mode) == 2 ? rbSalas : rbPessoas)->setChecked(true);
}

void TfProcurar::WriteSettings() {
  TXMLConfig cfg;
  // Written as 2 or 1, the same coding that ReadSettings expects.
  cfg.Write(Keys::Search::Server, Service() == ServerKind::Bol ? 2 : 1);
  cfg.Write(Keys::Search::Mode, Mode() == SearchMode::Rooms ? 2 : 1);
}

// The palette's Base, Dark, Light and Button colours as names, in the order SearchColours takes
// them for the result page.
SearchColours TfProcurar::Colours() const {
  const QPalette& p = palette();
  return {p.color(QPalette::Base).name(), p.color(QPalette::Dark).name(), p.color(QPalette::Light).name(),
          p.color(QPalette::Button).name()};
}

void TfProcurar::Search() {
  // Service and mode are captured now and carried into the callback, so changing the toggles while
  // the request runs does not change how its answer is read.
  const ServerKind service = Service();
  const SearchMode mode = Mode();
  fbCancelar->setEnabled(true);
  LogLine(QStringLiteral("procura"), QStringLiteral("postando informações..."));
  lbStatus->setText(QStringLiteral("Iniciando a busca. Aguarde..."));
  const SearchRequest request = MakeSearchRequest(service, mode, feProcura->text());
  TZmbHTTPS http;
  http.Agent = ApplicationUserAgent();
  http.RequestMethod = rm_POST;
  http.Server = request.host;
  http.Action = request.path;
  http.Referer = request.referer;
  http.UOLDados = request.body;
  // The request's own error box: the window binds no error handling of its own.
  http.OnError = [this](TZmbHTTPS*, const QString& errorStr, int) {
    QMessageBox::critical(window(), QStringLiteral("Zumbio"), errorStr, QMessageBox::Ok);
  };
  // On failure the callback passes an empty answer, so Arrived runs for every request, whatever
  // its outcome.
  new TZmbHTTPSTh(http, this, [this, service, mode](bool ok, const TZmbHTTPS& done) {
    Arrived(service, mode, ok ? done.Response() : QString());
  });
}

void TfProcurar::Arrived(ServerKind service, SearchMode mode, const QString& answer) {
  // A failed request (its box has been shown) reads as an empty answer: no results.
  const SearchRows rows = ParseSearchAnswer(service, mode, answer);
  // Act uses this field, so the result links always act on the service of the results on screen,
  // not the current toggle.
  lastService_ = service;
  // With no result cells the view is restarted blank instead of showing an empty table.
  wbResultado->Start(rows.cells.isEmpty() ? QString() : SearchPage(mode, Colours(), rows.Html()), false);
  lbStatus->setText(SearchStatusText(rows.count));
  LogLine(QStringLiteral("busca"), QStringLiteral("completada."));
  fbCancelar->setEnabled(false);
  // Counts every arrival, failures included, before searchDone is emitted.
  ++searchesDone_;
  emit searchDone();
}

void TfProcurar::Act(const SearchCallRequest& request) {
  switch (request.call) {
    case SearchCall::Entrar: {
      LogLine(QStringLiteral("conector"), QStringLiteral("buscando informações."));
      RoomEntering* connector = frame_.Connector();
      // Without a connector the request is only logged and dropped.
      if (!connector) {
        LogLine(QStringLiteral("conector"), QStringLiteral("impossibilidade de abrir soquete."));
        return;
      }
      connector->FetchEntryPage(lastService_, request.nodeId);
      return;
    }
    case SearchCall::Espiar:
      TfEspiar::Open(frame_, lastService_, request.nodeId, TfEspiar::NodeCaption(request.nodeId));
      return;
    case SearchCall::Favoritar:
      // The favourite carries the service as an int, the room name and the NodeID from the clicked
      // result.
      frame_.OfferFavourite({static_cast<int>(lastService_), request.roomName, request.nodeId});
      return;
  }
}

}  // namespace zumbio
