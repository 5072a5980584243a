// The service's HTTP layer and its diagnostic pages, over real sockets.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSslSocket>
#include <QSslConfiguration>
#include <QSslCertificate>
#include <gtest/gtest.h>
#include <zlib.h>

#include "base/HostRoles.h"
#include "common/LocalChatService.h"

namespace zumbio::test {
namespace {

// Inflates the whole buffer 4096 bytes at a time. windowBits picks the wrapper zlib expects: 31
// for gzip, 15 for a zlib-wrapped deflate stream and -15 for raw deflate. Any failure gives a
// marker text, so a comparison with the expected text fails and shows that marker.
QByteArray Inflate(const QByteArray& data, int windowBits) {
  z_stream stream{};
  // If zlib cannot set up the stream, the result is an empty array, which the comparisons also
  // reject.
  if (inflateInit2(&stream, windowBits) != Z_OK) return {};
  QByteArray out;
  char chunk[4096];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = uInt(data.size());
  int status = Z_OK;
  // The loop runs while inflate reports progress. It stops on Z_STREAM_END or on any error,
  // including Z_BUF_ERROR when the input runs out before the stream ends.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    // Only the bytes written in this round are kept: the 4096-byte chunk minus what is still free
    // in avail_out.
    out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
  }
  inflateEnd(&stream);
  // inflateEnd runs on every path after a successful init. Only a stream that reached its end
  // returns the text; truncated or corrupt input returns the marker.
  return status == Z_STREAM_END ? out : QByteArray("<inflate failed>");
}

// One service is shared by every test in the suite. It is created and started once in
// SetUpTestSuite and deleted in TearDownTestSuite, so tests must leave it able to answer.
class ServiceHttpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The request time-out given here is what the stalled request in
    // SlowAndVanishingPeersAreCutOff waits on for its 408. No bots are started, so nothing else
    // touches the ports.
    service_ = new LocalChatService({"--bots", "none", "--request-timeout", "700"});
    ASSERT_TRUE(service_->Start()) << service_->Error().toStdString();
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  static int Uol() { return service_->Port("uol"); }
  // A 204 from the status page is the liveness probe run after the abusive inputs.
  static bool StillAnswers() { return RawGet(Uol(), "/_diag/status?code=204").status == 204; }
  static LocalChatService* service_;
};
LocalChatService* ServiceHttpTest::service_ = nullptr;

// Each named port must be the base plus the client's offset for its host group. The control and
// stream ports only need to lie above the web port.
TEST_F(ServiceHttpTest, PortsFollowTheClientsLocalServiceLayout) {
  const int base = service_->Base();
  EXPECT_EQ(service_->Port("uol"), base + LocalPortOffset(HostGroup::Uol));
  EXPECT_EQ(service_->Port("bol"), base + LocalPortOffset(HostGroup::Bol));
  EXPECT_EQ(service_->Port("maker"), base + LocalPortOffset(HostGroup::Maker));
  EXPECT_EQ(service_->Port("tls"), base + LocalPortOffset(HostGroup::Login));
  EXPECT_EQ(service_->Port("web"), base + LocalPortOffset(HostGroup::Web));
  EXPECT_GT(service_->Port("control"), service_->Port("web"));
  EXPECT_GT(service_->Port("stream"), service_->Port("web"));
}

TEST_F(ServiceHttpTest, EchoGivesMethodHeadersInOrderAndExactBody) {
  // The body is built with an explicit length, so its high bytes 0xe3 and 0xe9 and the literal %26
  // go out as they are. The echo must return them undecoded.
  const QByteArray body("a=x+y&b=\xe3\xe9%26", 14);
  // The headers are sent out of alphabetical order, so any reordering by the service would show in
  // the echoed list.
  const RawReply reply = RawPost(Uol(), "/_diag/echo?q=1", body, "X-Second: 2\r\nX-First: 1\r\nCookie: s=1\r\n");
  ASSERT_EQ(reply.status, 200);
  const QJsonObject echo = QJsonDocument::fromJson(reply.body).object();
  EXPECT_EQ(echo["method"].toString(), "POST");
  EXPECT_EQ(echo["path"].toString(), "/_diag/echo");
  EXPECT_EQ(echo["query"].toString(), "q=1");
  // toLatin1 maps each echoed character back to one byte. The check holds only if every body byte
  // came back as the character with the same code.
  EXPECT_EQ(echo["body"].toString().toLatin1(), body);
  QStringList names;
  // Each echoed header is a [name, value] array. The names are collected in the order the service
  // reports them.
  for (const QJsonValue& header : echo["headers"].toArray()) names << header.toArray()[0].toString();
  // X-Second is looked up rather than assumed at index 0. value() gives an empty string past the
  // end, so a short list fails the checks instead of crashing.
  const qsizetype second = names.indexOf("X-Second");
  ASSERT_GE(second, 0);
  EXPECT_EQ(names.value(second + 1), "X-First");
  EXPECT_EQ(names.value(second + 2), "Cookie");
}

TEST_F(ServiceHttpTest, CompressedAnswersInflateToTheText) {
  const struct {
    const char* path;
    const char* encoding;
    int windowBits;
  } cases[] = {{"/_diag/gzip", "gzip", 31}, {"/_diag/deflate", "deflate", 15}, {"/_diag/deflate-raw", "deflate", -15}};
  for (const auto& c : cases) {
    // In the query, %E1 is the Latin-1 byte 0xe1 and + is a space, so text "ol\xe1 " repeated n=3
    // times gives the expected 12-byte text.
    const RawReply reply = RawGet(Uol(), QByteArray(c.path) + "?text=ol%E1+&n=3", "Accept-Encoding: gzip, deflate\r\n");
    ASSERT_EQ(reply.status, 200) << c.path;
    EXPECT_EQ(reply.Header("Content-Encoding"), c.encoding) << c.path;
    EXPECT_EQ(Inflate(reply.body, c.windowBits), QByteArray("ol\xe1 ol\xe1 ol\xe1 ")) << c.path;
  }
}

TEST_F(ServiceHttpTest, RedirectChainEndsAtTheTarget) {
  QByteArray target = "/_diag/redirect?n=3&code=301&to=%2F_diag%2Fcookies";
  int hops = 0;
  RawReply reply;
  // Location headers are followed while the answer is 301, capped at 10 hops so a redirect loop
  // cannot hang the test. n=3 should give exactly three 301s and then the target's 200.
  while ((reply = RawGet(Uol(), target)).status == 301 && hops < 10) {
    // The Location value becomes the next request target as it is, so the service must send a path
    // here.
    target = reply.Header("Location");
    ++hops;
  }
  EXPECT_EQ(hops, 3);
  EXPECT_EQ(target, "/_diag/cookies");
  EXPECT_EQ(reply.status, 200);
}

TEST_F(ServiceHttpTest, CookiesAreSetAndShownBack) {
  const RawReply set = RawGet(Uol(), "/_diag/set-cookie?a=1&b=two");
  // Both Set-Cookie lines must be adjacent, in query order and each with Path=/.
  EXPECT_TRUE(set.head.contains("Set-Cookie: a=1; Path=/\r\nSet-Cookie: b=two; Path=/"));
  EXPECT_EQ(RawGet(Uol(), "/_diag/cookies", "Cookie: a=1; b=two\r\n").body, "a=1; b=two");
  // With no Cookie header, the cookies page answers an empty body.
  EXPECT_EQ(RawGet(Uol(), "/_diag/cookies").body, "");
}

TEST_F(ServiceHttpTest, StatusSlowBytesAndTruncatedAnswers) {
  // The + in the body parameter must come back as a space.
  const RawReply error = RawGet(Uol(), "/_diag/status?code=503&body=fora+do+ar");
  EXPECT_EQ(error.status, 503);
  EXPECT_EQ(error.body, "fora do ar");

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(RawGet(Uol(), "/_diag/slow?ms=300").body, "slow\n");
  // Waiting for at least 290 rather than 300 leaves a small margin for timer granularity.
  EXPECT_GE(clock.elapsed(), 290);

  const RawReply bytes = RawGet(Uol(), "/_diag/bytes?n=10000");
  EXPECT_EQ(bytes.body.size(), 10000);
  // Only the first 16 bytes are checked for content; the length of 10000 is checked on its own.
  EXPECT_TRUE(bytes.body.startsWith("0123456789abcdef"));

  const RawReply truncated = RawGet(Uol(), "/_diag/truncated");
  // The page announces 1000 bytes but sends 10. RawGet must return the bytes that arrived rather
  // than fail.
  EXPECT_EQ(truncated.Header("Content-Length"), "1000");
  EXPECT_EQ(truncated.body, "0123456789");
}

TEST_F(ServiceHttpTest, TlsPortIsTrustedOnlyThroughTheTestCa) {
  ASSERT_FALSE(service_->CaFile().isEmpty());
  QFile caFile(service_->CaFile());
  ASSERT_TRUE(caFile.open(QIODevice::ReadOnly));
  const auto ca = QSslCertificate::fromData(caFile.readAll(), QSsl::Pem);
  ASSERT_EQ(ca.size(), 1);

  for (const bool trustCa : {true, false}) {
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // setCaCertificates replaces the trust list. With an empty list the service's certificate has
    // no anchor and the handshake must fail; with the test CA it must succeed.
    config.setCaCertificates(trustCa ? ca : QList<QSslCertificate>{});
    socket.setSslConfiguration(config);
    socket.connectToHostEncrypted("127.0.0.1", quint16(service_->Port("tls")));
    const bool encrypted = socket.waitForEncrypted(20000);
    EXPECT_EQ(encrypted, trustCa);
    if (!encrypted) continue;
    // Connection: close makes the service end the connection, so the read loop stops when it
    // closes instead of running to its 20-second wait.
    socket.write("GET /_diag/echo HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(20000)) answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.constData();
    // The echo reports whether the request came in over TLS.
    EXPECT_TRUE(answer.contains("\"tls\":true"));
  }
}

TEST_F(ServiceHttpTest, GarbageGetsAnErrorAndTheServiceKeepsAnswering) {
  const struct {
    QByteArray bytes;
    int status;  // 0: the connection is just closed
  } cases[] = {
      {"GARBAGE\r\n\r\n", 400},
      {"GET\r\n\r\n", 400},
      {"GET / HTTP/9.9\r\n\r\n", 400},
      {"GET nopath HTTP/1.1\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {QByteArray("\x00\xff\x16\x03\x01\r\n\r\n", 9), 400},
      {"GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'a') + "\r\n\r\n", 431},
      {"POST /_diag/echo HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400},
      {"POST /_diag/echo HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
      {"POST /_diag/echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
      {"GET /nao-existe HTTP/1.1\r\n\r\n", 404},
  };
  for (const auto& c : cases) {
    // Each case gets its own connection with a 5000 ms limit. A case expecting 0 passes only if
    // the connection closes without a status line.
    const RawReply reply = RawExchange(Uol(), c.bytes, 5000);
    // The first 40 bytes are shown in hex because some cases hold unprintable bytes.
    EXPECT_EQ(reply.status, c.status) << c.bytes.left(40).toHex().constData();
  }
  // After every malformed request, the shared service must still answer.
  EXPECT_TRUE(StillAnswers());
}

TEST_F(ServiceHttpTest, SlowAndVanishingPeersAreCutOff) {
  // A request that never completes gets 408 after the request time-out.
  const RawReply partial = RawExchange(Uol(), "GET /_diag/echo HTTP/1.1\r\nHost: x", 10000);
  // The request never finishes its head, so the service must answer 408 once its request time-out
  // passes.
  EXPECT_EQ(partial.status, 408);
  // Peers that leave mid-request or mid-body leave nothing behind.
  for (const QByteArray& half : {QByteArray("GET /_diag/ec"), QByteArray("POST /_diag/echo HTTP/1.1\r\nContent-Length: 50\r\n\r\nab")}) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(Uol()));
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(half);
    // Waiting for the write makes sure the service has the partial bytes before abort() resets the
    // connection.
    socket.waitForBytesWritten(5000);
    socket.abort();
  }
  // Neither the half request line nor the body cut short at 2 of 50 bytes may stop the service
  // from answering.
  EXPECT_TRUE(StillAnswers());
}

TEST_F(ServiceHttpTest, KeptAliveConnectionAnswersPipelinedRequests) {
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", quint16(Uol()));
  ASSERT_TRUE(socket.waitForConnected(5000));
  // Both requests go out in one write. The service must answer the first and then parse the second
  // from what is left in its buffer.
  socket.write("GET /_diag/body?text=one HTTP/1.1\r\nHost: x\r\n\r\nGET /_diag/body?text=two HTTP/1.1\r\nHost: x\r\n\r\n");
  QByteArray answer;
  while (answer.count("HTTP/1.1 200") < 2 && socket.waitForReadyRead(5000)) answer += socket.readAll();
  EXPECT_EQ(answer.count("HTTP/1.1 200"), 2);
  // An end of head followed directly by the body "one" must come before the one followed by "two",
  // so answers keep request order.
  EXPECT_LT(answer.indexOf("\r\n\r\none"), answer.indexOf("\r\n\r\ntwo"));
}

}  // namespace
}  // namespace zumbio::test
