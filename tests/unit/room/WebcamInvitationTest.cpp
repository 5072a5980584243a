// The private-room invitation's address and form, for each kind and for
// nicks that the form encoding must keep whole.
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "common/QStringPrinter.h"
#include "room/WebcamInvitation.h"

using namespace zumbio;

namespace {

// SetUp points both webcam host roles at fixed names so the built addresses can be compared as
// text. TearDown sets both back to QString(), so neither these hosts nor the port-carrying host of
// a later test reach other tests.
class WebcamInvitationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(HostRole::UolWebcam, "webcam.uol.com.br");
    SetHost(HostRole::BolWebcam, "webcam.bol.uol.com.br");
  }
  void TearDown() override {
    SetHost(HostRole::UolWebcam, QString());
    SetHost(HostRole::BolWebcam, QString());
  }
};

}  // namespace

TEST_F(WebcamInvitationTest, AddressAndFormOfEachKind) {
  struct Case {
    ServerKind kind;
    const char* token;
    const char* nick;
    int server;
    const char* address;
    const char* form;
  };
  // The address is i<server>.<host>:8080, so BOL with server 49 gives i49.webcam.bol.uol.com.br,
  // and sk follows the kind. In the third case '+', '/' and '=' become %2b %2f %3d, and
  // "Ana&sk=bol" becomes Ana%26sk%3dbol, so it cannot add a second sk field. In the fourth, 'ã' is
  // byte e3 and the space becomes '+'.
  const Case cases[] = {
      {ServerKind::Uol, "T0K3n", "Bia", 0, "http://i0.webcam.uol.com.br:8080/comet-chat/action",
       "command=WebcamChatInvitationCommand&pa=T0K3n&ac=&in=Bia&sk=uol"},
      {ServerKind::Bol, "abc", "Bia", 49, "http://i49.webcam.bol.uol.com.br:8080/comet-chat/action",
       "command=WebcamChatInvitationCommand&pa=abc&ac=&in=Bia&sk=bol"},
      // A nick (or token) with the form's own characters stays one field; the bytes are Windows-1252.
      {ServerKind::Uol, "a+b/c=", "Ana&sk=bol", 7, "http://i7.webcam.uol.com.br:8080/comet-chat/action",
       "command=WebcamChatInvitationCommand&pa=a%2bb%2fc%3d&ac=&in=Ana%26sk%3dbol&sk=uol"},
      {ServerKind::Uol, "t", "João Maria", 1, "http://i1.webcam.uol.com.br:8080/comet-chat/action",
       "command=WebcamChatInvitationCommand&pa=t&ac=&in=Jo%e3o+Maria&sk=uol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    const auto invitation =
        BuildWebcamInvitation(c.kind, QString::fromUtf8(c.token), QString::fromUtf8(c.nick), c.server);
    ASSERT_TRUE(invitation.has_value());
    EXPECT_EQ(invitation->address.toString(), QString::fromLatin1(c.address));
    EXPECT_EQ(invitation->form, QByteArray(c.form));
  }
}

// For the classic kind no invitation is built at all, whatever the token, nick or server.
TEST_F(WebcamInvitationTest, TheClassicChatHasNoPrivateRooms) {
  EXPECT_FALSE(BuildWebcamInvitation(ServerKind::Classic, "t", "Bia", 3).has_value());
}

TEST_F(WebcamInvitationTest, AHostWithItsOwnPortKeepsIt) {
  // This overrides SetUp's host. Its own port 9000 replaces the 8080 the other cases show, and
  // TearDown still clears it afterwards.
  SetHost(HostRole::UolWebcam, "webcam.localhost:9000");
  EXPECT_EQ(BuildWebcamInvitation(ServerKind::Uol, "t", "Bia", 12)->address.toString(),
            "http://i12.webcam.localhost:9000/comet-chat/action");
}
