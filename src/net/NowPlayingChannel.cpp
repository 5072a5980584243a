/*
 * Listens on a user-only local socket and hands each connection to a Peer, which gathers bytes up
 * to a zero byte, the peer's close or the size cap. The Peer answers with a fixed reply while the
 * socket is still connected, then emits the decoded message through the channel. Listen must run
 * before anything is accepted; Send is the client side and needs no instance.
 */
#include "net/NowPlayingChannel.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "base/CodePage.h"
#include "base/Folders.h"
#include "base/LogLine.h"

namespace zumbio {
namespace {

const QByteArray kAnswer = QByteArrayLiteral("2006");
const QString kTag = QStringLiteral("now playing");

// Reads until the zero byte, the peer's end or the size limit; then answers.
class Peer : public QObject {
 public:
  // Made a child of the socket, so the Peer dies when the socket's deleteLater runs; the timer
  // below is tied to the Peer and is dropped with it.
  Peer(QLocalSocket* socket, NowPlayingChannel* channel) : QObject(socket), socket_(socket), channel_(channel) {
    connect(socket, &QLocalSocket::readyRead, this, &Peer::Read);
    connect(socket, &QLocalSocket::disconnected, this, [this] { Finish(); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(NowPlayingChannel::kPeerTimeoutMs, this, [this] {
      if (!done_) LogLine(kTag, QStringLiteral("o plugin não terminou a mensagem a tempo; descartada."));
      done_ = true;
      socket_->abort();
      socket_->deleteLater();
    });
    Read();
  }

 private:
  void Read() {
    if (done_) return;
    text_ += socket_->readAll();
    const qsizetype zero = text_.indexOf('\0');
    if (zero >= 0) {
      text_.truncate(zero);
      Finish();
    } else if (text_.size() > NowPlayingChannel::kMaxMessage) {
      text_.truncate(NowPlayingChannel::kMaxMessage);
      Finish();
    }
  }
  void Finish() {
    if (done_) return;
    done_ = true;
    // No answer is written once the plug-in has closed its side, but what it sent is still
    // emitted.
    if (socket_->state() == QLocalSocket::ConnectedState) {
      socket_->write(kAnswer);
      socket_->flush();
      socket_->disconnectFromServer();
    }
    // The QPointer skips the signal once the channel is destroyed; done_ stops a zero byte
    // followed by a disconnect from emitting twice.
    if (channel_ && !text_.isEmpty()) emit channel_->messageReceived(FromAnsi(text_));
  }

  QLocalSocket* socket_;
  QPointer<NowPlayingChannel> channel_;
  QByteArray text_;
  bool done_ = false;
};

}  // namespace

NowPlayingChannel::NowPlayingChannel(QObject* parent) : QObject(parent) {}
NowPlayingChannel::~NowPlayingChannel() = default;

QString NowPlayingChannel::SocketPath() { return Folders::Runtime() + QStringLiteral("zumbio-nowplaying"); }

bool NowPlayingChannel::Listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket file nobody answers on was left by a program that ended badly.
  if (QFileInfo::exists(SocketPath())) {
    QLocalSocket probe;
    probe.connectToServer(SocketPath());
    // A live listener answers within 500 ms; otherwise the file is stale and is removed so listen
    // can take the name.
    if (probe.waitForConnected(500)) {
      LogLine(kTag, QStringLiteral("outro programa já recebe as mensagens do plugin; este não as recebe."));
      server_.reset();
      return false;
    }
    QLocalServer::removeServer(SocketPath());
  }
  if (!server_->listen(SocketPath())) {
    LogLine(kTag, QStringLiteral("não foi possível abrir o canal do plugin: ") + server_->errorString());
    server_.reset();
    return false;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &NowPlayingChannel::Accept);
  return true;
}

bool NowPlayingChannel::Listening() const { return server_ && server_->isListening(); }

void NowPlayingChannel::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) new Peer(socket, this);
}

QByteArray NowPlayingChannel::Send(const QString& text, int timeoutMs, QString* error) {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(timeoutMs)) {
    if (error) *error = QStringLiteral("no Zumbio is listening at %1 (%2)").arg(SocketPath(), socket.errorString());
    return {};
  }
  socket.write(ToAnsi(text) + '\0');
  // Each wait may take up to timeoutMs; a partial answer is returned as it came, and error is set
  // only when nothing came.
  QByteArray answer;
  while (answer.size() < kAnswer.size() && socket.waitForReadyRead(timeoutMs)) answer += socket.readAll();
  if (answer.isEmpty() && error) *error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
  return answer;
}

}  // namespace zumbio
