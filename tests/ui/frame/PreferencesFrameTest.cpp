// The preferences dialog as the frame opens it: from the menu, the tool bar
// and the tray menu, and what "OK" changes at once in the frame and the
// connector.
#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "base/TXMLConfig.h"
#include "common/ModalDialog.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "entry/TfConector.h"
#include "frame/TMainForm.h"
#include "frame/TfSetup.h"
#include "ui/frame/FrameFakes.h"
#include "ui/frame/SetupDriving.h"

namespace zumbio {
namespace {

class PreferencesFrameTest : public ::testing::Test {
 protected:
  // The histories get two nicks and two phrases, with one of each chosen, so that switching the
  // histories off later has entries to empty. The config object is scoped so it is gone before the
  // frame is made.
  void SetUp() override {
    {
      TXMLConfig cfg;
      cfg.Write(Keys::Conector::Nicks, QStringLiteral("ana\x7F" "bia"));
      cfg.Write(Keys::Conector::Nick, QStringLiteral("carla"));
      cfg.Write(Keys::Conector::MsgsEntrada, QStringLiteral("oi\x7F" "olá"));
      cfg.Write(Keys::Conector::MsgEntrada, QStringLiteral("oi"));
    }
    frame_ = std::make_unique<TMainForm>();
    frame_->CreateConnector();
    // The frame is shown and exposed first, because a tool bar or status bar in a hidden window
    // never reports isVisible() as true.
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
  }

  // Declared before frame_, so the home directory outlives the frame and its connector.
  test::ScopedHome home_;
  std::unique_ptr<TMainForm> frame_;
};

TEST_F(PreferencesFrameTest, TheMenuTheToolBarAndTheTrayMenuOpenIt) {
  // The bars as the "Exibir" menu left them, though not yet written.
  frame_->Actions().toolBar->trigger();
  ASSERT_TRUE(frame_->ToolBar()->isVisible());
  QAction* tool = nullptr;
  // The tool bar and tray entries are found by their text. If several entries match, the last one
  // wins.
  for (QAction* a : frame_->ToolBar()->actions())
    if (a->toolTip() == "Preferências") tool = a;
  ASSERT_NE(tool, nullptr);
  QAction* tray = nullptr;
  for (QAction* a : frame_->TrayMenu()->actions())
    if (a->text() == "Preferências") tray = a;
  ASSERT_NE(tray, nullptr);
  EXPECT_TRUE(tray->isEnabled());

  // Each way opens the same modal dialog. The handler is armed before the way is taken; it reads
  // the dialog's state while the dialog is up, then cancels it.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"menu", [&] { frame_->Actions().preferences->trigger(); }},
      {"tool bar", [&] { QTest::mouseClick(frame_->ToolBar()->widgetForAction(tool), Qt::LeftButton); }},
      {"tray", [&] { tray->trigger(); }},
  };
  for (const auto& [way, open] : ways) {
    SCOPED_TRACE(way);
    bool toolBarShown = false;
    auto shown = test::WhenModal<TfSetup>([&](TfSetup& d) {
      // The check box must show the tool bar that the menu action at the top turned on, even
      // though no settings have been written yet.
      toolBarShown = d.cbMenu->isChecked();
      test::Click(d, d.CancelButton());
    });
    open();
    ASSERT_TRUE(*shown);
    EXPECT_TRUE(toolBarShown);
  }
}

TEST_F(PreferencesFrameTest, OkChangesTheFrameAndTheConnectorAtOnce) {
  // A room is added before the dialog opens, so the frame has a child window when its settings
  // change.
  frame_->AddChild(new test::FakeRoom);
  TfConector* connector = frame_->Connector();
  // Each state the dialog is about to flip is first asserted to be the other way. That way the
  // checks after OK prove a change rather than a default.
  ASSERT_EQ(connector->NickBox()->count(), 2);
  ASSERT_FALSE(frame_->ToolBar()->isVisible());
  ASSERT_TRUE(frame_->statusBar()->isVisible());
  ASSERT_FALSE(frame_->NeedsCloseConfirmation());
  ASSERT_FALSE(frame_->Idle().Enabled());

  // Each click toggles a check box from its current state. The idle limit typed as 4 is read back
  // as 4 * 60 = 240 seconds.
  auto confirmed = test::WhenModal<TfSetup>([](TfSetup& d) {
    test::Click(d, d.cbMenu);
    test::Click(d, d.cbStatusBar);
    test::Click(d, d.cbAvisarFechar);
    test::Click(d, d.fcbIdle);
    test::Retype(d, d.fseIdle, "4");
    test::Click(d, d.cbHistNick);
    test::Click(d, d.cbHistFrases);
    test::Retype(d, d.feAssUOLName, "ana@uol.com.br");
    test::Retype(d, d.feAssUOLPass, "s1");
    test::Retype(d, d.feAssTwitterName, "anaz");
    test::Retype(d, d.feAssTwitterPass, "s2");
    test::Retype(d, d.feTextoTwitter, "Na [NOMEDASALA]");
    test::Click(d, d.OkButton());
  });
  frame_->Actions().preferences->trigger();
  ASSERT_TRUE(*confirmed);

  EXPECT_TRUE(frame_->ToolBar()->isVisible());
  EXPECT_TRUE(frame_->Actions().toolBar->isChecked());
  EXPECT_FALSE(frame_->statusBar()->isVisible());
  EXPECT_FALSE(frame_->Actions().statusBar->isChecked());
  EXPECT_TRUE(frame_->NeedsCloseConfirmation());
  EXPECT_TRUE(frame_->Idle().Enabled());
  EXPECT_EQ(frame_->Idle().LimitSeconds(), 4 * 60);
  // Histories switched off empty their boxes, the nick box showing "Anônimo".
  EXPECT_EQ(connector->NickBox()->currentText(), "Anônimo");
  EXPECT_EQ(connector->NickBox()->count(), 0);
  EXPECT_EQ(connector->PhraseBox()->currentText(), "");
  EXPECT_EQ(connector->PhraseBox()->count(), 0);
  EXPECT_EQ(connector->Login().User(), "ana@uol.com.br");
  EXPECT_EQ(connector->Login().Password(), "s1");
  EXPECT_EQ(frame_->MicroblogUser(), "anaz");
  EXPECT_EQ(frame_->MicroblogPassword(), "s2");
  EXPECT_EQ(frame_->MicroblogText(), "Na [NOMEDASALA]");

  // The histories stay off: a nick typed now is kept, not reset again.
  connector->SetNick("dora");
  // A second OK with nothing touched must leave alone both the nick typed since and the stored
  // password.
  auto unchanged = test::WhenModal<TfSetup>([](TfSetup& d) { test::Click(d, d.OkButton()); });
  frame_->Actions().preferences->trigger();
  ASSERT_TRUE(*unchanged);
  EXPECT_EQ(connector->NickBox()->currentText(), "dora");
  EXPECT_EQ(connector->Login().Password(), "s1");  // a password not touched stays
}

}  // namespace
}  // namespace zumbio
