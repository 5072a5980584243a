// The people side against the local chat service (bots off, the control
// port injecting what others do; and once with the service's own bots): a
// flooder ignored on the sixth message, a spammer ignored with the spam
// notice, the list of who is in the room, and the ignore commands reaching
// the service.
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/ModalDialog.h"
#include "listeditor/TfPoly.h"
#include "room/UserListView.h"
#include "ui/e2e/ChatE2e.h"
#include "ui/room/RoomTestSupport.h"

namespace zumbio {
namespace {

constexpr int kFloodRoom = 554721, kSpamRoom = 554741, kListRoom = 554730, kEditorRoom = 554731;
// A lively room of the service, and a seed whose bots flood and spam soon after a visitor comes.
constexpr int kLivelyRoom = 554711;
constexpr int kBotSeed = 1;

class PeopleE2e : public test::ChatE2e {
 protected:
  void Inject(int node, const QString& nick, const QString& text) {
    Service().Control("POST", "/inject?nodeid=" + Node(node),
                      "nick=" + QUrl::toPercentEncoding(nick) + "&type=message&text=" + QUrl::toPercentEncoding(text));
  }
  // The ignore commands the room received, as "ignore:NICK" or "unignore:NICK".
  QStringList IgnoreCommands(int node, const test::LocalChatService* service = nullptr) {
    QStringList commands;
    const test::LocalChatService& s = service ? *service : Service();
    for (const auto& record : s.Control("GET", "/received?nodeid=" + Node(node)).array()) {
      const QJsonObject r = record.toObject();
      const QString type = r["type"].toString();
      if (type == "ignore" || type == "unignore") commands << type + ':' + r["re"].toString();
    }
    return commands;
  }
  bool WaitForCommands(int node, const QStringList& wanted) {
    return QTest::qWaitFor([&] { return IgnoreCommands(node) == wanted; }, test::kWaitMs);
  }
};

TEST_F(PeopleE2e, AFlooderIsIgnoredOnTheSixthMessage) {
  TfCenter2* ana = Enter(ServerKind::Uol, kFloodRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  // Seven in a row, well within the flood window, then somebody else: the
  // sixth is shown and ignores him, the seventh is hidden.
  for (int i = 1; i <= 7; ++i) Inject(kFloodRoom, "floodador", QStringLiteral("flood numero %1").arg(i));
  Inject(kFloodRoom, "carla", "depois do flood");
  const QString body = WaitForBody(*ana, "depois do flood");
  ASSERT_TRUE(body.contains("depois do flood"));
  EXPECT_TRUE(body.contains("flood numero 6"));
  EXPECT_FALSE(body.contains("flood numero 7"));
  EXPECT_TRUE(body.contains("Você passou a ignorar por flood: [ <b>floodador</b> ]"));
  EXPECT_TRUE(body.indexOf("flood numero 6") < body.indexOf("ignorar por flood"));
  ASSERT_TRUE(WaitForCommands(kFloodRoom, {"ignore:floodador"})) << IgnoreCommands(kFloodRoom).join(',').toStdString();
  EXPECT_TRUE(ana->Visit().People().IsIgnored("floodador"));
}

TEST_F(PeopleE2e, ASpammerIsIgnoredWithTheSpamNotice) {
  Frame().Lists().SetSpamWords({"www.PapoQuenteVip.net", "CamGatas"});
  TfCenter2* ana = Enter(ServerKind::Uol, kSpamRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  Inject(kSpamRoom, "divulgador", "entrem em camgatas agora");
  ASSERT_TRUE(WaitForCommands(kSpamRoom, {"ignore:divulgador"})) << IgnoreCommands(kSpamRoom).join(',').toStdString();
  EXPECT_TRUE(WaitForBody(*ana, "ignorar por spam")
                  .contains("Você passou a ignorar por spam: [ <b>divulgador</b>. &gt; CamGatas ]"));
  Inject(kSpamRoom, "divulgador", "ainda estou aqui");
  Inject(kSpamRoom, "carla", "mensagem limpa");
  const QString body = WaitForBody(*ana, "mensagem limpa");
  EXPECT_FALSE(body.contains("ainda estou aqui"));
  EXPECT_EQ(IgnoreCommands(kSpamRoom).size(), 1);
}

// The service's own bots, as a user meets them in a lively room: the flooder
// is ignored on the sixth line of his flood, the spammer with the spam notice.
TEST_F(PeopleE2e, TheServicesFlooderAndSpammerBotsAreIgnored) {
  test::LocalChatService lively({"--bots", "lively", "--seed", QString::number(kBotSeed)});
  ASSERT_TRUE(lively.Start()) << lively.Error().toStdString();
  UseService(&lively);
  // The spammer's addresses, as the maker's list would carry them.
  Frame().Lists().SetSpamWords({"www.ganhefacil-agora.com.br", "promocao-celular.net", "www.emagreca-ja.com",
                                "www.fotos-gratis-aqui.net"});
  TfCenter2* ana = Enter(ServerKind::Uol, kLivelyRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  QString flooder, spammer;
  const bool both = QTest::qWaitFor([&] {
    for (const QString& command : IgnoreCommands(kLivelyRoom, &lively)) {
      if (command.startsWith("ignore:Flooder_")) flooder = command.mid(7);
      if (command.startsWith("ignore:Promo")) spammer = command.mid(7);
    }
    return !flooder.isEmpty() && !spammer.isEmpty();
  }, 3 * test::kWaitMs);  // the bots take their time (about ten seconds with this seed)
  ASSERT_TRUE(both) << IgnoreCommands(kLivelyRoom, &lively).join(',').toStdString();
  const QString body = WaitForBody(*ana, "ignorar por spam: [ <b>" + spammer);
  EXPECT_TRUE(body.contains("Você passou a ignorar por flood: [ <b>" + flooder + "</b> ]"));
  EXPECT_TRUE(body.contains("Você passou a ignorar por spam: [ <b>" + spammer + "</b>. &gt; "));
  // Six lines of the flood reached the body; the rest of it was hidden.
  EXPECT_EQ(test::RunInBody(*ana->wbBody, "document.body.innerText.split('FLOOD ').length - 1").toInt(), 6);
  EXPECT_TRUE(ana->Visit().People().IsIgnored(flooder));
  EXPECT_TRUE(ana->Visit().People().IsIgnored(spammer));
  ana->close();
  UseService(nullptr);
}

TEST_F(PeopleE2e, TheListFollowsWhoIsInTheRoomAndTheIgnoreCommandsReachTheService) {
  TfCenter2* ana = Enter(ServerKind::Uol, kListRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  TfCenter2* bia = Enter(ServerKind::Uol, kListRoom, "bia");
  ASSERT_NE(bia, nullptr) << log_.lines.join('\n').toStdString();
  UserListView& view = ana->UserView();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.Item("bia") != nullptr; }, test::kWaitMs));
  EXPECT_EQ(ana->lPessoas->text(), "2 pessoa(s)");
  EXPECT_EQ(view.Item("ana")->data(0, Qt::UserRole).toInt(), 93);
  EXPECT_EQ(view.Item("bia")->data(0, Qt::UserRole).toInt(), 87);

  // "Ignorar" from the list's menu: the service ignores bia for ana.
  ana->ListMenu()->Prepare({"bia"});
  ana->ListMenu()->Item(NickMenu::Command::Ignore)->trigger();
  ASSERT_TRUE(WaitForCommands(kListRoom, {"ignore:bia"}));
  EXPECT_TRUE(WaitForBody(*ana, "Você passa a ignorar").contains("Você passa a ignorar: <b>bia</b>"));
  EXPECT_EQ(view.Item("bia")->parent(), view.GroupItem(UserGroup::Ignorados));
  ASSERT_TRUE(Say(*bia, "ana nao me ve"));
  ASSERT_TRUE(Say(*bia, "marca de bia"));
  ASSERT_TRUE(WaitForBody(*bia, "marca de bia").contains("marca de bia"));
  // The next participant text carries the service's own ignore list; it changes nothing.
  Inject(kListRoom, "carla", "oi gente");
  const QString body = WaitForBody(*ana, "oi gente");
  EXPECT_FALSE(body.contains("ana nao me ve"));
  EXPECT_EQ(IgnoreCommands(kListRoom), QStringList{"ignore:bia"});

  // The friends list and the black list from the menu.
  ana->ListMenu()->Prepare({"bia"});
  ana->ListMenu()->Item(NickMenu::Command::Friend)->trigger();
  ASSERT_TRUE(WaitForCommands(kListRoom, {"ignore:bia", "unignore:bia"}));
  EXPECT_TRUE(Frame().Lists().IsFriend("bia"));
  EXPECT_EQ(view.Item("bia")->parent(), view.GroupItem(UserGroup::Amigos));
  ana->ListMenu()->Item(NickMenu::Command::Black)->trigger();
  ASSERT_TRUE(WaitForCommands(kListRoom, {"ignore:bia", "unignore:bia", "ignore:bia"}));
  EXPECT_TRUE(Frame().Lists().IsBlack("bia"));
  EXPECT_FALSE(Frame().Lists().IsFriend("bia"));
  EXPECT_EQ(view.Item("bia")->data(0, Qt::UserRole).toInt(), 91);

  // Bia leaves: her entry goes.
  bia->ConfirmLeave = [](const QString&) { return true; };
  bia->Leave();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rooms().size() == 1; }, test::kWaitMs));
  Inject(kListRoom, "carla", "bia saiu");
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.Item("bia") == nullptr; }, test::kWaitMs));
  EXPECT_EQ(ana->lPessoas->text(), "1 pessoa(s)");
}

TEST_F(PeopleE2e, DeletingFromTheRoomsIgnoreListAsksTheServiceToDeliverAgain) {
  TfCenter2* ana = Enter(ServerKind::Uol, kEditorRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  ana->Visit().People().ToggleIgnore("chato");
  ASSERT_TRUE(WaitForCommands(kEditorRoom, {"ignore:chato"}));
  const auto ran = test::WhenModal<TfPoly>([](TfPoly& d) {
    d.lbWords->setCurrentRow(0);
    d.btdel->click();
    d.btOk->click();
  });
  ana->fsbIgnorados->click();
  ASSERT_TRUE(*ran);
  EXPECT_TRUE(WaitForCommands(kEditorRoom, {"ignore:chato", "unignore:chato"}));
  EXPECT_TRUE(ana->Visit().People().IgnoredNicks.isEmpty());
  Inject(kEditorRoom, "chato", "voltei a aparecer");
  EXPECT_TRUE(WaitForBody(*ana, "voltei a aparecer").contains("voltei a aparecer"));
}

}  // namespace
}  // namespace zumbio
