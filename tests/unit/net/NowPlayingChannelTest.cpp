// The plug-in's socket, with zumbio-tool now-playing as the plug-in.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/QStringPrinter.h"
#include "net/NowPlayingChannel.h"

namespace zumbio {
namespace {

// Each test gets its own temporary XDG_RUNTIME_DIR, and SocketPath is expected inside it (see the
// check in the first test), so tests cannot meet a socket left by another test or by a running
// program.
class NowPlayingChannelTest : public ::testing::Test {
 protected:
  NowPlayingChannelTest() : previous_(qgetenv("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
  }
  // The runtime directory is deleted with the fixture, so the variable is reset before it points
  // at a directory that is gone.
  ~NowPlayingChannelTest() override { qputenv("XDG_RUNTIME_DIR", previous_); }

  // Runs the tool while this thread keeps serving the channel.
  static std::pair<int, QByteArray> Tool(const QStringList& args) {
    // Tool: a plain blocking waitForFinished would keep this thread from serving the channel the
    // tool connects to; the loop alternates event processing with 20 ms waits, for at most 20 s,
    // and returns exit code -1 if the tool never starts.
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", args);
    if (!tool.waitForStarted(10000)) return {-1, {}};
    QDeadlineTimer deadline(20000);
    while (tool.state() != QProcess::NotRunning && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      tool.waitForFinished(20);
    }
    return {tool.exitCode(), tool.readAllStandardOutput().trimmed()};
  }

  // The messages a channel received, in order.
  struct Received {
    // The lambda captures this Received, so the object must stay alive as long as the channel can
    // still emit; the channel is the connection context.
    explicit Received(NowPlayingChannel& channel) {
      QObject::connect(&channel, &NowPlayingChannel::messageReceived, &channel,
                       [this](const QString& text) { texts << text; });
    }
    // The next message, waiting for it within a bound.
    QString Next() {
      QDeadlineTimer deadline(5000);
      while (texts.isEmpty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      return texts.isEmpty() ? QStringLiteral("<none>") : texts.takeFirst();
    }
    QStringList texts;
  };

  QTemporaryDir runtime_;
  QByteArray previous_;
};

TEST_F(NowPlayingChannelTest, EveryMessageIsAnswered2006AndArrivesDecodedFrom1252) {
  NowPlayingChannel channel;
  ASSERT_TRUE(channel.Listen());
  EXPECT_EQ(NowPlayingChannel::SocketPath(), runtime_.path() + "/zumbio-nowplaying");
  Received messages(channel);
  // The texts cover the prefix characters $, !, @ and %, and "Canção" has a non-ASCII letter that
  // must arrive unchanged after the trip through 1252.
  for (const QString& text : {QStringLiteral("$Luiz - Asa Branca - 03:05"), QStringLiteral("!Ana Jobim"),
                              QStringLiteral("@Canção"), QStringLiteral("%185,33")}) {
    const auto [code, answer] = Tool({"now-playing", text});
    EXPECT_EQ(code, 0);
    // The tool prints the channel's answer, which must be "2006" for every message.
    EXPECT_EQ(answer, "2006");
    EXPECT_EQ(messages.Next(), text);
  }
}

TEST_F(NowPlayingChannelTest, WithoutAListenerTheToolSaysSoAndFails) {
  const auto [code, answer] = Tool({"now-playing", "$x"});
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(answer.isEmpty());
  // With no message argument the exit code is 2, distinct from the 1 for a channel that is not
  // listening.
  EXPECT_EQ(Tool({"now-playing"}).first, 2);
}

TEST_F(NowPlayingChannelTest, ASecondListenerStaysClosedAndALeftOverSocketIsTakenOver) {
  {
    NowPlayingChannel first;
    ASSERT_TRUE(first.Listen());
    NowPlayingChannel second;
    // The second Listen fails while the first channel keeps listening; both are destroyed at the
    // end of the block.
    EXPECT_FALSE(second.Listen());
    EXPECT_TRUE(first.Listening());
  }
  // A socket file whose program died is no obstacle.
  QFile stale(NowPlayingChannel::SocketPath());
  // An empty regular file at the socket path must not stop a new channel from listening there.
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  NowPlayingChannel channel;
  EXPECT_TRUE(channel.Listen());
}

TEST_F(NowPlayingChannelTest, APeerThatNeverEndsItsMessageIsDroppedAndTheNextIsServed) {
  NowPlayingChannel channel;
  ASSERT_TRUE(channel.Listen());
  Received messages(channel);
  QLocalSocket silent;
  silent.connectToServer(NowPlayingChannel::SocketPath());
  ASSERT_TRUE(silent.waitForConnected(5000));
  // This peer sends a message with no terminating zero byte and stays connected; the tool's
  // message right after it must still be answered, so one stuck peer cannot hold up the others.
  silent.write("$sem fim");  // no zero byte, never closed
  silent.flush();
  const auto [code, answer] = Tool({"now-playing", "$outra"});
  EXPECT_EQ(answer, "2006");
  EXPECT_EQ(messages.Next(), QStringLiteral("$outra"));
  // The silent one is cut off within the channel's limit.
  QDeadlineTimer deadline(NowPlayingChannel::kPeerTimeoutMs + 10000);
  while (silent.state() != QLocalSocket::UnconnectedState && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(silent.state(), QLocalSocket::UnconnectedState);
}

}  // namespace
}  // namespace zumbio
