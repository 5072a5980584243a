/*
 * Checks the notices the program writes into the room body: the boxed notice with the logo, the
 * socket-error heading, the size hint, the invitation script, and the text written for each entry.
 * The invitation tests scan the output with an independent scanner against the shared body rules,
 * so a hostile nick must end up as inert text inside a single script call.
 */
#include "body/BodyWrite.h"
#include "body/SafeHtml.h"
#include "room/Notice.h"
#include "room/RenderEntry.h"
#include "unit/room/BodyScan.h"
#include "unit/room/RoomTestSupport.h"

using namespace zumbio;

namespace {

using Notice = test::BodyTest;

const QRegularExpression kInvitationCall = test::InvitationCall();

}  // namespace

TEST_F(Notice, IsTheProgramBoxWithTheMakersLogo) {
  EXPECT_EQ(NoticeHtml(DisconnectedNotice()).toStdString(),
            "<div class =\"programa\"><div class=\"imagem\"><img src=\"https://img.zumbio.example/zmblogo.png\" "
            "width=\"128\" height=\"48\" /></div><div class=\"texto\"><br>Desconectado</div></div>"
            "<div id=\"clear\"></div><br />\r\n");
  EXPECT_EQ(SocketErrorBodyHtml(), "<h3>Impossibilidade de abrir soquete do body.</h3>");
}

TEST_F(Notice, SizeHintComesAfter500EntriesWhenWanted) {
  // The hint needs both the wish and at least 500 entries: 499 is too few, and 5000 without the
  // wish still gives nothing.
  EXPECT_FALSE(SizeHintDue(true, 499));
  EXPECT_TRUE(SizeHintDue(true, 500));
  EXPECT_FALSE(SizeHintDue(false, 5000));
  const QString hint = SizeHintNotice();
  EXPECT_EQ(hint, "<a style=\"cursor: Hand\" onclick=\"window.external.LimpaBody\">Clique aqui para limpar o Body</a>"
                  " e melhorar o desempenho do Zumbio");
  EXPECT_EQ(test::BodyViolations(NoticeHtml(hint), {}), QStringList());
}

TEST_F(Notice, InvitationRunsTheHeadScriptWithCheckedArguments) {
  // The argument text splits on quote, comma, quote into the nick and two http addresses, which go
  // into the call unchanged.
  EXPECT_EQ(InvitationNotice("Bia','http://webcam.example/bpm?a=1&b=2','http://webcam.example/bpm?ChatDenyingCommand"),
            "<script>generateBPMURLs('Bia','http://webcam.example/bpm?a=1&b=2',"
            "'http://webcam.example/bpm?ChatDenyingCommand');</script>");
  // The nick is written into the page by the script: it goes in its safe form.
  const QString hostileNick =
      InvitationNotice("<img src=x onerror=alert(1)>Bia\\');</script><script>alert(1)//','http://a.example/','http://b.example/");
  const test::BodyScan scan = test::ScanBody(hostileNick);
  // Only the opening and closing script tags may appear, and the first must hold the head
  // function's call with exactly three arguments.
  ASSERT_EQ(scan.tags.size(), 2);
  EXPECT_TRUE(kInvitationCall.match(scan.tags[0].rawText).hasMatch()) << scan.tags[0].rawText.toStdString();
  const QStringList args = test::HandlerArguments(scan.tags[0].rawText);
  ASSERT_EQ(args.size(), 3);
  // The nick argument must be exactly the SafeHtml form of the hostile nick, and it must pass the
  // body rules when placed in a div.
  EXPECT_EQ(args[0], SafeHtml("<img src=x onerror=alert(1)>Bia\\');</script><script>alert(1)//"));
  EXPECT_EQ(test::BodyViolations("<div>" + args[0] + "</div>", {}), QStringList());
  // Addresses that are not http(s), or the wrong number of arguments, give no notice.
  for (const char* bad : {"Bia','javascript:alert(1)','http://b.example/", "Bia','http://a.example/",
                          "Bia','http://a.example/','data:text/html,x", "Bia','http://a\"x','http://b.example/", ""})
    EXPECT_EQ(InvitationNotice(bad), "") << bad;
}

TEST_F(Notice, WritesAreTheEntryAndTheScrollCall) {
  EXPECT_EQ(BodyWriteText("<div>x</div>", true), "<div>x</div>\r\n<script>top.scl()</script>\r\n");
  EXPECT_EQ(BodyWriteText("<div>x</div>", false), "<div>x</div>");
  // Text made only of blanks and line breaks writes nothing, not even the scroll call.
  EXPECT_EQ(BodyWriteText(" \r\n ", true), "");
}
