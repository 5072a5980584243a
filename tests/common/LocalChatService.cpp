/*
 * Speaks HTTP over raw TCP and runs the zumbio-service binary as a child process. RawGet and
 * RawPost build complete requests that RawExchange sends, and RawExchange reads until the body's
 * Content-Length bytes arrive or the peer closes, all under one deadline. LocalChatService::Start
 * launches the service with port 0 and a temporary certificate folder, reads its first stdout line
 * and parses its name=value fields into ports_ and caFile_. Port, Base and Control all depend on
 * those parsed fields. Stop is called both by the destructor and by a failed Start.
 */
#include "common/LocalChatService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTcpSocket>

#include "common/ChildProcess.h"

namespace zumbio::test {

QByteArray RawReply::Header(const QByteArray& name) const {
  // Lines split on '\n' keep their '\r', which trimmed() removes; the first matching name wins,
  // and a missing header gives an empty array.
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

RawReply RawExchange(int port, const QByteArray& request, int timeoutMs) {
  RawReply reply;
  QTcpSocket socket;
  // One deadline covers connecting and reading together.
  QDeadlineTimer deadline(timeoutMs);
  socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  if (!socket.waitForConnected(int(deadline.remainingTime()))) return reply;
  socket.write(request);
  QByteArray data;
  qsizetype headEnd = -1;
  qsizetype length = -1;
  while (!deadline.hasExpired()) {
    // Done once head, blank line and body are all in: headEnd 100 and length 5 need 109 bytes.
    // Without Content-Length it reads until the peer closes or the deadline passes.
    if (headEnd >= 0 && length >= 0 && data.size() >= headEnd + 4 + length) break;
    // qMax keeps the wait at 1 ms or more, never 0.
    if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
      // A quiet but still open socket loops back to the deadline check; a closed one ends reading.
      if (socket.state() != QAbstractSocket::ConnectedState) break;
      continue;
    }
    data += socket.readAll();
    // The head is parsed only once, on the chunk where the blank line first shows up.
    if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
      reply.head = data.left(headEnd);
      bool ok = false;
      const qsizetype n = reply.Header("Content-Length").toLongLong(&ok);
      if (ok) length = n;
    }
  }
  // Picks up bytes that arrived after the last wait.
  data += socket.readAll();
  if (headEnd < 0) return reply;
  reply.body = data.mid(headEnd + 4);
  // "HTTP/1.1 200 OK" splits into "HTTP/1.1", "200", "OK"; a missing second field gives 0.
  const QList<QByteArray> status = reply.head.left(reply.head.indexOf('\r')).split(' ');
  reply.status = status.value(1).toInt();
  reply.ok = data.startsWith("HTTP/1.") && reply.status > 0;
  return reply;
}

RawReply RawGet(int port, const QByteArray& target, const QByteArray& extraHeaders) {
  // Connection: close lets RawExchange end on the peer's close when there is no Content-Length;
  // each extra header must end in \r\n, since the blank line follows directly.
  return RawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                               "\r\nConnection: close\r\n" + extraHeaders + "\r\n");
}

RawReply RawPost(int port, const QByteArray& target, const QByteArray& body, const QByteArray& extraHeaders) {
  return RawExchange(port, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                               "\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                               "Content-Length: " +
                               QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body);
}

LocalChatService::LocalChatService(QStringList args) : args_(std::move(args)) {}

LocalChatService::~LocalChatService() { Stop(); }

bool LocalChatService::Start() {
  QString binDir = qEnvironmentVariable("ZUMBIO_BIN_DIR");
  if (binDir.isEmpty()) binDir = QCoreApplication::applicationDirPath();
  const QString program = binDir + QStringLiteral("/zumbio-service");
  if (!QFileInfo(program).isExecutable()) {
    error_ = QStringLiteral("no executable ") + program + QStringLiteral(" (build the zumbio-service target)");
    return false;
  }
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  DieWithParent(process_);
  // The service chooses its own ports, and its ready line reports them.
  process_.start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--host"), Host(),
                                      QStringLiteral("--cert-dir"), certDir_.path()} +
                              args_);
  QDeadlineTimer deadline(30000);
  QByteArray out;
  // Reads in slices of at most 500 ms so an exit is noticed quickly; stops at the first newline,
  // on exit, or after 30 s.
  while (!deadline.hasExpired() && !out.contains('\n')) {
    if (process_.state() == QProcess::NotRunning) break;
    process_.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(deadline.remainingTime(), 500))));
    out += process_.readAllStandardOutput();
  }
  // Without a newline, indexOf gives -1 and left(-1) keeps all of the output.
  const QByteArray line = out.left(out.indexOf('\n')).trimmed();
  if (!line.startsWith("zumbio-service ready ")) {
    error_ = QStringLiteral("zumbio-service did not get ready (exit %1): %2")
                 .arg(process_.exitCode())
                 .arg(QString::fromLocal8Bit(out));
    // Ends a service that printed something else but still runs.
    Stop();
    return false;
  }
  // The fields "zumbio-service" and "ready" have no '=' and are skipped; "ca=none" leaves CaFile
  // empty, and "control=40007" stores 40007 under "control".
  for (const QByteArray& field : line.split(' ')) {
    const qsizetype eq = field.indexOf('=');
    if (eq <= 0) continue;
    if (field.left(eq) == "ca") caFile_ = field.mid(eq + 1) == "none" ? QString() : QString::fromLocal8Bit(field.mid(eq + 1));
    else ports_[field.left(eq)] = field.mid(eq + 1).toInt();
  }
  // Start succeeds only if the line gave a positive "base" port.
  return Base() > 0;
}

void LocalChatService::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

QJsonDocument LocalChatService::Control(const QByteArray& method, const QByteArray& target,
                                        const QByteArray& body) const {
  const int port = Port("control");
  // Any method other than "GET" is sent as a POST.
  const RawReply reply = method == "GET" ? RawGet(port, target) : RawPost(port, target, body);
  // The status code is not checked, so an error answer with a JSON body still parses; a failed
  // exchange gives a null document.
  return reply.ok ? QJsonDocument::fromJson(reply.body) : QJsonDocument();
}

}  // namespace zumbio::test
