// Two people chat through the local chat service (bots off): public,
// reserved and coloured messages; the stream ending; a refusal; "Sair"; the
// conversation log; and hostile messages that must stay harmless.
#include <QColor>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "room/ComposerPanel.h"
#include "room/RoomTexts.h"
#include "text/Markup.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

// The node ids the local service's rooms are addressed by. The first three are entered with the
// server kind their names match; the others are entered as ServerKind::Uol.
constexpr int kUolRoom = 554710, kBolRoom = 354710, kClassicRoom = 454710, kQuietRoom = 554712;
constexpr int kConverterRoom = 554714;

// Helpers that read the room's page and the service's control port.
class ChatRoomE2e : public test::ChatE2e {
 protected:
  // The class of the entry box that holds the text ("" when none does).
  static QString ClassOf(TfCenter2& room, const QString& text) {
    // Returns the className of the last matching entry box that contains the text. The text is
    // placed in the script inside single quotes, so it must hold no quote or backslash.
    return test::RunInBody(*room.wbBody, QStringLiteral(
        "(function(t){var c='';document.querySelectorAll('div.pessoal,div.recebida,div.generica,div.aviso')"
        ".forEach(function(d){if(d.textContent.indexOf(t)>=0)c=d.className;});return c;})(%1)")
        .arg(QString("'" + text + "'"))).toString();
  }
  // The colour the text is shown in, "#rrggbb".
  static QString ColourOf(TfCenter2& room, const QString& text) {
    // Computed colour of the first text node containing the text, in the form "rgb(r, g, b)", or
    // "" if no node has it.
    const QString rgb = test::RunInBody(*room.wbBody, QStringLiteral(
        "(function(t){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),n;"
        "while((n=w.nextNode()))if(n.nodeValue.indexOf(t)>=0)return getComputedStyle(n.parentNode).color;"
        "return '';})('%1')").arg(text)).toString();
    // Strips "rgb(" and ")": "rgb(255, 0, 0)" gives three parts, so "#ff0000". Any other form,
    // such as "" or rgba, is returned unchanged.
    const QStringList parts = rgb.mid(4, rgb.size() - 5).split(", ");
    return parts.size() == 3 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()).name() : rgb;
  }
  // The service's record of what reached the node, keeping only "send" records, in the order the
  // service holds them.
  QJsonArray Sends(int node) {
    QJsonArray sends;
    for (const auto& record : Service().Control("GET", "/received?nodeid=" + Node(node)).array())
      if (record.toObject()["type"].toString() == "send") sends.append(record);
    return sends;
  }
  void Inject(int node, const QString& nick, const QString& text, const QString& extra = {}) {
    // Makes a message from the given nick arrive in the room as the service's own traffic. extra
    // is appended as given, so the caller must percent-encode it.
    QByteArray body = "nick=" + QUrl::toPercentEncoding(nick) + "&type=message&text=" + QUrl::toPercentEncoding(text);
    if (!extra.isEmpty()) body += "&" + extra.toLatin1();
    Service().Control("POST", "/inject?nodeid=" + Node(node), body);
  }
};

TEST_F(ChatRoomE2e, TwoPeopleExchangePublicReservedAndColouredMessages) {
  TfCenter2* ana = Enter(ServerKind::Uol, kUolRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  TfCenter2* bia = Enter(ServerKind::Uol, kUolRoom, "bia");
  ASSERT_NE(bia, nullptr) << log_.lines.join('\n').toStdString();
  // ana's body announces bia's entry.
  EXPECT_TRUE(WaitForBody(*ana, "entra na sala").contains("bia"));

  ASSERT_TRUE(Say(*ana, "bom dia a todos"));
  EXPECT_TRUE(WaitForBody(*bia, "bom dia a todos").contains("bom dia a todos"));
  EXPECT_TRUE(WaitForBody(*ana, "bom dia a todos").contains("bom dia a todos"));
  // The sender sees her own message as "pessoal"; the other side sees it as "generica".
  EXPECT_EQ(ClassOf(*ana, "bom dia a todos"), "pessoal");
  EXPECT_EQ(ClassOf(*bia, "bom dia a todos"), "generica");
  // After sending, the composer is empty and the text becomes the first item of its history.
  EXPECT_EQ(ana->pControle->Text(), "");
  EXPECT_EQ(ana->pControle->eASays->itemText(0), "bom dia a todos");

  // Reserved to bia: her tab, the box ticked.
  ana->SelectTarget("bia");
  EXPECT_EQ(ana->pControle->pcWhoto->tabText(ana->pControle->pcWhoto->currentIndex()), "bia");
  ana->pControle->cbRSV->setChecked(true);
  ASSERT_TRUE(Say(*ana, "segredo nosso"));
  const QString biaBody = WaitForBody(*bia, "segredo nosso");
  ASSERT_TRUE(biaBody.contains("segredo nosso"));
  EXPECT_EQ(ClassOf(*bia, "segredo nosso"), "recebida");
  EXPECT_TRUE(WaitForBody(*ana, "segredo nosso").contains("reservadamente"));
  EXPECT_EQ(ClassOf(*ana, "segredo nosso"), "pessoal");
  const QJsonObject reserved = Sends(kUolRoom).last().toObject();
  EXPECT_EQ(reserved["re"].toString(), "bia");
  // The last record is the reserved one: addressed to bia, with "ty" sent as the string "false".
  EXPECT_EQ(reserved["ty"].toString(), "false");

  // Red text to everybody: the colour code goes in front of the text.
  ana->pControle->cbRSV->setChecked(false);
  // Clicking tab 0 sends again to everybody, after the reserved send to bia.
  emit ana->pControle->pcWhoto->tabBarClicked(0);
  QTest::mouseClick(ana->pControle->palette[6], Qt::LeftButton);  // shp7, red
  ASSERT_TRUE(Say(*ana, "em vermelho"));
  ASSERT_TRUE(WaitForBody(*bia, "em vermelho").contains("em vermelho"));
  const QJsonObject red = Sends(kUolRoom).last().toObject();
  EXPECT_TRUE(red["re"].toString().trimmed().isEmpty()) << red["re"].toString().toStdString();  // "+": everybody
  EXPECT_TRUE(red["me"].toString().startsWith("&#4;4 ")) << red["me"].toString().toStdString();

  // "Exibir (na sala)" - "Tempo na sala" from the body menu goes to everybody.
  QMenu* show = nullptr;
  // Finds the "Exibir (na sala)" submenu by its text; the ASSERT below stops if the menu was
  // renamed.
  for (QAction* item : ana->BodyMenu()->actions())
    if (item->text() == "Exibir (na sala)") show = item->menu();
  ASSERT_NE(show, nullptr);
  // The count before triggering, so the wait below detects the new send.
  const qsizetype before = Sends(kUolRoom).size();
  show->actions().value(0)->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Sends(kUolRoom).size() > before; }, test::kWaitMs));
  const QJsonObject time = Sends(kUolRoom).last().toObject();
  // Just after joining, the time in the room is under ten minutes, e.g. "- 00:01:23".
  EXPECT_TRUE(time["me"].toString().contains(QRegularExpression("- 00:0\\d:\\d\\d"))) << time["me"].toString().toStdString();
}

TEST_F(ChatRoomE2e, EachKindCarriesAMessageBothWays) {
  const struct { ServerKind kind; int node; } cases[] = {{ServerKind::Bol, kBolRoom}, {ServerKind::Classic, kClassicRoom}};
  // Windows from earlier rounds stay open; Enter returns the newest one, so each pair is that
  // round's.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TfCenter2* ana = Enter(c.kind, c.node, "ana");
    TfCenter2* bia = Enter(c.kind, c.node, "bia");
    ASSERT_TRUE(ana && bia) << log_.lines.join('\n').toStdString();
    ASSERT_TRUE(Say(*bia, "oi ana tudo bem"));
    EXPECT_TRUE(WaitForBody(*ana, "oi ana tudo bem").contains("oi ana tudo bem"));
    ASSERT_TRUE(Say(*ana, "tudo certo bia"));
    EXPECT_TRUE(WaitForBody(*bia, "tudo certo bia").contains("tudo certo bia"));
    EXPECT_EQ(ClassOf(*ana, "tudo certo bia"), "pessoal");
    // In colour: the text arrives in the palette's red.
    QTest::mouseClick(ana->pControle->palette[6], Qt::LeftButton);  // shp7, red
    ASSERT_TRUE(Say(*ana, "agora em vermelho"));
    ASSERT_TRUE(WaitForBody(*bia, "agora em vermelho").contains("agora em vermelho"));
    // The received text must have the colour the palette gives code "4", the red button clicked
    // above.
    EXPECT_EQ(ColourOf(*bia, "agora em vermelho"), QColor(PaletteColour("4")).name());
  }
}

TEST_F(ChatRoomE2e, AnEndedStreamShowsDesconectadoAndTheWindowStays) {
  TfCenter2* ana = Enter(ServerKind::Uol, kQuietRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  // From now on the service cuts the stream partway through a message; the injected message
  // triggers the cut.
  Service().Control("POST", "/faults?closemid=1");
  Inject(kQuietRoom, "carla", "esta mensagem corta o fluxo");
  EXPECT_TRUE(WaitForBody(*ana, "Desconectado").contains("Desconectado"));
  // Cleared right after the wait, so the fault is not left set.
  Service().Control("POST", "/faults/clear");
  // The stream ending does not close the window, and the session is still marked as joined.
  EXPECT_EQ(Rooms().size(), 1);
  EXPECT_TRUE(ana->Session().Joined);
}

TEST_F(ChatRoomE2e, ARefusalBeforeJoiningClosesTheWindowWithoutALog) {
  {
    TXMLConfig cfg;
    // Logging is on, so the empty log folder at the end shows that a refused room writes no log.
    cfg.Write(Keys::Sala::SalvarLog, true);
  }
  Service().Control("POST", "/faults?refuse=full");
  // Without waiting for the join, Enter returns the window before the refusal closes it.
  TfCenter2* room = Enter(ServerKind::Uol, kQuietRoom, "ana", false);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Rooms().isEmpty(); }, test::kWaitMs));
  Service().Control("POST", "/faults/clear");
  // The refusal is written to the captured log with its reason.
  EXPECT_TRUE(log_.lines.contains("conector|sala cheia.")) << log_.lines.join('\n').toStdString();
  EXPECT_TRUE(QDir(Folders::Log()).entryList(QDir::Files).isEmpty());
}

TEST_F(ChatRoomE2e, SairSendsOneFarewellAndTheLogKeepsTheConversation) {
  {
    TXMLConfig cfg;
    // Announcements on, so the entry and farewell messages are sent and can be counted.
    cfg.Write(Keys::Sala::FazerPropaganda, true);
    cfg.Write(Keys::Sala::SalvarLog, true);
  }
  // Clears the node's record, so only this visit's sends are counted.
  Service().Control("POST", "/received/clear?nodeid=" + Node(kQuietRoom));
  TfCenter2* ana = Enter(ServerKind::Uol, kQuietRoom, "ana");
  ASSERT_NE(ana, nullptr);
  Inject(kQuietRoom, "carla", "guarde isto no log");
  ASSERT_TRUE(WaitForBody(*ana, "guarde isto no log").contains("guarde isto no log"));
  // Answers the leave question with yes, so no dialog blocks the test.
  ana->ConfirmLeave = [](const QString&) { return true; };
  ana->pControle->fbSair->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rooms().isEmpty(); }, test::kWaitMs));
  int farewells = 0, entries = 0;
  // Polled because the farewell may reach the service after the window closes. The first 12
  // characters of each announcement are enough to tell them apart.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    farewells = entries = 0;
    for (const auto& send : Sends(kQuietRoom)) {
      const QString me = send.toObject()["me"].toString();
      farewells += me.contains(FarewellAnnouncement().left(12));
      entries += me.contains(EntryAnnouncement().left(12));
    }
    return farewells > 0;
  }, test::kWaitMs));
  // "Sair" sends exactly one farewell, and the visit had exactly one entry announcement.
  EXPECT_EQ(farewells, 1);
  EXPECT_EQ(entries, 1);
  const QStringList logs = QDir(Folders::Log()).entryList(QDir::Files);
  ASSERT_EQ(logs.size(), 1);
  EXPECT_TRUE(logs[0].endsWith("_Bate-papo UOL - Tempo Livre.html") || logs[0].endsWith(".html"));
  const QByteArray log = test::ReadBytes(Folders::Log() + logs[0]);
  // The log file is a whole HTML document that holds the conversation.
  EXPECT_TRUE(log.startsWith("<HTML><body")) << log.left(80).toStdString();
  EXPECT_TRUE(log.endsWith("</body></HTML>"));
  EXPECT_TRUE(log.contains("guarde isto no log"));
}

// The body keeps the newest entries and drops the older nodes from the page;
// the conversation log still has every entry of the visit, in order, but the
// one the user deleted.
TEST_F(ChatRoomE2e, TheBodyKeepsTheNewestEntriesWhileTheLogKeepsThemAll) {
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::SalvarLog, true);
    cfg.Write(Keys::HTML::LimiteBody, 100);
    // Flood filtering is off so the 150 fast messages are all shown.
    cfg.Write(Keys::Sala::IgnorarFlood, false);  // carla talks fast
  }
  TfCenter2* ana = Enter(ServerKind::Uol, kQuietRoom, "ana");
  ASSERT_NE(ana, nullptr);
  // Zero-padded to three digits, e.g. "linha 007 fim", so one line's text never appears inside
  // another's.
  const auto line = [](int i) { return QString("linha %1 fim").arg(i, 3, 10, QChar('0')); };
  for (int i = 0; i < 150; ++i) Inject(kQuietRoom, "carla", line(i));
  ASSERT_TRUE(WaitForBody(*ana, line(149)).contains(line(149)));
  const QString body = test::BodyHtml(*ana->wbBody);
  EXPECT_FALSE(body.contains(line(0)));
  EXPECT_TRUE(body.contains(line(60)));
  EXPECT_LE(test::RunInBody(*ana->wbBody, "document.querySelectorAll('div.generica').length").toInt(), 100);
  // The user deletes one entry with its button.
  test::RunInBody(*ana->wbBody, QStringLiteral(
      "Array.prototype.filter.call(document.querySelectorAll('div.generica'), function(d){"
      " return d.textContent.indexOf('%1') >= 0; })[0].querySelector('a').click(); 1").arg(line(140)));
  ASSERT_FALSE(test::BodyHtml(*ana->wbBody).contains(line(140)));
  ana->ConfirmLeave = [](const QString&) { return true; };
  ana->pControle->fbSair->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rooms().isEmpty(); }, test::kWaitMs));
  const QStringList logs = QDir(Folders::Log()).entryList(QDir::Files);
  ASSERT_EQ(logs.size(), 1);
  const QByteArray log = test::ReadBytes(Folders::Log() + logs[0]);
  EXPECT_TRUE(log.startsWith("<HTML><body")) << log.left(80).toStdString();
  EXPECT_TRUE(log.endsWith("</body></HTML>"));
  qsizetype at = 0;
  // Every line except 140 must be in the log, each found after the one before, so the log keeps
  // even what the body dropped.
  for (int i = 0; i < 150; ++i) {
    const qsizetype found = log.indexOf(line(i).toLatin1());
    if (i == 140) {
      EXPECT_EQ(found, -1);
      continue;
    }
    EXPECT_GT(found, at) << line(i).toStdString();
    at = found;
  }
}

// The room's outgoing converters ("Mais..." - "Conversor"), unchecked when the
// room opens: the composer turns the text upside down or reverses it first,
// then the sending applies "Hacker", "Neto" and "Matrixrose" in that order.
TEST_F(ChatRoomE2e, TheRoomsConvertersReachTheServiceInTheirForm) {
  TfCenter2* ana = Enter(ServerKind::Uol, kConverterRoom, "ana");
  ASSERT_NE(ana, nullptr) << log_.lines.join('\n').toStdString();
  const QList<QAction*> all{ana->miHacker, ana->miNeto, ana->miMatrix, ana->miUpsideDown, ana->miReverse};
  // All five converters start unchecked when the room opens.
  for (QAction* item : all) EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
  QMenu* more = ana->MoreMenu();
  QMenu* converters = nullptr;
  for (QAction* item : more->actions())
    if (item->text() == "Conversor") converters = item->menu();
  ASSERT_NE(converters, nullptr);
  // The submenu holds exactly these actions, in this order.
  EXPECT_EQ(converters->actions(), all);

  struct Case {
    QList<QAction*> checked;
    const char* typed;
    const char* sent;
  };
  const Case cases[] = {
      {{ana->miHacker}, "hello", "|-|3ll0"},
      {{ana->miNeto}, "mama", "|\\/|\u00e4|\\/|\u00e4"},
      {{ana->miMatrix}, "hoje", "}{\u00f8j\u00eb"},
      {{ana->miUpsideDown}, "A\u00e7\u00e3o!", "&#0161;o&#0592;&#0596;&#0592;"},
      {{ana->miReverse}, "abc", "cba"},
      // Upside down before "Hacker": "oi" turned is "&#0618;o", then o is 0.
      {{ana->miHacker, ana->miUpsideDown}, "oi", "&#0618;0"},
      // "Hacker", then "Neto" on its output.
      {{ana->miHacker, ana->miNeto, ana->miMatrix}, "hello", "|-|3\u00a3\u00a30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (QAction* item : all)
      if (item->isChecked() != c.checked.contains(item)) item->trigger();
    const qsizetype before = Sends(kConverterRoom).size();
    ASSERT_TRUE(Say(*ana, QString::fromUtf8(c.typed)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Sends(kConverterRoom).size() > before; }, test::kWaitMs));
    // The service receives the converted text, not what was typed.
    EXPECT_EQ(Sends(kConverterRoom).last().toObject()["me"].toString(), QString::fromUtf8(c.sent));
  }
}

TEST_F(ChatRoomE2e, HostileMessagesStayTextRunNoScriptAndCallNothing) {
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::IgnorarFlood, false);  // twelve messages in a row would be a flood
  }
  TfCenter2* ana = Enter(ServerKind::Uol, kQuietRoom, "ana");
  ASSERT_NE(ana, nullptr);
  QString controls;
  // Every control character from 0 to 31 inside one message.
  for (int c = 0; c < 0x20; ++c) controls += QChar(c);
  const QString hostile[] = {
      "<script>window.__pwned=1;window.external.NickClick('ana')</script>antes",
      "<img src=x onerror=\"window.__pwned=2;window.external.LimpaBody\">",
      "<a id=\"evil\" href=\"javascript:window.__pwned=3;window.external.Camera('ana')\">clique</a>",
      "<div onmouseover=\"window.__pwned=4\" style=\"position:fixed;inset:0\">cobre</div>",
      "<svg><script>window.__pwned=5</script></svg>",
      "<iframe src=\"javascript:parent.__pwned=6\"></iframe>",
      "<b><i><div><table><tr><td>sem fim",
      "<scr<script>ipt>window.__pwned=7</scr</script>ipt>",
      "a" + controls + "b",
      QString(100 * 1024, QChar('x')),
  };
  // Ten hostile messages; one more carries a script in its action field, and "marca final" marks
  // the end.
  for (const QString& text : hostile) Inject(kQuietRoom, "malandro", text);
  Inject(kQuietRoom, "malandro", "<img src=x onerror=\"window.__pwned=8\">", "action=" + QUrl::toPercentEncoding("fala <script>window.__pwned=9</script> para"));
  Inject(kQuietRoom, "carla", "marca final");
  // Once the marker shows, every earlier message has been handled.
  ASSERT_TRUE(WaitForBody(*ana, "marca final").contains("marca final"));
  test::RunInBody(*ana->wbBody,
                  "document.querySelectorAll('a[href^=\"javascript\"], #evil').forEach(function(a){a.click();});"
                  "document.querySelectorAll('div').forEach(function(d){d.dispatchEvent(new MouseEvent('mouseover'));});1");
  QTest::qWait(300);  // a call or a script would have landed by now
  // No script ran: every hostile message would have set __pwned.
  EXPECT_EQ(test::RunInBody(*ana->wbBody, "typeof window.__pwned").toString(), "undefined");
  // No message reached the bridge.
  EXPECT_EQ(ana->wbBody->Bridge().Arrivals(), 0);
  EXPECT_EQ(test::RunInBody(*ana->wbBody, "document.querySelectorAll('[onerror],[onmouseover],iframe').length").toInt(), 0);
  // All twelve messages (ten, the one with an action, and the marker) became entries; none was
  // dropped.
  EXPECT_GE(ana->BodyEntryCount(), 12);
  // The long message arrived whole, as text.
  EXPECT_TRUE(test::BodyHtml(*ana->wbBody).contains(QString(100 * 1024, QChar('x'))));
}

}  // namespace
}  // namespace zumbio
