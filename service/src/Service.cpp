/*
 * Builds and starts the whole local service. Start sets up the TLS files, registers every page
 * family on the one router, binds kPortCount consecutive ports and then runs StartChat and
 * StartMaker. The order matters: those two use base_, which is set only by a successful Listen.
 * They also fill context_, which the routes registered earlier read once requests arrive.
 * ReadyLine reports the base, each role's port and the CA file.
 */
#include "Service.h"

#include <QHostAddress>
#include <QRandomGenerator>

#include <QCoreApplication>
#include <QFile>

#include "bench/BenchPages.h"
#include "control/ControlPages.h"
#include "http/TlsFiles.h"
#include "pages/DiagPages.h"
#include "pages/EntryPages.h"
#include "pages/FaultGate.h"
#include "pages/LoginPages.h"
#include "pages/MakerPages.h"
#include "pages/MediaPages.h"
#include "pages/MicroblogPages.h"
#include "pages/RadioPages.h"
#include "pages/RoomPages.h"
#include "pages/ThemePages.h"
#include "pages/SearchPages.h"
#include "pages/SongPages.h"
#include "pages/SpyPages.h"
#include "pages/VideoPages.h"

namespace zumbio::service {

Service::Service(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  // Each HttpServer made in Listen is given limits_, so it must be complete before any port opens.
  limits_.requestTimeoutMs = options_.requestTimeoutMs;
  limits_.verbose = options_.verbose;
}

Service::~Service() = default;

bool Service::Start(QString* error) {
  QString certDir = options_.certDir;
  if (certDir.isEmpty()) {
    // Held in a member so that the folder lasts as long as the Service; QTemporaryDir removes it
    // on destruction.
    tempCertDir_ = std::make_unique<QTemporaryDir>();
    certDir = tempCertDir_->path();
  }
  QString tlsError;
  if (auto files = MakeTlsFiles(certDir, options_.host, &tlsError)) {
    caFile_ = files->caFile;
    tls_ = files->server;
  } else {
    // Not fatal: tls_ stays empty, so the TLS port gets no configuration, and caFile_ stays empty,
    // so ReadyLine prints ca=none.
    qWarning("zumbio-service: no TLS port: %s", qPrintable(tlsError));
  }
  RegisterPages();
  bool listening = false;
  if (options_.basePort != 0) {
    // An explicit base is tried once; base 30000 fails with "ports 30000 to 30006".
    listening = Listen(options_.basePort);
    if (!listening)
      *error = QStringLiteral("cannot listen on %1 ports %2 to %3")
                   .arg(options_.host)
                   .arg(options_.basePort)
                   .arg(options_.basePort + kPortCount - 1);
  } else {
    // Up to 200 random bases in [20000, 60000); the highest block, 59999 to 60005, still fits.
    for (int attempt = 0; attempt < 200 && !listening; ++attempt)
      listening = Listen(QRandomGenerator::global()->bounded(20000, 60000));
    if (!listening) *error = QStringLiteral("found no free block of %1 ports").arg(kPortCount);
  }
  // Short-circuits: the chat is loaded only once ports are bound, and the maker only after the
  // chat; each step writes error itself.
  return listening && StartChat(error) && StartMaker(error);
}

bool Service::StartMaker(QString* error) {
  // Prefers the data installed beside the executable, then falls back to the build-time data
  // folder.
  QString increments = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zumbio/service/antispam.txt");
  if (!QFile::exists(increments)) increments = QStringLiteral(ZUMBIO_SERVICE_DATA "/antispam.txt");
  if (!maker_.LoadIncrements(increments, error)) return false;
  // "refuse" closes the maker's port and opens it again.
  maker_.onRefuse = [this](bool refuse) {
    // servers_ is filled by Listen before StartMaker runs. A reopen happens only if the server is
    // not listening, so a repeated "refuse off" does nothing.
    HttpServer& server = *servers_[PortOffset(PortRole::Maker)];
    if (refuse) server.close();
    else if (!server.isListening()) server.listen(Address(), quint16(Port(PortRole::Maker)));
  };
  for (const QString& setting : options_.maker) {
    // The first unknown --maker setting stops startup.
    if (!maker_.SetSwitch(setting)) {
      *error = QStringLiteral("unknown maker switch ") + setting;
      return false;
    }
  }
  context_.maker = &maker_;
  return true;
}

QHostAddress Service::Address() const {
  // QHostAddress parses only address text, so the one host name accepted is mapped to its loopback
  // address.
  return QHostAddress(options_.host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : options_.host);
}

bool Service::StartChat(QString* error) {
  QString roomsFile = options_.roomsFile;
  if (roomsFile.isEmpty()) {
    roomsFile = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zumbio/service/rooms.json");
    if (!QFile::exists(roomsFile)) roomsFile = QStringLiteral(ZUMBIO_SERVICE_DATA "/rooms.json");
  }
  auto data = LoadRoomData(roomsFile, error);
  if (!data) return false;
  // One seed, given or drawn, is shared by the chat, the challenges and the bots.
  const quint32 seed = options_.seedGiven ? options_.seed : QRandomGenerator::global()->generate();
  // Uses base_, so StartChat must come after a successful Listen.
  auto url = [this](PortRole role) {
    return QStringLiteral("http://%1:%2").arg(options_.host).arg(base_ + PortOffset(role));
  };
  Hosts hosts;
  hosts.uol = url(PortRole::Uol);
  hosts.bol = url(PortRole::Bol);
  hosts.web = url(PortRole::Web);
  // The name the client's video-link pattern knows under the local service switch.
  hosts.video = QStringLiteral("http://video.localhost:%1").arg(base_ + PortOffset(PortRole::Web));
  // Host and port only, with no scheme, unlike the other hosts.
  hosts.stream = QStringLiteral("%1:%2").arg(options_.host).arg(base_ + PortOffset(PortRole::Stream));
  for (const QString& setting : options_.faults) {
    if (!faults_.SetSwitch(setting.toLatin1())) {
      *error = QStringLiteral("unknown fault switch ") + setting;
      return false;
    }
  }
  // The loaded room data is moved into the Chat.
  chat_ = std::make_unique<Chat>(std::move(*data), hosts, faults_, seed);
  challenges_ = std::make_unique<Challenges>(seed);
  bots_ = std::make_unique<Bots>(*chat_, options_.bots, seed);
  // Filling context_ here is what gives the earlier-registered handlers a chat, challenges and
  // bots.
  context_.options = options_;
  context_.base = base_;
  context_.chat = chat_.get();
  context_.challenges = challenges_.get();
  context_.bots = bots_.get();
  return true;
}

bool Service::Listen(int base) {
  const QHostAddress address = Address();
  // Port base+i serves role i, and only the Tls role gets a TLS configuration. Any bind failure
  // resets every server and leaves base_ unchanged, so the next attempt starts clean.
  for (int i = 0; i < kPortCount; ++i) {
    const auto role = static_cast<PortRole>(i);
    std::optional<QSslConfiguration> tls = role == PortRole::Tls ? tls_ : std::nullopt;
    servers_[i] = std::make_unique<HttpServer>(role, router_, limits_, tls);
    if (!servers_[i]->listen(address, quint16(base + i))) {
      for (auto& server : servers_) server.reset();
      return false;
    }
  }
  // Set only once all kPortCount ports are bound.
  base_ = base;
  return true;
}

// The routes hold the context by address; it is filled in by StartChat
// before the first request can arrive (the event loop is not running yet).
void Service::RegisterPages() {
  RegisterDiagPages(router_);
  RegisterEntryPages(router_, context_);
  RegisterLoginPages(router_, context_);
  RegisterRoomPages(router_, context_);
  RegisterThemePages(router_, context_);
  RegisterSpyPages(router_, context_);
  RegisterSearchPages(router_, context_);
  // These five families take only the router and share no context.
  RegisterMediaPages(router_);
  RegisterVideoPages(router_);
  RegisterMicroblogPages(router_);
  RegisterSongPages(router_);
  RegisterRadioPages(router_);
  RegisterControlPages(router_, context_);
  RegisterMakerPages(router_, context_);
  RegisterBenchPages(router_, context_);
  RegisterFaultGate(router_, context_);
}

QByteArray Service::ReadyLine() const {
  QByteArray line = "zumbio-service ready base=" + QByteArray::number(base_);
  for (int i = 0; i < kPortCount; ++i)
    line += ' ' + QByteArray(PortRoleName(static_cast<PortRole>(i))) + '=' + QByteArray::number(base_ + i);
  // The path is written in the local 8-bit encoding.
  line += " ca=" + (caFile_.isEmpty() ? QByteArray("none") : caFile_.toLocal8Bit());
  return line;
}

}  // namespace zumbio::service
