// The spy window in the main frame against the local chat service: a room
// with bots talking is watched (messages in the view, people in the list,
// the status line), "Auto-Scroll", entering from the spy, the connector's
// spy button, and a window closed while its spy page is under way.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

#include "entry/TfConector.h"
#include "entry/TfEspiar.h"
#include "ui/entry/LivelyFrame.h"

namespace zumbio {
namespace {

class SpyWindow : public test::LivelyFrame {
 protected:
  QStringList People(TfEspiar* spy) {
    QStringList names;
    for (int i = 0; i < spy->People()->count(); ++i) names << spy->People()->item(i)->text();
    return names;
  }
  // Script elements that scroll, in the view's document.
  int Scrolls(TfEspiar* spy) {
    return test::RunInBody(*spy->View(), "document.body.innerHTML.split('top.scl()').length - 1").toInt();
  }
};

TEST_F(SpyWindow, WatchesARoomWithBotsTalkingThroughTheConnectorsSpyButton) {
  TfConector& connector = *frame->Connector();
  connector.SetService(ServerKind::Classic);  // spied as UOL
  connector.NodeIdBox()->setValue(554740);
  connector.SpyRoom();
  ASSERT_EQ(Children<TfEspiar>().size(), 1);
  TfEspiar* spy = Children<TfEspiar>().first();
  EXPECT_EQ(spy->windowTitle(), "Espiando - NodeID 554740");
  EXPECT_EQ(spy->Session()->Kind(), ServerKind::Uol);
  EXPECT_EQ(spy->Status()->text(), "Carregando..");

  // The bots are there and start talking once someone watches.
  ASSERT_TRUE(test::WaitUntil([&] { return spy->People()->count() > 0 && spy->View()->WritesDone() >= 3; }, 30000))
      << log.lines.join(u'\n').toStdString();
  const QStringList people = People(spy);
  QStringList sorted = people;
  sorted.sort();
  EXPECT_EQ(people, sorted);
  EXPECT_EQ(spy->Status()->text(), QStringLiteral("%1 pessoa(s) na sala").arg(people.size()));
  const QString body = test::BodyHtml(*spy->View());
  EXPECT_TRUE(body.contains("Espiando...")) << body.toStdString();
  EXPECT_TRUE(body.contains("fala para")) << body.toStdString();
  EXPECT_FALSE(body.contains("espiando esta sala")) << body.toStdString();  // the service's greeting
  bool someoneSpoke = false;
  for (const QString& nick : people) someoneSpoke = someoneSpoke || body.contains(nick.toHtmlEscaped());
  EXPECT_TRUE(someoneSpoke) << body.toStdString();

  // With "Auto-Scroll" cleared, what is written no longer scrolls.
  spy->AutoScroll()->setChecked(false);
  const qint64 written = spy->View()->WritesDone();
  const int scrolls = Scrolls(spy);
  ASSERT_TRUE(test::WaitUntil([&] { return spy->View()->WritesDone() >= written + 2; }, 30000));
  EXPECT_EQ(Scrolls(spy), scrolls);
}

TEST_F(SpyWindow, EntersTheRoomAsUolOrBolAndCloses) {
  TfConector& connector = *frame->Connector();
  connector.SetService(ServerKind::Bol);
  TfEspiar* spy = TfEspiar::Open(*frame, ServerKind::Classic, "454740", "Espiando - Rock - NodeID 454740");
  EXPECT_EQ(spy->windowTitle(), "Espiando - Rock - NodeID 454740");
  QPointer<TfEspiar> watch(spy);
  spy->EnterButton()->click();
  EXPECT_TRUE(test::WaitUntil([&] { return watch.isNull(); }));
  EXPECT_EQ(connector.Service(), ServerKind::Uol);
  EXPECT_EQ(connector.NodeIdBox()->value(), 454740);
  EXPECT_TRUE(test::WaitUntil([&] { return log.lines.contains("conector|buscando informações."); }));
}

TEST_F(SpyWindow, AWindowClosedWhileItsSpyPageIsUnderWayGetsNothing) {
  const int node = 554760;
  Control("POST", "/received/clear?nodeid=554760");
  TfEspiar* spy = TfEspiar::Open(*frame, ServerKind::Uol, QString::number(node), TfEspiar::NodeCaption("554760"));
  QPointer<QThread> worker = spy->Session()->Fetch();
  ASSERT_FALSE(worker.isNull());
  spy->CloseButton()->click();  // before the page's answer is handed over
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_TRUE(Children<TfEspiar>().isEmpty());
  EXPECT_EQ(Records(node, "spy-page"), 1);  // the page was answered...
  EXPECT_EQ(Records(node, "spy-post"), 0);  // ...and nobody went on with it
}

}  // namespace
}  // namespace zumbio
