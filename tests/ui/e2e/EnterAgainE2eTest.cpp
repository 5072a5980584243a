// "Entrar de novo": when the local chat service ends a room's stream, the
// body offers the way back in; a click on it runs the connector's entry for
// the same room, kind and nick, the security code page included. Leaving with
// "Sair" offers nothing.
#include <QSpinBox>
#include <QUrl>
#include <gtest/gtest.h>

#include "base/SettingsKeys.h"
#include "common/QStringPrinter.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kQuietRoom = 554721, kOtherRoom = 554741;  // rooms without bots

class EnterAgainE2e : public test::ChatE2e {
 protected:
  void Inject(int node, const QString& nick, const QString& text) {
    Service().Control("POST", "/inject?nodeid=" + Node(node),
                      "nick=" + QUrl::toPercentEncoding(nick) + "&type=message&text=" + QUrl::toPercentEncoding(text));
  }
  // Clicks the body's link with that text where a person would: on the page's surface.
  static bool ClickBodyLink(TfCenter2& room, const QString& text) {
    const QVariantList centre =
        test::RunInBody(*room.wbBody, QStringLiteral("(function(){for (const a of document.querySelectorAll('a'))"
                                                     " if (a.textContent === '%1') { a.scrollIntoView();"
                                                     " const r = a.getBoundingClientRect();"
                                                     " return [r.left + r.width / 2, r.top + r.height / 2]; }"
                                                     " return null; })()")
                                          .arg(text))
            .toList();
    QWidget* surface = room.wbBody->focusProxy();
    if (centre.size() != 2 || !surface) return false;
    const QPoint at(qRound(centre[0].toDouble()), qRound(centre[1].toDouble()));
    QTest::mouseMove(surface, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    return true;
  }
};

TEST_F(EnterAgainE2e, AnEndedStreamOffersTheWayBackWithTheSameNick) {
  TfCenter2* first = Enter(ServerKind::Uol, kQuietRoom, "[07]volta");
  ASSERT_NE(first, nullptr) << log_.lines.join('\n').toStdString();
  Service().Control("POST", "/faults?closemid=1");
  Inject(kQuietRoom, "carla", "esta mensagem corta o fluxo");
  ASSERT_TRUE(WaitForBody(*first, "Entrar de novo").contains("Entrar de novo"));
  Service().Control("POST", "/faults/clear");
  const QString body = WaitForBody(*first, "Entrar de novo");
  EXPECT_LT(body.indexOf("Desconectado"), body.indexOf("Entrar de novo"));

  // Meanwhile the connector was set for another room and nick.
  TfConector& c = *Frame().Connector();
  c.SetNick("outro");
  c.SetService(ServerKind::Bol);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ClickBodyLink(*first, "Entrar de novo"); }, test::kWaitMs));
  SecurityCheckPage& page = *c.CodeCheck();
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.CurrentMiddlePage() == TfConector::CodePage && page.HasPicture(); },
                              test::kWaitMs));
  EXPECT_EQ(c.Service(), ServerKind::Uol);
  EXPECT_EQ(c.NodeIdBox()->value(), kQuietRoom);
  ASSERT_TRUE(test::Type(page.CodeBox(), CodeFrom(page.ShownUrl())));
  ASSERT_TRUE(test::Press(page.CodeBox(), Qt::Key_Return));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rooms().size() == 2 && Rooms().last()->Session().Joined; }, test::kWaitMs));
  EXPECT_EQ(Rooms().last()->Session().ServiceNick, first->Session().ServiceNick);
}

TEST_F(EnterAgainE2e, WithTheSwitchOffTheEndedStreamOffersNothing) {
  TXMLConfig().Write(Keys::Extras::EntrarDeNovo, false);
  TfCenter2* room = Enter(ServerKind::Uol, kOtherRoom, "semvolta");
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  Service().Control("POST", "/faults?closemid=1");
  Inject(kOtherRoom, "carla", "esta mensagem corta o fluxo");
  ASSERT_TRUE(WaitForBody(*room, "Desconectado").contains("Desconectado"));
  Service().Control("POST", "/faults/clear");
  // The body writes in order: once a later notice shows, the link would have.
  room->ShowNotice("marca depois");
  const QString body = WaitForBody(*room, "marca depois");
  ASSERT_TRUE(body.contains("marca depois"));
  EXPECT_FALSE(body.contains("Entrar de novo"));
}

}  // namespace
}  // namespace zumbio
