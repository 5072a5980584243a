/*
 * Shows the startup window and runs the program's startup one step per timer tick. Start shows the
 * window and starts the timer. Each Tick stops the timer, runs the current step through RunStep,
 * moves the step counter and gauge forward, and starts the timer again, so the event loop runs
 * between steps. RunStep sets the status text, emits stepStarted and calls into the main form in a
 * fixed order. The last step reveals the form, emits finished and closes the window, which deletes
 * itself.
 */
#include "frame/TfSplash.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "frame/TMainForm.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {

// Top-level window with no parent. The main form is held by reference, so it has to outlive the
// splash. The interval is the pause between startup steps.
TfSplash::TfSplash(TMainForm& frame, int intervalMs) : QWidget(nullptr), frame_(frame) {
  setObjectName(QStringLiteral("TfSplash"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(432, 223);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
  setPalette(white);
  setAutoFillBackground(true);

  version_ = new QLabel(QStringLiteral("1.12"), this);
  version_->setGeometry(352, 150, 60, 20);
  version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  gauge_ = new QProgressBar(this);
  gauge_->setGeometry(16, 176, 400, 10);
  gauge_->setRange(0, 110);
  gauge_->setTextVisible(false);
  gauge_->setValue(0);
  gauge_->hide();
  status_ = new QLabel(QStringLiteral("Carregando..."), this);
  status_->setObjectName(QStringLiteral("lStatus"));
  status_->setGeometry(16, 192, 400, 20);

  // Centres the window on the primary screen. With no screen, it stays where the system puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());

  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &TfSplash::Tick);
}

void TfSplash::Start() {
  show();
  // Paints at once so the window shows before the first step blocks the GUI thread.
  repaint();
  timer_.start();
}

QString TfSplash::StatusText() const { return status_->text(); }
int TfSplash::GaugeValue() const { return gauge_->value(); }

void TfSplash::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(24, 28, Logo());
  QFont title = font();
  title.setPixelSize(46);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(0xf2, 0x6b, 0x1d));
  painter.drawText(QRect(168, 48, 250, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zumbio"));
  QFont line = font();
  line.setPixelSize(13);
  painter.setFont(line);
  painter.setPen(QColor(0x1f, 0x6f, 0xd1));
  painter.drawText(QRect(170, 108, 250, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("bate-papo UOL e BOL"));
  painter.setPen(QColor(0xdd, 0xdd, 0xdd));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfSplash::SetStatus(const QString& text) {
  status_->setText(text);
  // Repaints right away because the step that follows runs on the GUI thread and would otherwise
  // hide the new text until that step returns.
  status_->repaint();
}

void TfSplash::Tick() {
  // Stopped while the step runs, so a step that opens a nested event loop, like the message box in
  // step 6, can't be entered again by another tick.
  timer_.stop();
  const int step = step_;
  RunStep(step);
  if (step == kStepCount - 1) return;  // the last step closed the window
  step_ = step + 1;
  // The gauge is ten per step: after step 3 runs, step_ is 4 and the gauge shows 40.
  gauge_->setValue(step_ * 100 / 10);
  timer_.start();
}

// Reads the digits before the first dot, so "120.0.6099.0" gives 120. A version with no dot, a
// leading dot or a non-numeric head gives -1.
int TfSplash::BrowserMajorVersion() {
  const QString version = QString::fromLatin1(qWebEngineChromiumVersion());
  const qsizetype dot = version.indexOf(u'.');
  bool ok = false;
  const int major = version.left(dot).toInt(&ok);
  return dot > 0 && ok ? major : -1;
}

QString TfSplash::BrowserTooOldMessage() {
  return QStringLiteral("O Zumbio necessita do Internet Explorer 7 ou superior\rpara poder funcionar corretamente.\r\r"
                        "Por favor, faça a atualização.");
}

void TfSplash::RunStep(int step) {
  static const char* const kStatus[kStepCount] = {
      "Definindo User-Agent...", nullptr, "Verificando/criando pastas do sistema...", "Criando janela: Conector",
      "Criando janela: Salas", "Criando janela: Log", nullptr, "Carregando lista de salas...",
      "Carregando listas de frases...", nullptr, nullptr};
  // A null entry leaves the previous status on screen, so stepStarted for step 1 still carries
  // "Definindo User-Agent...".
  if (kStatus[step]) SetStatus(QString::fromUtf8(kStatus[step]));
  emit stepStarted(step, status_->text());
  switch (step) {
    case 0:
      frame_.PrepareUserAgent();
      break;
    case 1:
      frame_.StartStartupTimer();
      break;
    case 2:
      Folders::EnsureAll();
      ReportUnwritableFolders();
      break;
    case 3:
      frame_.CreateConnector();
      break;
    case 4:
      frame_.CreateRoomList();
      break;
    case 5:
      frame_.CreateLog(TXMLConfig().Read(Keys::Geral::LogConector));
      break;
    case 6:
      // When the browser is judged too old, the user is told and the application's event loop is
      // asked to exit with code 1.
      if (BrowserTooOld(BrowserMajorVersion())) {
        QMessageBox::critical(this, QStringLiteral("Zumbio"), BrowserTooOldMessage());
        QApplication::exit(1);
      }
      break;
    case 7:
      frame_.FillRoomMenus();
      break;
    case 8:
      frame_.Lists().LoadPhrases();
      break;
    case 9:
      frame_.BringConnectorToFront();
      break;
    case 10:
      frame_.Reveal();
      emit finished();
      close();
      break;
  }
}

}  // namespace zumbio
