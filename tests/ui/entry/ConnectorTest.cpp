// The connector window on its own: settings, counters, menus, histories,
// the height of its pages and the Enter key.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include "base/TXMLConfig.h"
#include "common/Keyboard.h"
#include "common/TestHome.h"
#include "entry/ConnectorTables.h"
#include "entry/TfConector.h"
#include "frame/TMainForm.h"
#include "frame/TfConverter.h"
#include "text/Converters.h"
#include "ui/frame/FrameFakes.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

class ConnectorTest : public ::testing::Test {
 protected:
  template <typename K, typename V>
  static void Set(const K& key, const V& value) {
    TXMLConfig cfg;
    cfg.Write(key, value);
  }
  TfConector& Open(bool dockedLog = false) {
    frame_ = std::make_unique<TMainForm>();
    frame_->CreateConnector();
    frame_->CreateLog(dockedLog);
    frame_->show();
    return *frame_->Connector();
  }
  QAction* Item(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions())
      if (action->text() == caption) return action;
    return nullptr;
  }

  test::ScopedHome home_;
  std::unique_ptr<TMainForm> frame_;
};

TEST_F(ConnectorTest, SettingsAreReadAtCreationAndWrittenAtTheEnd) {
  const QChar del(127);
  Set(Keys::Conector::Nick, QStringLiteral("[12]ana"));
  Set(Keys::Conector::Nicks, QStringLiteral("bia") + del + QStringLiteral("carla"));
  Set(Keys::Conector::AutoRetry, true);
  Set(Keys::Conector::Servidor, 2);
  Set(Keys::Conector::CorUOL, 3);
  Set(Keys::Conector::CorBOL, 20);
  Set(Keys::Conector::CorAtual, QStringLiteral("$000066FF"));
  Set(Keys::Conector::MsgEntrada, QStringLiteral("oi gente"));
  Set(Keys::Conector::MsgsEntrada, QStringLiteral("oi gente") + del + QStringLiteral("olá"));
  Set(Keys::Conector::NodeID, QStringLiteral("454710"));
  Set(Keys::Conector::Altura, 610);
  Set(Keys::Geral::Altura, 900);  // a frame that leaves the connector its height
  {
    TfConector& c = Open();
    EXPECT_EQ(c.windowTitle(), "Conector");
    EXPECT_EQ(c.NickBox()->currentText(), "ana");  // the prefix goes at creation
    EXPECT_EQ(c.AvatarIndex(), -1);
    EXPECT_EQ(c.NickBox()->count(), 2);
    EXPECT_TRUE(c.AutoRetryBox()->isChecked());
    EXPECT_EQ(c.Service(), ServerKind::Classic);
    EXPECT_EQ(c.ServiceBox()->currentText(), "Chat UOL Clássico");
    EXPECT_EQ(c.UolColour(), 3);
    EXPECT_EQ(c.BolColour(), 0);
    EXPECT_EQ(c.NickColour(), QColor(0xFF, 0x66, 0x00));
    EXPECT_EQ(c.PhraseBox()->currentText(), "oi gente");
    EXPECT_EQ(c.NodeIdBox()->value(), 454710);
    EXPECT_EQ(frame_->ConnectorWindow()->height(), 610);
    EXPECT_EQ(c.CurrentMiddlePage(), TfConector::RoomListPage);

    c.SetNick(QStringLiteral("dora"));
    c.ServiceBox()->setCurrentIndex(1);
    c.NodeIdBox()->setValue(354710);
    c.PhraseBox()->setEditText({});
    c.UpdateHistories();
    c.BolColourMenu()->actions()[5]->trigger();
    frame_.reset();
  }
  TXMLConfig cfg;
  EXPECT_EQ(cfg.Read(Keys::Conector::Nick), "dora");
  EXPECT_EQ(cfg.Read(Keys::Conector::Nicks), QStringLiteral("dora") + del + "bia" + del + "carla");
  EXPECT_EQ(cfg.Read(Keys::Conector::CorAtual), "clGray");
  EXPECT_EQ(cfg.Read(Keys::Conector::CorBOL), 5);
  EXPECT_EQ(cfg.Read(Keys::Conector::CorUOL), 3);
  EXPECT_EQ(cfg.Read(Keys::Conector::MsgEntrada), "");
  EXPECT_EQ(cfg.Read(Keys::Conector::MsgsEntrada), QStringLiteral("oi gente") + del + "olá");
  EXPECT_EQ(cfg.Read(Keys::Conector::NodeID), "354710");
  EXPECT_EQ(cfg.Read(Keys::Conector::Servidor), 1);
  EXPECT_EQ(cfg.Read(Keys::Conector::Altura), 610);
}

TEST_F(ConnectorTest, HistoriesOffGiveAnAnonymousNickAndNoPhrase) {
  Set(Keys::Historico::Nicks, false);
  Set(Keys::Historico::Frases, false);
  Set(Keys::Historico::FrasesCount, 0);
  Set(Keys::Conector::Nick, QStringLiteral("ana"));
  Set(Keys::Conector::Nicks, QStringLiteral("bia"));
  Set(Keys::Conector::MsgEntrada, QStringLiteral("oi"));
  Set(Keys::Conector::MsgsEntrada, QStringLiteral("oi"));
  Set(Keys::Conector::NodeID, QStringLiteral("nada"));
  TfConector& c = Open();
  EXPECT_EQ(c.NickBox()->currentText(), "Anônimo");
  EXPECT_EQ(c.NickBox()->count(), 0);
  EXPECT_EQ(c.PhraseBox()->currentText(), "");
  EXPECT_EQ(c.PhraseBox()->count(), 1);  // the phrase list is always loaded
  EXPECT_EQ(c.NodeIdBox()->value(), 554710);
  c.SetNick(QStringLiteral("carla"));
  c.UpdateHistories();
  EXPECT_EQ(c.NickBox()->count(), 0);
}

TEST_F(ConnectorTest, HistoryTakesTheNickWithoutItsAvatarNewestFirstWithinItsCount) {
  Set(Keys::Historico::NicksCount, 2);
  TfConector& c = Open();
  for (const char* nick : {"[03]ana", "bo", "bia", "ana", "carla"}) {
    c.SetNick(QString::fromLatin1(nick));
    c.UpdateHistories();
  }
  EXPECT_EQ(c.NickBox()->itemText(0), "carla");
  EXPECT_EQ(c.NickBox()->itemText(1), "bia");
  EXPECT_EQ(c.NickBox()->count(), 2);
  EXPECT_EQ(c.NickBox()->currentText(), "carla");
}

TEST_F(ConnectorTest, CountersAndLengthLimits) {
  TfConector& c = Open();
  const QColor normal = c.NickCounter()->palette().color(QPalette::WindowText);
  c.SetNick(QString(18, u'a'));
  EXPECT_EQ(c.NickCounter()->text(), "18");
  EXPECT_NE(c.NickCounter()->palette().color(QPalette::WindowText), QColor(Qt::red));
  c.NickBox()->lineEdit()->setText(QString(19, u'a'));
  EXPECT_EQ(c.NickCounter()->text(), "19");
  EXPECT_EQ(c.NickCounter()->palette().color(QPalette::WindowText), QColor(Qt::red));
  c.NickBox()->lineEdit()->setText(QString(40, u'a'));
  EXPECT_EQ(c.NickBox()->currentText().size(), 30);
  c.SetNick(QStringLiteral("ana"));
  EXPECT_EQ(c.NickCounter()->palette().color(QPalette::WindowText), normal);
  c.PhraseBox()->lineEdit()->setText(QStringLiteral("olá!"));
  EXPECT_EQ(c.PhraseCounter()->text(), "4/200");
  c.PhraseBox()->lineEdit()->setText(QString(250, u'x'));
  EXPECT_EQ(c.PhraseCounter()->text(), "200/200");
}

TEST_F(ConnectorTest, TheAvatarMenuHasEightyEightPicturesInColumnsOfThirteen) {
  TfConector& c = Open();
  const QList<QAction*>& avatars = c.AvatarActions();
  ASSERT_EQ(avatars.size(), 88);
  EXPECT_EQ(avatars[0]->text(), "00");
  EXPECT_EQ(avatars[86]->text(), "86");
  EXPECT_EQ(avatars[87]->text(), "Sem careta");
  for (QAction* a : avatars) EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
  auto* holder = qobject_cast<QWidgetAction*>(c.AvatarMenu()->actions().value(0));
  ASSERT_TRUE(holder);
  auto* grid = qobject_cast<QGridLayout*>(holder->defaultWidget()->layout());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->rowCount(), 13);
  EXPECT_EQ(grid->columnCount(), 7);  // breaks before 13, 26, 39, 52, 65 and 78
  EXPECT_EQ(qobject_cast<QToolButton*>(grid->itemAtPosition(0, 1)->widget())->defaultAction(), avatars[13]);
  EXPECT_EQ(qobject_cast<QToolButton*>(grid->itemAtPosition(12, 0)->widget())->defaultAction(), avatars[12]);

  c.SetNick(QStringLiteral("[12]ana"));
  avatars[5]->trigger();
  EXPECT_EQ(c.NickBox()->currentText(), "[05]ana");
  EXPECT_EQ(c.AvatarIndex(), 5);
  avatars[87]->trigger();
  EXPECT_EQ(c.NickBox()->currentText(), "ana");
  EXPECT_EQ(c.AvatarIndex(), -1);
}

TEST_F(ConnectorTest, ColourMenusSetTheNickColourAndTheIndexTheyKeep) {
  TfConector& c = Open();
  QStringList uol, bol;
  for (QAction* a : c.UolColourMenu()->actions()) uol << a->text();
  for (QAction* a : c.BolColourMenu()->actions()) bol << a->text();
  EXPECT_EQ(uol, (QStringList{"preto", "vermelho", "verde", "azul", "azul claro", "laranja", "roxo", "amarelo",
                              "amarelo escuro", "pink"}));
  EXPECT_EQ(bol, (QStringList{"preto", "vermelho", "verde", "azul", "laranja", "cinza", "roxo"}));
  Item(c.UolColourMenu(), "amarelo escuro")->trigger();
  EXPECT_EQ(c.UolColour(), 8);
  EXPECT_EQ(c.NickColour(), QColor(0xFE, 0xBA, 0x25));
  EXPECT_EQ(c.Inputs().uolColour, 8);
  Item(c.BolColourMenu(), "azul")->trigger();
  EXPECT_EQ(c.BolColour(), 3);
  EXPECT_EQ(c.NickColour(), QColor(0x00, 0x00, 0x80));
}

TEST_F(ConnectorTest, TheNickMenuOffersTheFourConvertedNicks) {
  TfConector& c = Open();
  c.SetNick(QStringLiteral("A&B hello"));
  emit c.NickMenu()->aboutToShow();
  const QList<QAction*> items = c.NickMenu()->actions();
  EXPECT_EQ(items[0]->data().toString(), HackerText("A&B hello"));
  EXPECT_EQ(items[3]->data().toString(), ZorimbaText("A&B hello"));
  EXPECT_EQ(items[0]->text(), HackerText("A&B hello").replace("&", "&&"));
  items[1]->trigger();
  EXPECT_EQ(c.NickBox()->currentText(), NetoText("A&B hello"));
  EXPECT_EQ(Item(c.NickMenu(), "Gerenciar nicks")->isEnabled(), true);  // the list editor
  // "Conversor": the converter window with the nick in its input.
  Item(c.NickMenu(), "Conversor")->trigger();
  ASSERT_NE(frame_->ConverterWindow(), nullptr);
  const auto* converter = static_cast<TfConverter*>(frame_->ConverterWindow()->widget());
  EXPECT_EQ(converter->Input()->text(), NetoText("A&B hello"));
  EXPECT_EQ(converter->Hacker()->text(), HackerText(NetoText("A&B hello")));
}

TEST_F(ConnectorTest, TheCodeAndSubscriberPagesAre440HighPlusTheDockedLog) {
  Set(Keys::Conector::Altura, 620);
  TfConector& c = Open(true);
  QMdiSubWindow* window = frame_->ConnectorWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return c.LogPanel()->height() > 0; }));
  const int expected = std::max(window->minimumHeight(), 440 + c.LogPanel()->height());
  c.ShowMiddlePage(TfConector::SubscriberPage);
  EXPECT_TRUE(test::WaitUntil([&] { return window->height() == expected; })) << window->height() << " " << expected;
  c.ShowMiddlePage(TfConector::RoomListPage);
  EXPECT_TRUE(test::WaitUntil([&] { return window->height() == c.SavedHeight(); }));
  EXPECT_EQ(c.SavedHeight(), 620);
  EXPECT_LE(window->width(), window->maximumWidth());
  EXPECT_EQ(window->maximumWidth(), window->width());
}

TEST_F(ConnectorTest, EnterActsByTheMiddlePage) {
  TfConector& c = Open();
  for (int i = 0; i < 15; ++i) frame_->AddChild(new test::FakeRoom);  // the entry stops at once
  test::LogRecorder log;
  QMdiSubWindow* window = frame_->ConnectorWindow();
  // Typed into either history box, Enter starts the entry and goes into neither list.
  for (QComboBox* box : {c.NickBox(), c.PhraseBox()}) {
    SCOPED_TRACE(box->toolTip().toStdString());
    window->move(50, 40);
    c.ShowSubscriberPage();
    ASSERT_TRUE(test::ClickInto(box));
    ASSERT_TRUE(test::Type(box, "xyz"));
    ASSERT_TRUE(test::Press(box, Qt::Key_Return));
    EXPECT_EQ(window->pos(), QPoint(0, 0));  // the entry started: first step
    EXPECT_EQ(c.CurrentMiddlePage(), TfConector::RoomListPage);
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(box->currentText().endsWith("xyz"));
  }
  EXPECT_TRUE(log.lines.isEmpty());
}

}  // namespace
}  // namespace zumbio
