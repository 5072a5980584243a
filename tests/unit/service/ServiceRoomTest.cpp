// The local chat service's rooms, walked the way the client walks them: entry
// page, entry post, room page, stream, send; each kind's markers checked.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "body/BodyAddresses.h"
#include "common/ChatVisitor.h"

namespace zumbio::test {
namespace {

// NodeIDs of the shipped rooms file.
constexpr int kUolRoom = 554710, kBolRoom = 354710, kClassicRoom = 454710;
// These rooms take the hidden-key subscriber form.
constexpr int kUolKeyRoom = 554713, kClassicKeyRoom = 454713;
constexpr int kSmallUolRoom = 554799;  // capacity 2
// Used where a test reads events one by one and expects only the ones it caused.
constexpr int kQuietUolRoom = 554712;

// A new service is started for every test. Received lists what the service recorded from clients
// in one room, through the control port.
class ServiceRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.Start()) << service_.Error().toStdString(); }
  QJsonArray Received(int nodeId) { return service_.Control("GET", "/received?nodeid=" + QByteArray::number(nodeId)).array(); }
  LocalChatService service_;
};

// Kinds 0, 1 and 2 are the UOL, BOL and classic rooms. Each is entered, read and written to the
// same way.
TEST_F(ServiceRoomTest, RoundTripInEachKind) {
  const struct {
    int kind, nodeId;
    const char* title;
  } cases[] = {{0, kUolRoom, "Bate-papo UOL - São Paulo (1)"},
               {1, kBolRoom, "Bate-papo BOL - São Paulo (1)"},
               {2, kClassicRoom, "Bate-papo UOL - Clássico - São Paulo (1)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ChatVisitor ana(service_, c.kind, c.nodeId);
    ASSERT_TRUE(ana.Enter("Ana Maria")) << ana.Error().toStdString();
    EXPECT_EQ(ana.serviceNick, "Ana Maria");
    EXPECT_EQ(ana.roomTitle, QString::fromUtf8(c.title));
    // The send token is 320 characters followed by the 7-character "&nout=1".
    EXPECT_EQ(ana.sendToken.size(), 320 + 7);
    EXPECT_TRUE(ana.sendToken.endsWith("&nout=1"));

    // The first event is the visitor's own entry, with the room's user list.
    const EventFields entry = ParseEvent(c.kind, ana.NextChunk());
    EXPECT_FALSE(entry.time.isEmpty());
    EXPECT_EQ(entry.sender, "Ana Maria");
    EXPECT_EQ(entry.senderColor, "#fe0000");
    EXPECT_TRUE(entry.action.contains("entra na sala..."));
    EXPECT_TRUE(entry.target.isEmpty());
    // Right after entry, the user list between the Load_Combo call and StatusList must name only
    // Ana.
    EXPECT_EQ(Between(entry.userList, "Load_Combo(\"re\", \"", "\", 1);StatusList(1, \""), "Ana Maria");
    // Only kind 0 marks the event as the reader's own.
    EXPECT_EQ(entry.fromMe, c.kind == 0);

    // The message holds a bracket tag and an HTML tag. The room must escape the HTML tag, while
    // the service's record keeps the text as sent.
    ASSERT_EQ(ana.Say("olá [b]mundo <script>").status, 200);
    const EventFields said = ParseEvent(c.kind, ana.NextChunk());
    EXPECT_EQ(said.sender, "Ana Maria");
    EXPECT_EQ(said.action, "fala para");
    EXPECT_EQ(said.target, "Todos");
    EXPECT_EQ(said.text, "olá [b]mundo &lt;script&gt;");
    EXPECT_TRUE(said.reservedMark.isEmpty());
    EXPECT_TRUE(said.userList.isEmpty());

    const QJsonArray received = Received(c.nodeId);
    const QJsonObject send = received.last().toObject();
    EXPECT_EQ(send["type"].toString(), "send");
    EXPECT_EQ(send["me"].toString(), "olá [b]mundo <script>");
    EXPECT_EQ(send["re"].toString(), " ");
    EXPECT_EQ(send["st"].toString(), "fala para");
  }
}

TEST_F(ServiceRoomTest, EveryEntryBodyFormIsAccepted) {
  const struct {
    int kind, nodeId;
    ChatVisitor::Form form;
  } cases[] = {{0, kUolRoom, ChatVisitor::Form::Visitor},
               {1, kBolRoom, ChatVisitor::Form::Visitor},
               {2, kClassicRoom, ChatVisitor::Form::Visitor},
               {0, kUolRoom, ChatVisitor::Form::SubscriberCode},
               {2, kClassicRoom, ChatVisitor::Form::SubscriberCode},
               {0, kUolKeyRoom, ChatVisitor::Form::SubscriberHidden},
               {2, kClassicKeyRoom, ChatVisitor::Form::SubscriberHidden}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    ChatVisitor visitor(service_, c.kind, c.nodeId);
    // ++n gives each visitor a distinct nick, Visita1 to Visita7, so entries into the same room
    // never clash.
    ASSERT_TRUE(visitor.Enter(QStringLiteral("Visita%1").arg(++n), c.form)) << visitor.Error().toStdString();
  }
  // The hidden-key page carries no code picture; the code pages carry no hidden key.
  ChatVisitor hidden(service_, 0, kUolKeyRoom);
  // The hidden-key entry page must not carry the code picture, and the code entry page must not
  // carry a hidden input.
  ASSERT_TRUE(hidden.FetchEntryPage(ChatVisitor::Form::SubscriberHidden));
  EXPECT_FALSE(hidden.entryPage.contains("testTuring"));
  ChatVisitor code(service_, 0, kUolRoom);
  ASSERT_TRUE(code.FetchEntryPage());
  EXPECT_FALSE(code.entryPage.contains("type=\"hidden\""));
}

TEST_F(ServiceRoomTest, CodePictureIsAJpegAndItsSoundAWave) {
  ChatVisitor visitor(service_, 0, kUolRoom);
  ASSERT_TRUE(visitor.FetchEntryPage());
  // The code picture and its sound are served at the entry key followed by "=.jpg" or "=.wav" on
  // the entry port.
  const RawReply jpeg = RawGet(visitor.EntryPort(), "/" + visitor.entryKey + "=.jpg");
  EXPECT_EQ(jpeg.Header("Content-Type"), "image/jpeg");
  EXPECT_TRUE(jpeg.body.startsWith("\xff\xd8\xff"));
  const RawReply wav = RawGet(visitor.EntryPort(), "/" + visitor.entryKey + "=.wav");
  EXPECT_TRUE(wav.body.startsWith("RIFF"));
  EXPECT_EQ(wav.body.mid(8, 4), "WAVE");
  EXPECT_GT(wav.body.size(), 1000);
  // A key the service never issued answers 404.
  EXPECT_EQ(RawGet(visitor.EntryPort(), "/naoexiste=.jpg").status, 404);
}

TEST_F(ServiceRoomTest, EntryRefusalsUseTheServicesEntitySpelling) {
  // The room holds two. The first visitor takes one seat, so the refusals below meet a room with
  // one place left.
  ChatVisitor first(service_, 0, kSmallUolRoom), second(service_, 0, kSmallUolRoom);
  ASSERT_TRUE(first.Enter("Primeiro")) << first.Error().toStdString();

  const struct {
    const char* nick;
    bool rightCode;
    const char* expected;
  } cases[] = {{"ab", true, "Nick inv&aacute;lido para esta sala"},
               {"Todos", true, "Nick inv&aacute;lido para esta sala"},
               {"primeiro", true, "Nick j&aacute; est&aacute; sendo usado nesta sala"},
               {"Segundo", false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nick);
    ChatVisitor visitor(service_, 0, kSmallUolRoom);
    ASSERT_TRUE(visitor.FetchEntryPage());
    const QByteArray answer = visitor.PostEntry(c.nick, c.rightCode ? visitor.CodeOfKey() : "errado");
    // No refusal may contain ro= or a new code picture.
    EXPECT_FALSE(answer.contains("ro="));
    EXPECT_FALSE(answer.contains("testTuring"));
    if (c.expected) {
      EXPECT_TRUE(answer.contains(c.expected)) << answer.constData();
    }
  }
  // The second visitor fills the room, so the third gets the room-full message, spelled with HTML
  // entities.
  ASSERT_TRUE(second.Enter("Segundo")) << second.Error().toStdString();
  ChatVisitor third(service_, 0, kSmallUolRoom);
  ASSERT_TRUE(third.FetchEntryPage());
  EXPECT_TRUE(third.PostEntry("Terceiro", third.CodeOfKey()).contains("N&atilde;o h&aacute; acentos dispon&iacute;veis na sala"));
}

TEST_F(ServiceRoomTest, ReservedMessagesReachOnlySenderAndTarget) {
  ChatVisitor ana(service_, 0, kQuietUolRoom), bia(service_, 0, kQuietUolRoom), caio(service_, 0, kQuietUolRoom);
  for (auto* v : {&ana, &bia, &caio}) ASSERT_TRUE(v->Enter(v == &ana ? "Ana" : v == &bia ? "Bia" : "Caio")) << v->Error().toStdString();
  // Ana reads three entries (her own, Bia's and Caio's), Bia reads two and Caio one, so the next
  // chunk each reads is a new message.
  ASSERT_FALSE(ana.NextChunk().isEmpty());  // own entry, then the others' entries
  ASSERT_FALSE(ana.NextChunk().isEmpty());
  ASSERT_FALSE(ana.NextChunk().isEmpty());
  ASSERT_FALSE(bia.NextChunk().isEmpty());
  ASSERT_FALSE(bia.NextChunk().isEmpty());
  ASSERT_FALSE(caio.NextChunk().isEmpty());

  ASSERT_EQ(ana.Say("segredo", "Bia", true).status, 200);
  ASSERT_EQ(ana.Say("para todos").status, 200);
  // Sender and target both get the reserved message; only the sender's copy is marked as its own.
  for (ChatVisitor* v : {&ana, &bia}) {
    const EventFields secret = ParseEvent(0, v->NextChunk());
    EXPECT_EQ(secret.text, "segredo");
    EXPECT_EQ(secret.reservedMark, "reservadamente");
    EXPECT_EQ(secret.target, "Bia");
    EXPECT_EQ(secret.fromMe, v == &ana);
  }
  // Caio's next event is the public one: the reserved one never came.
  EXPECT_EQ(ParseEvent(0, caio.NextChunk()).text, "para todos");
}

TEST_F(ServiceRoomTest, IgnoreCommandsShowInTheListenersStatusList) {
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    const int nodeId = kind == 0 ? kQuietUolRoom : kBolRoom;
    ChatVisitor ana(service_, kind, nodeId), bia(service_, kind, nodeId);
    ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
    ASSERT_TRUE(bia.Enter("Bia")) << bia.Error().toStdString();
    // Drains Ana's own entry and Bia's, so the next chunk answers the command.
    ana.NextChunk();
    ana.NextChunk();

    // The ignore command is sent raw: st names the command, pk is empty and re is the nick.
    ASSERT_EQ(ana.Send("st=IGNORAR+participante&pk=&re=Bia").status, 200);
    EventFields list = ParseEvent(kind, ana.NextChunk());
    // The ignored nick shows in the StatusList part of the user list.
    EXPECT_EQ(Between(list.userList, ";StatusList(1, \"", "\");</script>"), "Bia");
    EXPECT_TRUE(list.sender.isEmpty() || list.sender == "UOL");  // the client drops it as an event

    bia.Say("oi Ana");
    ASSERT_EQ(ana.Send("st=RECEBER+mensagens+de&pk=&re=Bia").status, 200);
    list = ParseEvent(kind, ana.NextChunk());  // Bia's message was held back; the new list comes next
    EXPECT_TRUE(Between(list.userList, ";StatusList(1, \"", "\");</script>").isEmpty()) << list.userList.toStdString();
    bia.Say("agora sim");
    // After the unignore, Bia's new message reaches Ana as a normal event.
    EXPECT_EQ(ParseEvent(kind, ana.NextChunk()).text, "agora sim");

    const QJsonArray received = Received(nodeId);
    QStringList commands;
    for (const QJsonValue& r : received)
      if (r["nick"].toString() == "Ana" && r["type"].toString().contains("ignore")) commands << r["type"].toString() + ":" + r["re"].toString();
    EXPECT_EQ(commands, QStringList({"ignore:Bia", "unignore:Bia"}));
  }
}

TEST_F(ServiceRoomTest, ExitsAndInjectedEventsReachTheRoom) {
  ChatVisitor ana(service_, 2, kClassicRoom);
  ASSERT_TRUE(ana.Enter("Ana")) << ana.Error().toStdString();
  ana.NextChunk();
  {
    ChatVisitor bia(service_, 2, kClassicRoom);
    ASSERT_TRUE(bia.Enter("Bia")) << bia.Error().toStdString();
    EXPECT_TRUE(ParseEvent(2, ana.NextChunk()).action.contains("entra na sala..."));
  }  // Bia's stream closes
  // Leaving the block destroys Bia's visitor and closes her stream, which must reach Ana as an
  // exit with Bia gone from the list.
  const EventFields exit = ParseEvent(2, ana.NextChunk());
  EXPECT_EQ(exit.sender, "Bia");
  EXPECT_TRUE(exit.action.contains("sai da sala..."));
  EXPECT_FALSE(exit.userList.contains("Bia"));

  // Node 454710 is kClassicRoom, and %23 is the '#' of the color.
  service_.Control("POST", "/inject", "nodeid=454710&nick=Robo&type=entry&color=%23ae00ff");
  EXPECT_EQ(ParseEvent(2, ana.NextChunk()).senderColor, "#ae00ff");
  // The text is UTF-8 "olá". The sound is added to the text as a playSound script call.
  service_.Control("POST", "/inject", "nodeid=454710&nick=Robo&text=ol%C3%A1&to=Ana&sound=s14.wav");
  const QString chunk = ana.NextChunk();
  const EventFields said = ParseEvent(2, chunk);
  EXPECT_EQ(said.sender, "Robo");
  EXPECT_EQ(said.target, "Ana");
  EXPECT_TRUE(said.text.startsWith("olá"));
  // The quotes around the sound name are removed before comparing.
  EXPECT_EQ(Between(said.text, "<script>top.playSound(", ");</script>").remove('\''), "s14.wav");
}

TEST_F(ServiceRoomTest, PagesNameTheHostsTheClientLooksFor) {
  // SetLocalService points host lookups at this service. The last line resets it so later tests
  // see no local service.
  SetLocalService(service_.Host(), service_.Base());
  const struct {
    int kind, nodeId;
    HostRole code, stream;
  } cases[] = {{0, kUolRoom, HostRole::UolCode, HostRole::UolStream},
               {1, kBolRoom, HostRole::BolCode, HostRole::BolStream},
               {2, kClassicRoom, HostRole::UolCode, HostRole::UolStream}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ChatVisitor visitor(service_, c.kind, c.nodeId);
    ASSERT_TRUE(visitor.FetchEntryPage());
    // The entry page's code picture comes from the kind's code host.
    EXPECT_TRUE(visitor.entryPage.contains("<img src=\"http://" + Host(c.code) + "/"));
    ASSERT_TRUE(visitor.Enter("Ana")) << visitor.Error().toStdString();
    // The stream host name with the visitor's stream port must resolve to the service's loopback
    // stream port.
    EXPECT_EQ(QStringLiteral("%1:%2").arg(HostName(c.stream)).arg(visitor.streamPort),
              QStringLiteral("127.0.0.1:%1").arg(service_.Port("stream")));
    visitor.NextChunk();
    service_.Control("POST", "/inject", "nodeid=" + QByteArray::number(c.nodeId) + "&nick=Robo&video=abc123&icon=ok.gif&text=v");
    const QString chunk = visitor.NextChunk();
    // The injected video id turns into a link on the video host.
    EXPECT_TRUE(chunk.contains("value=\"http://" + Host(HostRole::VideoSite) + "/v/abc123\"")) << chunk.toStdString();
    if (c.kind == 0) {
      // Only kind 0 also shows the icon from the picture host.
      EXPECT_TRUE(chunk.contains("<img src=\"http://" + Host(HostRole::UolPicture) + "/"));
    }
  }
  // The logo that heads the program's notices comes from the maker's port.
  EXPECT_EQ(MakerLogoAddress(), "http://" + Host(HostRole::MakerImage) + "/zmblogo.png");
  const RawReply logo = RawGet(service_.Port("maker"), "/zmblogo.png");
  EXPECT_EQ(logo.Header("Content-Type"), "image/png");
  EXPECT_TRUE(logo.body.startsWith("\x89PNG"));
  SetLocalService({}, 0);
}

}  // namespace
}  // namespace zumbio::test
