// A room's stream as it arrives in reads of any size: the send token, the
// refusals before joining, one event per end-of-event script after it.
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "room/StreamReceiver.h"
#include "unit/net/NetTestSupport.h"
#include "unit/room/StreamSamples.h"

namespace zumbio::test {
namespace {

using Type = StreamItem::Type;

// A 320-character token: long enough for the UOL and BOL token scripts to read, unlike the
// 10-character token that the unreadable-script test uses.
const QString kToken = TokenText(320);

// Only the message text varies. The other fields keep SampleEvent's defaults, and ChunkOf ends
// every chunk with its kind's end-of-event script.
QString EventText(ServerKind kind, const QString& text) {
  SampleEvent e;
  e.text = text;
  return ChunkOf(kind, e);
}

// What a receiver reports for the text, as the service's bytes, cut into the
// given reads.
QList<StreamItem> FeedInReads(StreamReceiver& receiver, const QString& text, const QList<qsizetype>& cuts) {
  // Cuts are offsets into these bytes. They match QString positions only while each character
  // takes one byte.
  const QByteArray bytes = ToAnsi(text);
  QList<StreamItem> items;
  qsizetype from = 0;
  // Each cut is an absolute offset, not a length. For example, cuts {5, 12} feed bytes [0,5), then
  // [5,12), then the rest. A cut of 0 or of the full size makes one read empty, so the receiver
  // must accept empty reads.
  for (qsizetype cut : cuts) {
    items += receiver.Feed(bytes.mid(from, cut - from));
    from = cut;
  }
  // The tail is always fed, even when it is empty.
  items += receiver.Feed(bytes.mid(from));
  return items;
}

QList<StreamItem> Feed(StreamReceiver& receiver, const QString& text) { return receiver.Feed(ToAnsi(text)); }

// A receiver that has joined and handed on its first event.
StreamReceiver JoinedReceiver(ServerKind kind) {
  // The receiver is returned by value, so StreamReceiver must be movable.
  StreamReceiver receiver(kind);
  Feed(receiver, StreamHead() + TokenScript(kind, kToken) + EventText(kind, "entrada"));
  // EXPECT rather than ASSERT, because gtest allows ASSERT_* only in functions that return void.
  EXPECT_TRUE(receiver.Joined());
  // Nothing left buffered means the first event was cut out whole, so each test starts from a
  // clean boundary.
  EXPECT_EQ(receiver.Buffered(), 0);
  return receiver;
}

TEST(StreamReceiver, JoinsAndCutsTheFirstEventWhereverTheReadsSplitTheStream) {
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    const QString event = EventText(kind, QStringLiteral("primeira"));
    const QString stream = StreamHead() + TokenScript(kind, kToken) + event;
    // Every split point is tried, from an empty first read to an empty second read, including cuts
    // inside the head, the token script and the event.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
      StreamReceiver receiver(kind);
      const QList<StreamItem> items = FeedInReads(receiver, stream, {cut});
      ASSERT_EQ(items.size(), 2) << "cut at " << cut;
      EXPECT_EQ(items[0].type, Type::Joined);
      // The send token keeps only the token's text, not the default last-entry ending that
      // TokenScript writes after it, and gains "&nout=1".
      EXPECT_EQ(items[0].sendToken, kToken + "&nout=1");
      ASSERT_EQ(items[1].type, Type::Event);
      // The first event starts where the token script's expression ends.
      EXPECT_EQ(items[1].chunk, "</script>\r\n" + event) << "cut at " << cut;
      // However the reads are cut, partial scripts never count as attempts: exactly one is made.
      EXPECT_EQ(receiver.TokenAttempts(), 1);
      EXPECT_EQ(receiver.Buffered(), 0);
    }
  }
}

TEST(StreamReceiver, ReadsOfOneCharacterEach) {
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    const QString stream = StreamHead() + TokenScript(kind, kToken) + EventText(kind, "um") + EventText(kind, "dois");
    StreamReceiver receiver(kind);
    QList<StreamItem> items;
    // Each byte is its own read, so every marker and script arrives spread over many calls.
    for (char byte : ToAnsi(stream)) items += receiver.Feed(QByteArrayView(&byte, 1));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].sendToken, kToken + "&nout=1");
    EXPECT_EQ(items[1].chunk, "</script>\r\n" + EventText(kind, "um"));
    EXPECT_EQ(items[2].chunk, EventText(kind, "dois"));
  }
}

TEST(StreamReceiver, EveryEventOfOneReadIsHandedOnInOrder) {
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    StreamReceiver receiver = JoinedReceiver(kind);
    const QString one = EventText(kind, "um"), two = EventText(kind, "dois"), three = EventText(kind, "tr\u00eas");
    // Two whole events and the start of a third in one read, its end in the next.
    const QString third = three.left(40);
    // Only complete events come back. The partial third stays held in the receiver.
    QList<StreamItem> items = Feed(receiver, one + two + third);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].chunk, one);
    EXPECT_EQ(items[1].chunk, two);
    // The first 40 characters lie in the chunk's opening markup, before the accented text, so
    // their byte count equals their character count.
    EXPECT_EQ(receiver.Buffered(), third.size());
    // The second read completes the held piece, and the chunk returned is the whole third event
    // rejoined.
    items = Feed(receiver, three.mid(40));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].chunk, three);
  }
}

TEST(StreamReceiver, AnEventSplitAtEveryPosition) {
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    const QString event = EventText(kind, QStringLiteral("dividido"));
    for (qsizetype cut = 0; cut <= event.size(); ++cut) {
      StreamReceiver receiver = JoinedReceiver(kind);
      // With cut 10, the reads are [0,10), then [10, size+10), then the rest. The middle read
      // finishes one event and starts the next.
      const QList<StreamItem> items = FeedInReads(receiver, event + event, {cut, event.size() + cut});
      ASSERT_EQ(items.size(), 2) << "cut at " << cut;
      EXPECT_EQ(items[0].chunk, event);
      EXPECT_EQ(items[1].chunk, event);
    }
  }
}

TEST(StreamReceiver, UserListScriptOfEachKind) {
  const QString nicks = QStringLiteral("Ana>Bia>Carlos"), ignored = QStringLiteral("Bia");
  struct Case {
    ServerKind kind;
    QString expected;
  } cases[] = {
      {ServerKind::Uol, UserListScript(ServerKind::Uol, nicks, ignored)},
      {ServerKind::Bol, UserListScript(ServerKind::Bol, nicks, ignored)},
      // Classic: the script's text from "Load_Combo" on.
      {ServerKind::Classic, UserListScript(ServerKind::Classic, nicks, ignored).mid(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    SampleEvent e;
    e.userList = UserListScript(c.kind, nicks, ignored);
    // The same script, written inside the chunk, must be found again in the kind's layout.
    EXPECT_EQ(UserListScriptOf(c.kind, ChunkOf(c.kind, e)), c.expected);
    // A chunk without a user list yields a null QString, not the chunk's other scripts.
    EXPECT_EQ(UserListScriptOf(c.kind, ChunkOf(c.kind, SampleEvent{})), QString());
  }
  // BOL and classic take a list only with its ignore part.
  const QString noStatus = QStringLiteral("<script>Load_Combo(\"re\", \"Ana>Bia\");</script>");
  EXPECT_EQ(UserListScriptOf(ServerKind::Bol, noStatus), QString());
  EXPECT_EQ(UserListScriptOf(ServerKind::Classic, noStatus), QString());
  // UOL, by contrast, keeps a Load_Combo script without its StatusList part, whole and with its
  // opening tag.
  EXPECT_EQ(UserListScriptOf(ServerKind::Uol, u"<script type=\"text/javascript\">Load_Combo(\"re\", \"Ana>Bia\");</script>"),
            "<script type=\"text/javascript\">Load_Combo(\"re\", \"Ana>Bia\");</script>");
}

TEST(StreamReceiver, EventsCarryTheirUserList) {
  StreamReceiver receiver(ServerKind::Bol);
  SampleEvent e;
  e.userList = UserListScript(ServerKind::Bol, "Ana>Bia");
  // items[0] is the Joined item, so events start at index 1. BOL writes the list inside the table
  // cell, before the time.
  const QList<StreamItem> items = Feed(receiver, StreamHead() + TokenScript(ServerKind::Bol, kToken) + BolChunk(e) + BolChunk({}));
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[1].userList, e.userList);
  EXPECT_EQ(items[2].userList, QString());
}

TEST(StreamReceiver, WithoutTheLastEntryMarkerTheRoomNeverJoins) {
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    StreamReceiver receiver(kind);
    // "@@" replaces the default last-entry ending, so no entry counts as the last one.
    const QString stream = StreamHead() + TokenScript(kind, kToken, QStringLiteral("@@")) + EventText(kind, "oi");
    EXPECT_TRUE(Feed(receiver, stream).isEmpty());
    // Later events are swallowed too: without a join, nothing is handed on and the stream does not
    // end.
    EXPECT_TRUE(Feed(receiver, EventText(kind, "de novo")).isEmpty());
    EXPECT_FALSE(receiver.Joined());
    EXPECT_FALSE(receiver.Ended());
    EXPECT_EQ(receiver.TokenAttempts(), 0);
  }
}

TEST(StreamReceiver, AnUnreadableTokenScriptFailsOnceAndEndsTheStream) {
  // UOL and BOL: the marker came but the script does not read (a token too
  // short for it), so the attempt fails. Classic makes no attempt for it.
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    StreamReceiver receiver(kind);
    const QString stream = StreamHead() + TokenScript(kind, TokenText(10)) + EventText(kind, "oi");
    const QList<StreamItem> items = Feed(receiver, stream);
    if (kind == ServerKind::Classic) {
      EXPECT_TRUE(items.isEmpty());
      EXPECT_EQ(receiver.TokenAttempts(), 0);
      EXPECT_FALSE(receiver.Ended());
      // A readable script later still joins.
      const QList<StreamItem> later = Feed(receiver, TokenScript(kind, kToken));
      ASSERT_EQ(later.size(), 1);
      EXPECT_EQ(later[0].type, Type::Joined);
      EXPECT_EQ(receiver.TokenAttempts(), 1);
      continue;
    }
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].type, Type::TokenFailed);
    EXPECT_TRUE(receiver.Ended());
    EXPECT_EQ(receiver.TokenAttempts(), 1);
    // Once ended, the receiver ignores further input, even a readable token script followed by an
    // event.
    EXPECT_TRUE(Feed(receiver, TokenScript(kind, kToken) + EventText(kind, "oi")).isEmpty());
  }
}

TEST(StreamReceiver, TheMarkerAloneWaitsForTheEndOfItsScript) {
  // UOL: cut right after the marker, before the script's closing text.
  const QString script = TokenScript(ServerKind::Uol, kToken);
  // This is the offset just past the marker, inside the UOL script, before its closing quote,
  // parentheses and script tag.
  const qsizetype afterMarker = script.indexOf("@@") + 2;
  StreamReceiver receiver(ServerKind::Uol);
  EXPECT_TRUE(Feed(receiver, script.left(afterMarker)).isEmpty());
  // Three more characters still leave the script open, so there is no attempt yet.
  EXPECT_TRUE(Feed(receiver, script.mid(afterMarker, 3)).isEmpty());
  const QList<StreamItem> items = Feed(receiver, script.mid(afterMarker + 3));
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].type, Type::Joined);
}

TEST(StreamReceiver, ExtractSendTokenOfAWholeText) {
  // This works on one whole text without a receiver and gives the same token, with "&nout=1", as
  // the streaming path.
  EXPECT_EQ(ExtractSendToken(ServerKind::Classic, StreamHead() + TokenScript(ServerKind::Classic, kToken)),
            kToken + "&nout=1");
  // A head without a token script yields an empty string.
  EXPECT_EQ(ExtractSendToken(ServerKind::Uol, StreamHead()), QString());
}

TEST(StreamReceiver, RefusalsInTheirOrder) {
  struct Case {
    const char* page;
    StreamRefusal refusal;
    const char* log;
    bool whole = false;
  } cases[] = {
      {"<p>N&atilde;o h&aacute; acentos dispon&iacute;veis na sala. Tente outra.</p>", StreamRefusal::RoomFull, "sala cheia."},
      {"<script>top.location.href='/home.html?esgotada=true&nodeid=12';</script>", StreamRefusal::RoomFull, "sala cheia."},
      {"<p>NICK J&AACUTE; EST&AACUTE; SENDO USADO NESTA SALA</p>", StreamRefusal::NickUnavailable, "Nick indispon\u00edvel."},
      {"<p>Nick inv&aacute;lido para esta sala.</p>", StreamRefusal::NickUnavailable, "Nick indispon\u00edvel."},
      {"<p>El nick est\u00e1 siendo usado en esta sala.</p>", StreamRefusal::NickUnavailable, "Nick indispon\u00edvel."},
      {"<p><strong>Erro:</strong> Sala cheia</p>", StreamRefusal::RoomFull, "sala cheia."},
      // Two texts in one page: the one looked for first wins.
      {"<p><strong>Erro:</strong> Sala cheia</p><p>Nick inv&aacute;lido para esta sala</p>", StreamRefusal::NickUnavailable,
       "Nick indispon\u00edvel.", true},
      {"<p>Nick inv&aacute;lido para esta sala</p>home.html?esgotada=true&nodeid=", StreamRefusal::RoomFull, "sala cheia.",
       true},
  };
  // The last two cases fix the search order: the nick text is looked for before "Sala cheia", and
  // the "esgotada" redirect before the nick text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const QString page = StreamHead() + QString::fromUtf8(c.page);
    // Cut at every position, the text straddling two reads; pages with two
    // texts whole, or the first read would refuse already.
    for (qsizetype cut = c.whole ? page.size() : 0; cut <= page.size(); ++cut) {
      StreamReceiver receiver(ServerKind::Uol);
      const QList<StreamItem> items = FeedInReads(receiver, page, {cut});
      // A refusal is reported once, however the page was cut, and nothing follows it.
      ASSERT_EQ(items.size(), 1) << "cut at " << cut;
      EXPECT_EQ(items[0].type, Type::Refused);
      EXPECT_EQ(items[0].refusal, c.refusal);
      EXPECT_EQ(RefusalLogText(items[0].refusal), QString::fromUtf8(c.log));
      // Only a nick refusal asks for a retry before closing. A full room does not.
      EXPECT_EQ(RetryBeforeClosing(items[0].refusal), c.refusal == StreamRefusal::NickUnavailable);
      EXPECT_TRUE(receiver.Ended());
    }
  }
}

TEST(StreamReceiver, RefusalTextsAfterJoiningAreMessages) {
  StreamReceiver receiver = JoinedReceiver(ServerKind::Uol);
  // Once joined, the receiver treats refusal text as an ordinary event rather than a refusal.
  const QList<StreamItem> items = Feed(receiver, EventText(ServerKind::Uol, "<p><strong>Erro:</strong> Sala cheia</p>"));
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].type, Type::Event);
}

TEST(StreamReceiver, AnEventPastOneMebibyteWithoutItsEndIsDropped) {
  for (ServerKind kind : kAllKinds) {
    SCOPED_TRACE(int(kind));
    StreamReceiver receiver = JoinedReceiver(kind);
    LogRecorder log;
    // 16 pieces of 64 KiB add up to exactly one mebibyte. That is still allowed and logs nothing.
    const QString piece(64 * 1024, u'x');
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(Feed(receiver, piece).isEmpty());
    EXPECT_TRUE(log.lines.isEmpty());
    // One more character passes the limit. The held text is dropped, which leaves under 64 bytes,
    // and one line is logged.
    EXPECT_TRUE(Feed(receiver, QStringLiteral("x")).isEmpty());
    EXPECT_LT(receiver.Buffered(), 64);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("sala|"));
    // The rest of the over-long event goes as it comes, however long it is,
    // without another line, up to its end; the next event comes whole.
    for (int i = 0; i < 5 * 16; ++i) EXPECT_TRUE(Feed(receiver, piece).isEmpty());
    EXPECT_LT(receiver.Buffered(), 64);
    EXPECT_EQ(log.lines.size(), 1);
    const QString next = EventText(kind, "depois");
    // The end-of-event script closes the dropped event. Only the event after it is handed on.
    const QList<StreamItem> items = Feed(receiver, piece + EndOfEventScript(kind) + next);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].chunk, next);
    EXPECT_EQ(log.lines.size(), 1);
  }
}

TEST(StreamReceiver, OneMebibyteWithoutATokenFailsTheToken) {
  StreamReceiver receiver(ServerKind::Bol);
  Feed(receiver, StreamHead());
  QList<StreamItem> items;
  const QString piece(256 * 1024, u'y');
  // With up to five 256 KiB pieces after the head, the total passes one mebibyte. The loop stops
  // at the first read that yields anything.
  for (int i = 0; i < 5 && items.isEmpty(); ++i) items = Feed(receiver, piece);
  ASSERT_EQ(items.size(), 1);
  // BOL reports the token failure without ending on a refusal first, since the plain filler
  // matches no refusal text.
  EXPECT_EQ(items[0].type, Type::TokenFailed);
}

}  // namespace
}  // namespace zumbio::test
