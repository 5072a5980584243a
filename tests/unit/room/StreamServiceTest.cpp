// A real stream of the local chat service, per kind: the room window's
// request on a plain socket, the receiver and the parsers over what comes
// back, with reads cut anywhere and events coalesced by the service, and a
// message sent with the send body and request the window builds.
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/HostRoles.h"
#include "common/ChatVisitor.h"
#include "room/SendRoomMessage.h"
#include "room/StreamParser.h"
#include "room/StreamReceiver.h"
#include "room/StreamRequest.h"

namespace zumbio::test {
namespace {

// Rooms of the shipped rooms file, one per kind.
constexpr int kRooms[] = {554710, 354710, 454710};

class StreamServiceTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Start()) << service_.Error().toStdString();
    SetLocalService(service_.Host(), service_.Base());
  }
  void TearDown() override { SetLocalService(QString(), 0); }

  ServerKind Kind() const { return static_cast<ServerKind>(GetParam()); }
  int Room() const { return kRooms[GetParam()]; }
  QJsonDocument Inject(const QByteArray& query) { return service_.Control("POST", "/inject?nodeid=" + QByteArray::number(Room()) + "&" + query); }

  // Reads until `until` holds or 20 s have passed, handing every read to the
  // receiver and every event to the parser.
  bool ReadUntil(const std::function<bool()>& until) {
    QDeadlineTimer deadline(20000);
    while (!until()) {
      if (deadline.hasExpired()) return false;
      if (!socket_.bytesAvailable() && !socket_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
        if (socket_.state() != QAbstractSocket::ConnectedState) return false;
        continue;
      }
      ++reads_;
      for (const StreamItem& item : receiver_->Feed(socket_.readAll())) {
        items_ << item;
        if (item.type != StreamItem::Type::Event) continue;
        events_ << ParseStreamEvent(Kind(), item.chunk, nick_);
        if (!item.userList.isEmpty()) userLists_ << item.userList;
      }
    }
    return true;
  }

  const RoomEvent* Find(const std::function<bool(const RoomEvent&)>& test) const {
    for (const RoomEvent& e : events_)
      if (e.kind != RoomEvent::Kind::Dropped && test(e)) return &e;
    return nullptr;
  }

  LocalChatService service_;
  QTcpSocket socket_;
  std::unique_ptr<StreamReceiver> receiver_;
  QList<StreamItem> items_;
  QList<RoomEvent> events_;
  QStringList userLists_;
  QString nick_;
  int reads_ = 0;
};

TEST_P(StreamServiceTest, ReceiverAndParsersReadTheServiceStream) {
  // The visitor's walk gives the entry token and the stream port; its own
  // stream is replaced by the window's request below.
  ChatVisitor visitor(service_, GetParam(), Room());
  ASSERT_TRUE(visitor.Enter("Ana Maria")) << visitor.Error().toStdString();
  nick_ = visitor.serviceNick;
  ASSERT_FALSE(service_.Control("POST", "/faults?split=random&coalesce=1").isNull());

  receiver_ = std::make_unique<StreamReceiver>(Kind());
  socket_.connectToHost("127.0.0.1", quint16(visitor.streamPort));
  ASSERT_TRUE(socket_.waitForConnected(20000));
  const StreamRequestParams request{Kind(), QString::fromLatin1(visitor.entryToken), "12345", visitor.streamPort, " bpsess=1", "127.0.0.1"};
  socket_.write(ToAnsi(StreamRequestText(request)));
  ASSERT_TRUE(ReadUntil([&] { return receiver_->Joined() || receiver_->Ended(); }));
  ASSERT_TRUE(receiver_->Joined());
  EXPECT_EQ(receiver_->SendToken(), QString::fromLatin1(visitor.sendToken));

  // Others' events, then one message of the user's through the send endpoint.
  ASSERT_FALSE(Inject("nick=Carla&type=entry&color=%2300aa00").isNull());
  ASSERT_FALSE(Inject("nick=Carla&type=message&to=Ana+Maria&reserved=1&text=oi+Ana&icon=sorriso.gif&sound=s14.wav"
                      "&midi=http://web.test/m/song.mid&video=abc123def456").isNull());
  ASSERT_FALSE(Inject("nick=Carla&type=invitation&to=Ana+Maria").isNull());
  ASSERT_FALSE(Inject("nick=Carla&type=exit").isNull());
  RoomMessage own;
  own.target = "Todos";
  own.text = QStringLiteral("ol\u00e1 [b]mundo");
  own.action = "fala para";
  SendStyle style;
  style.textColour = 4;
  PostRoomMessage(MakeRoomSendRequest(Kind(), request.entryToken, receiver_->SendToken(), request.cookie,
                                      SendRoomMessageBody(own, style), 0));
  ASSERT_TRUE(ReadUntil([&] { return Find([](const RoomEvent& e) { return e.Sender == "Ana Maria" && !e.Text.isEmpty(); }); }))
      << "events: " << events_.size();
  EXPECT_GT(reads_, 3);

  // The rejoined stream starts with the user list, which is no event.
  ASSERT_FALSE(userLists_.isEmpty());
  EXPECT_TRUE(userLists_.first().contains("Ana Maria"));
  EXPECT_EQ(events_.first().kind, RoomEvent::Kind::Dropped);

  const RoomEvent* entry = Find([](const RoomEvent& e) { return e.Action.contains("entra na sala..."); });
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Sender, "Carla");
  EXPECT_EQ(entry->SenderColor, "#00aa00");
  EXPECT_TRUE(entry->IsEntryOrExit());
  EXPECT_TRUE(entry->NotPersonal);

  const RoomEvent* toMe = Find([](const RoomEvent& e) { return e.Text.contains("oi Ana"); });
  ASSERT_TRUE(toMe);
  EXPECT_EQ(toMe->Sender, "Carla");
  EXPECT_EQ(toMe->Target, "Ana Maria");
  EXPECT_EQ(toMe->ReservedMark, "reservadamente");
  EXPECT_FALSE(toMe->NotPersonal);
  EXPECT_FALSE(toMe->FromMe);
  EXPECT_EQ(toMe->Sound, "s14.wav");
  EXPECT_EQ(toMe->Midi, "http://web.test/m/song.mid");
  EXPECT_TRUE(toMe->Video.contains("abc123def456"));
  EXPECT_FALSE(toMe->Time.isEmpty());

  const RoomEvent* invitation = Find([](const RoomEvent& e) { return !e.Invitation.isEmpty(); });
  if (Kind() == ServerKind::Classic) {
    EXPECT_FALSE(invitation);
  } else {
    ASSERT_TRUE(invitation);
    EXPECT_TRUE(invitation->Invitation.startsWith("Carla'"));
  }

  const RoomEvent* exit = Find([](const RoomEvent& e) { return e.Action.contains("sai da sala..."); });
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->Sender, "Carla");

  const RoomEvent* mine = Find([](const RoomEvent& e) { return e.Sender == "Ana Maria" && !e.Text.isEmpty(); });
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->FromMe);
  EXPECT_EQ(mine->Target, "Todos");
  EXPECT_EQ(mine->Text.trimmed(), QStringLiteral("&#4;4 ol\u00e1 [b]mundo"))
      << mine->Text.toStdString();

  // Every chunk came whole: no event was lost to the cuts and coalesced writes.
  int parsed = 0;
  for (const RoomEvent& e : events_) parsed += e.kind != RoomEvent::Kind::Dropped;
  EXPECT_EQ(parsed, Kind() == ServerKind::Classic ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreamServiceTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(info.param == 0 ? "Uol" : info.param == 1 ? "Bol" : "Classic"); });

}  // namespace
}  // namespace zumbio::test
