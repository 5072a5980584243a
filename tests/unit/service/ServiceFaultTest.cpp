// The service's fault switches, its limits and its bots, seen from a stream.
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/ChatVisitor.h"

namespace zumbio::test {
namespace {

// Room node ids. The tests map stream kind 0, 1 and 2 to the first three. Only the bot test enters
// the fourth.
constexpr int kUolRoom = 554712, kBolRoom = 354712, kClassicRoom = 454710, kLivelyRoom = 554711;

// Each test gets its own LocalChatService. A failed start stops the test with the service's error
// text.
class ServiceFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.Start()) << service_.Error().toStdString(); }
  // Clearing first makes each call replace the previous switches instead of adding to them. The
  // result is false when the reply object carries "error", which is how the tests check that
  // malformed values are refused.
  bool SetFaults(const QByteArray& query) {
    service_.Control("POST", "/faults/clear");
    return !service_.Control("POST", "/faults?" + query).object().contains("error");
  }
  // Posts a message from the nick Robo into the given room through the control port. The text is
  // joined into the form body as given, so callers pass plain words or runs of 'x'.
  void Inject(int nodeId, const QByteArray& text) {
    service_.Control("POST", "/inject", "nodeid=" + QByteArray::number(nodeId) + "&nick=Robo&text=" + text);
  }
  // Polls a condition of the control port with a generous bound.
  template <typename F>
  bool Eventually(F condition) {
    // Checks the condition every 20 ms for up to 20 s. It returns true at the first success and
    // false only once the deadline has passed. It is used for the control port's listener list
    // after sockets go.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      if (condition()) return true;
      QThread::msleep(20);
    }
    return false;
  }
  LocalChatService service_;
};

TEST_F(ServiceFaultTest, SplitAndDrippedStreamsKeepEveryByte) {
  // Each fault value is tried on all three stream kinds. Parsing the entry event and the spoken
  // message whole, with at least 3 reads, shows the bytes came in pieces yet none were lost.
  for (const QByteArray fault : {"split=5,60,200", "split=random", "drip=2"}) {
    SCOPED_TRACE(fault.constData());
    ASSERT_TRUE(SetFaults(fault));
    for (const int kind : {0, 1, 2}) {
      const int nodeId = kind == 0 ? kUolRoom : kind == 1 ? kBolRoom : kClassicRoom;
      ChatVisitor ana(service_, kind, nodeId);
      ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
      EXPECT_EQ(ParseEvent(kind, ana.NextChunk()).sender, "Ana");
      ana.Say("mensagem inteira");
      EXPECT_EQ(ParseEvent(kind, ana.NextChunk()).text, "mensagem inteira");
      EXPECT_GE(ana.reads, 3);
    }
  }
}

TEST_F(ServiceFaultTest, CoalescedEventsArriveInOneRead) {
  ChatVisitor ana(service_, 0, kUolRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  ana.NextChunk();
  // Switched on only after the entry chunk is consumed, so just the two injected events are
  // affected. Both chunks come from one socket read, so reads grows by exactly one.
  ASSERT_TRUE(SetFaults("coalesce=1"));
  Inject(kUolRoom, "primeira");
  Inject(kUolRoom, "segunda");
  const int before = ana.reads;
  EXPECT_EQ(ParseEvent(0, ana.NextChunk()).text, "primeira");
  EXPECT_EQ(ParseEvent(0, ana.NextChunk()).text, "segunda");
  EXPECT_EQ(ana.reads, before + 1);
}

TEST_F(ServiceFaultTest, CloseMidEventCutsTheStream) {
  ChatVisitor ana(service_, 1, kBolRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  ana.NextChunk();
  // After closemid, NextChunk finds no whole event within 5 s. The rest starts the event's table
  // but never reaches the end marker, and the listener must then leave the control port's list.
  ASSERT_TRUE(SetFaults("closemid=1"));
  Inject(kBolRoom, "cortada");
  EXPECT_TRUE(ana.NextChunk(5000).isEmpty());
  const QString rest = ana.ReadFor(1000);
  EXPECT_TRUE(rest.contains("<table cellspacing="));
  EXPECT_FALSE(rest.contains(ana.EndMarker()));
  EXPECT_TRUE(ana.stream.state() != QAbstractSocket::ConnectedState || ana.stream.waitForDisconnected(20000));
  EXPECT_TRUE(Eventually([&] { return service_.Control("GET", "/listeners").array().isEmpty(); }));
}

TEST_F(ServiceFaultTest, StreamsRefuseBeforeJoining) {
  const struct {
    const char* why;
    const char* text;
  } cases[] = {{"full", "N&atilde;o h&aacute; acentos dispon&iacute;veis na sala"},
               {"esgotada", "home.html?esgotada=true&nodeid="},
               {"nick", "Nick j&aacute; est&aacute; sendo usado nesta sala"},
               {"invalid", "Nick inv&aacute;lido para esta sala"},
               {"nickes", "El nick está siendo usado en esta sala"},
               {"erro", "<p><strong>Erro:</strong> Sala cheia</p>"}};
  // For each refusal reason, Enter fails and the stream's start holds that reason's page text
  // exactly as the service writes it, entities included. The stream must also close.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(SetFaults(QByteArray("refuse=") + c.why));
    ChatVisitor ana(service_, 0, kUolRoom);
    EXPECT_FALSE(ana.Enter("Ana"));
    EXPECT_TRUE(ana.streamStart.contains(QString::fromUtf8(c.text))) << ana.streamStart.toStdString();
    EXPECT_TRUE(ana.stream.state() != QAbstractSocket::ConnectedState || ana.stream.waitForDisconnected(20000));
  }
  EXPECT_FALSE(SetFaults("refuse=talvez"));
}

TEST_F(ServiceFaultTest, StreamsWithoutAUsableToken) {
  for (const int kind : {0, 1, 2}) {
    const int nodeId = kind == 0 ? kUolRoom : kind == 1 ? kBolRoom : kClassicRoom;
    for (const QByteArray how : {"absent", "short"}) {
      SCOPED_TRACE(how.constData());
      ASSERT_TRUE(SetFaults("notoken=" + how));
      ChatVisitor ana(service_, kind, nodeId);
      // A size of 0 lifts Qt's limit on the socket's read buffer.
      ana.stream.setReadBufferSize(0);
      EXPECT_FALSE(ana.Enter("Ana"));
      // Enter fails for both ways. Only "short" leaves the checked token text in the stream's
      // start.
      EXPECT_EQ(ana.streamStart.contains("OuWMBIRPLw@@"), how == "short");
    }
  }
}

TEST_F(ServiceFaultTest, GarbageGoesOutBeforeEveryEvent) {
  // The first loop pass reads the entry event and the second reads the user's own message. Each
  // must show the garbage before the event's div and still parse whole.
  ASSERT_TRUE(SetFaults("garbage=40"));
  ChatVisitor ana(service_, 0, kUolRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  for (const QString& said : {QString(), QStringLiteral("depois do lixo")}) {
    if (!said.isEmpty()) ana.Say(said);
    const QString chunk = ana.NextChunk();
    // The end of the last event ("\r\n"), then the garbage, then the event whole.
    EXPECT_GE(chunk.indexOf("<div class=\"msg\">"), 40);
    if (!said.isEmpty()) {
      EXPECT_EQ(ParseEvent(0, chunk).text, said);
    }
  }
  // A hex value and 70000 are both refused.
  EXPECT_FALSE(SetFaults("garbage=0x10"));
  EXPECT_FALSE(SetFaults("garbage=70000"));
}

TEST_F(ServiceFaultTest, AnEndlessEventHoldsBackWhatFollowsIt) {
  ChatVisitor ana(service_, 2, kClassicRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  ana.NextChunk();
  // Switched on after the entry chunk. The next chunk must be at least 2<<20 = 2,097,152
  // characters, hold "longa" and a single end marker, and only then may "depois" arrive.
  ASSERT_TRUE(SetFaults("endless=2"));
  Inject(kClassicRoom, "longa");
  Inject(kClassicRoom, "depois");
  const QString endless = ana.NextChunk();
  EXPECT_GE(endless.size(), 2 << 20);
  EXPECT_EQ(endless.count(ana.EndMarker()), 1);
  EXPECT_TRUE(endless.contains("longa"));
  EXPECT_EQ(ParseEvent(2, ana.NextChunk()).text, "depois");
  // One endless event per stream.
  Inject(kClassicRoom, "curta");
  // A second event on the same stream comes back at normal size, under 10000 characters.
  EXPECT_LT(ana.NextChunk().size(), 10000);
  // "forever" is accepted as a value, but a fraction is refused.
  EXPECT_TRUE(SetFaults("endless=forever"));
  EXPECT_FALSE(SetFaults("endless=0.5"));
}

TEST_F(ServiceFaultTest, StalledAndResetAnswers) {
  // Stall takes a comma-separated list of paths. The raw request gets no byte within 1.5 s while
  // the connection stays open, and another page of the same port still answers 204.
  ASSERT_TRUE(SetFaults("stall=/goroom.html,/listen.html"));
  const QByteArray request = "GET /goroom.html?nodeid=" + QByteArray::number(kUolRoom) + " HTTP/1.0\r\n\r\n";
  QTcpSocket stalled;
  stalled.connectToHost("127.0.0.1", quint16(service_.Port("uol")));
  ASSERT_TRUE(stalled.waitForConnected(20000));
  stalled.write(request);
  EXPECT_FALSE(stalled.waitForReadyRead(1500));
  EXPECT_EQ(stalled.state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(RawGet(service_.Port("uol"), "/_diag/status?code=204").status, 204);  // other pages answer

  // With reset, the same request ends in a closed connection and not one byte read. A path without
  // its leading slash is refused by the control port.
  ASSERT_TRUE(SetFaults("reset=/goroom.html"));
  QTcpSocket reset;
  reset.connectToHost("127.0.0.1", quint16(service_.Port("uol")));
  ASSERT_TRUE(reset.waitForConnected(20000));
  reset.write(request);
  EXPECT_TRUE(reset.state() != QAbstractSocket::ConnectedState || reset.waitForDisconnected(20000));
  EXPECT_TRUE(reset.readAll().isEmpty());
  EXPECT_FALSE(SetFaults("stall=goroom.html"));
}

TEST_F(ServiceFaultTest, ACodePictureOnAnotherHost) {
  // With codehost=other, the room page's code picture points at the codigos.localhost host instead
  // of 127.0.0.1. The value "aqui" is refused.
  ASSERT_TRUE(SetFaults("codehost=other"));
  const RawReply page = RawGet(service_.Port("uol"), "/goroom.html?nodeid=" + QByteArray::number(kUolRoom));
  EXPECT_TRUE(page.body.contains("<img src=\"http://codigos.localhost:")) << page.body.constData();
  EXPECT_FALSE(page.body.contains("<img src=\"http://127.0.0.1")) << page.body.constData();
  EXPECT_FALSE(SetFaults("codehost=aqui"));
}

// An unknown entry token gets the esgotada page on the stream port. A send with it gets status
// 403.
TEST_F(ServiceFaultTest, UnknownTokensAreRefused) {
  const RawReply listen = RawGet(service_.Port("stream"), "/listen.html?ro=naoexiste");
  EXPECT_TRUE(listen.body.contains("esgotada=true")) << listen.body.constData();
  EXPECT_EQ(RawPost(service_.Port("uol"), "/send.html?ro=naoexiste&nout=1", "st=fala+para&me=oi&pk=&re=+").status, 403);
}

TEST_F(ServiceFaultTest, AListenerThatStopsReadingIsDropped) {
  ChatVisitor ana(service_, 0, kUolRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  // A second stream for the same entry, with a tiny receive buffer, never read.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  const int small = 4096;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(quint16(ana.streamPort));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const QByteArray request = "GET /listen.html?ro=" + ana.entryToken + " HTTP/1.0\r\n\r\n";
  ASSERT_EQ(::write(fd, request.constData(), size_t(request.size())), request.size());
  ASSERT_TRUE(Eventually([&] { return service_.Control("GET", "/listeners").array().size() == 1; }));
  const QByteArray big = QByteArray(100000, 'x');
  bool dropped = false;
  // Up to 200 injections of 100000 bytes, 20,000,000 at most. The listener list is checked after
  // each one, so the loop stops at the first drop.
  for (int i = 0; i < 200 && !dropped; ++i) {
    Inject(kUolRoom, big);
    dropped = service_.Control("GET", "/listeners").array().isEmpty();
  }
  EXPECT_TRUE(dropped);
  ::close(fd);
}

TEST_F(ServiceFaultTest, StreamsVanishingTogetherLeaveTheRoomClean) {
  std::vector<std::unique_ptr<ChatVisitor>> crowd;
  // 25 visitors enter and are aborted together, and 20 events follow into the room they left. The
  // listener list must empty, and the nick Pessoa0 must be free to enter again.
  for (int i = 0; i < 25; ++i) {
    crowd.push_back(std::make_unique<ChatVisitor>(service_, 0, kUolRoom));
    ASSERT_TRUE(crowd.back()->Enter(QStringLiteral("Pessoa%1").arg(i))) << crowd.back()->Error().toStdString();
  }
  Inject(kUolRoom, "antes");
  for (auto& visitor : crowd) visitor->stream.abort();
  for (int i = 0; i < 20; ++i) Inject(kUolRoom, "durante");
  EXPECT_TRUE(Eventually([&] { return service_.Control("GET", "/listeners").array().isEmpty(); }));
  ChatVisitor last(service_, 0, kUolRoom);
  ASSERT_TRUE(last.Enter("Pessoa0")) << last.Error().toStdString();  // the nick was set free
}

// Each bad value of --bots, --rooms, --fault or --port makes Start fail. A valid --fault given on
// the command line shows up in the control port's /faults.
TEST(ServiceOptionsTest, BadCommandLinesAreRefused) {
  for (const QStringList& args : {QStringList{"--bots", "barulho"}, QStringList{"--rooms", "/nao/existe.json"},
                                  QStringList{"--fault", "nenhum"}, QStringList{"--port", "x"}}) {
    LocalChatService service(args);
    EXPECT_FALSE(service.Start()) << args.join(' ').toStdString();
  }
  LocalChatService withFault({"--bots", "none", "--fault", "refuse=erro"});
  ASSERT_TRUE(withFault.Start()) << withFault.Error().toStdString();
  EXPECT_EQ(withFault.Control("GET", "/faults").object()["refuse"].toString(), "erro");
}

TEST(ServiceBotsTest, LivelyRoomsHaveBotsThatSpeak) {
  // Seed 3 with lively bots. The entry event's user list must hold at least four '>' separators.
  // Up to 30 chunks are read until three bot messages, neither Ana's nor entry or exit lines, show
  // a time and a '#' colour.
  LocalChatService service({"--bots", "lively", "--seed", "3"});
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  ChatVisitor ana(service, 0, kLivelyRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  const EventFields entry = ParseEvent(0, ana.NextChunk());
  EXPECT_GE(entry.userList.count('>'), 4);  // bots and Ana
  int spoken = 0;
  for (int i = 0; i < 30 && spoken < 3; ++i) {
    const QString chunk = ana.NextChunk(20000);
    ASSERT_FALSE(chunk.isEmpty());
    const EventFields event = ParseEvent(0, chunk);
    if (!event.sender.isEmpty() && event.sender != "Ana" && !event.action.contains("sala...")) {
      EXPECT_FALSE(event.time.isEmpty());
      EXPECT_TRUE(event.senderColor.startsWith('#'));
      ++spoken;
    }
  }
  EXPECT_EQ(spoken, 3);
}

TEST(ServiceBotsTest, TheSeedMakesTheTalkRepeatable) {
  // Two services with the same seed must produce the same first four bot lines, each written as
  // sender, action and text.
  LocalChatService first({"--bots", "lively", "--seed", "5"}), second({"--bots", "lively", "--seed", "5"});
  ASSERT_TRUE(first.Start()) << first.Error().toStdString();
  ASSERT_TRUE(second.Start()) << second.Error().toStdString();
  ChatVisitor a(first, 2, kClassicRoom), b(second, 2, kClassicRoom);
  ASSERT_TRUE(a.Enter("Ana")) << a.Error().toStdString();
  ASSERT_TRUE(b.Enter("Ana")) << b.Error().toStdString();
  auto talk = [](ChatVisitor& v) {
    QStringList lines;
    // An empty chunk ends the loop, so the size check catches a timeout instead of the loop
    // spinning.
    while (lines.size() < 4) {
      const QString chunk = v.NextChunk(20000);
      if (chunk.isEmpty()) break;
      const EventFields e = ParseEvent(2, chunk);
      if (!e.sender.isEmpty() && e.sender != "Ana") lines << e.sender + " " + e.action + " " + e.text;
    }
    return lines;
  };
  const QStringList fromFirst = talk(a);
  EXPECT_EQ(fromFirst.size(), 4);
  EXPECT_EQ(fromFirst, talk(b));
}

}  // namespace
}  // namespace zumbio::test
