/*
 * Starts a private PulseAudio server and a private D-Bus session bus as child processes, and makes
 * short tagged tone files for player tests. Run is the shared helper: it runs a command to the
 * end, at most 20 s, and returns its output. SoundServer::Start polls "pactl info" through it
 * until the server answers, Streams counts lines of pactl output, and MakeSongFile encodes through
 * gst-launch-1.0 before TagLib writes the tags. The bus process and its address are kept at
 * namespace level, not in SessionBus, so every SessionBus object in the process shares one daemon.
 */
#include "common/DesktopServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include "common/ChildProcess.h"

namespace zumbio::test {
namespace {

// Bound for both start-up polls; the error text in SoundServer::Start names 30 s, so it must
// follow this value.
constexpr int kStartBoundMs = 30000;

// Stdout comes first and stderr after it, not interleaved; a run that crashed or was killed after
// 20 s reports -1, so a hung command never counts as exit code 0.
QString Run(const QString& program, const QStringList& args, int* code = nullptr) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
  }
  if (code) *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

}  // namespace

SoundServer::SoundServer() = default;

// SIGTERM first, SIGKILL after 5 s; the last wait reaps the process so the QProcess member is not
// destroyed while its child still runs.
SoundServer::~SoundServer() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(5000)) server_.kill();
  server_.waitForFinished();
}

bool SoundServer::Start() {
  // Must come before start(): the modifier runs in the child as it launches.
  DieWithParent(server_);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Runtime folder and HOME both point into the temporary folder, so the server's state and socket
  // stay out of the user's own.
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  env.insert(QStringLiteral("HOME"), dir_.path());
  server_.setProcessEnvironment(env);
  server_.setProcessChannelMode(QProcess::MergedChannels);
  server_.start(QStringLiteral("pulseaudio"),
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr"),
                 QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + Socket(),
                 QStringLiteral("--load=module-null-sink sink_name=zumbio_null")});
  if (!server_.waitForStarted(10000)) {
    error_ = QStringLiteral("pulseaudio did not start: ") + server_.errorString();
    return false;
  }
  // Set before the first pactl: Run's QProcess inherits this process's environment, so pactl and
  // later QMediaPlayer use this server.
  qputenv("PULSE_SERVER", ("unix:" + Socket()).toUtf8());
  QDeadlineTimer deadline(kStartBoundMs);
  // Each try may take up to Run's 20 s, and the deadline is only checked between tries, so the
  // loop can outlast 30 s by one pactl run; waitForReadyRead(100) doubles as the pause between
  // tries.
  while (!deadline.hasExpired()) {
    int code = 0;
    Run(QStringLiteral("pactl"), {QStringLiteral("info")}, &code);
    if (code == 0) return true;
    if (server_.state() == QProcess::NotRunning) break;
    server_.waitForReadyRead(100);
  }
  // With MergedChannels, readAll holds the server's own log, which usually explains the failure.
  error_ = QStringLiteral("pulseaudio did not answer within 30 s: ") + QString::fromLocal8Bit(server_.readAll());
  return false;
}

// Counts the non-empty lines of the combined output; no sink inputs gives 0.
int SoundServer::Streams() const {
  const QString list = Run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
  return int(list.split(u'\n', Qt::SkipEmptyParts).size());
}

namespace {

// Left running on purpose: it dies with the test process (DieWithParent).
QProcess* bus = nullptr;
QString busAddress;

}  // namespace

QString SessionBus::Address() const { return busAddress; }

bool SessionBus::Start() {
  // A live daemon with a known address is reused; otherwise any earlier, dead one is deleted
  // (deleting the first time's null is harmless).
  if (bus && bus->state() == QProcess::Running && !busAddress.isEmpty()) return true;
  delete bus;
  bus = new QProcess;
  DieWithParent(*bus);
  // --print-address=1 writes the bus address as one line on stdout.
  bus->start(QStringLiteral("dbus-daemon"),
             {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
  if (!bus->waitForStarted(10000)) {
    error_ = QStringLiteral("dbus-daemon did not start: ") + bus->errorString();
    return false;
  }
  QDeadlineTimer deadline(kStartBoundMs);
  // Waits for a whole line, but stops early if the daemon exits, so a failed daemon does not hold
  // the test for 30 s.
  while (!bus->canReadLine() && !deadline.hasExpired() && bus->state() != QProcess::NotRunning)
    bus->waitForReadyRead(100);
  // A daemon that died or printed nothing leaves this empty, which sends Start to the error
  // branch.
  busAddress = QString::fromLocal8Bit(bus->readLine()).trimmed();
  if (busAddress.isEmpty()) {
    error_ = QStringLiteral("dbus-daemon gave no address: ") + QString::fromLocal8Bit(bus->readAllStandardError());
    return false;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toUtf8());
  return true;
}

bool MakeSongFile(const QString& path, double seconds, const QString& artist, const QString& title,
                  const QString& album, QString* error) {
  const bool wma = path.endsWith(QStringLiteral(".wma"));
  // At 44100 samples per second in 1024-sample buffers: 3.0 s gives 129.19, cut to 129 buffers
  // (about 2.995 s); qMax keeps at least one buffer for very short lengths.
  const int buffers = qMax(1, int(seconds * 44100 / 1024));
  QStringList pipeline{QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"),
                       QStringLiteral("num-buffers=%1").arg(buffers), QStringLiteral("samplesperbuffer=1024"),
                       QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!")};
  // Only a lower-case ".wma" ending selects the WMA pipeline; every other path becomes MP3.
  if (wma)
    pipeline << QStringLiteral("avenc_wmav2") << QStringLiteral("!") << QStringLiteral("asfmux");
  else
    pipeline << QStringLiteral("lamemp3enc") << QStringLiteral("!") << QStringLiteral("id3v2mux");
  pipeline << QStringLiteral("!") << QStringLiteral("filesink") << (QStringLiteral("location=") + path);
  int code = 0;
  const QString output = Run(QStringLiteral("gst-launch-1.0"), pipeline, &code);
  // Both checks are needed: a zero exit code alone does not prove that filesink wrote the file.
  if (code != 0 || !QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("gst-launch-1.0 could not make %1: %2").arg(path, output);
    return false;
  }
  // TagLib takes a char* file name, so the path is converted to the local file-name encoding.
  const QByteArray name = QFile::encodeName(path);
  TagLib::FileRef file(name.constData());
  if (file.isNull() || !file.tag()) {
    if (error) *error = QStringLiteral("TagLib cannot open %1").arg(path);
    return false;
  }
  // Going through wide strings keeps non-ASCII names intact in the tags.
  file.tag()->setArtist(TagLib::String(artist.toStdWString()));
  file.tag()->setTitle(TagLib::String(title.toStdWString()));
  file.tag()->setAlbum(TagLib::String(album.toStdWString()));
  if (!file.save()) {
    if (error) *error = QStringLiteral("TagLib could not write the tags of %1").arg(path);
    return false;
  }
  return true;
}

}  // namespace zumbio::test
