/*
 * Drives the startup splash against a real main frame and checks the steps it reports, what the
 * frame holds afterwards and where the log window ends up. The fixture points the program folder
 * at a temporary directory that holds only tags.txt, so the other phrase lists and the room menus
 * fail to load, and it clears the folder again on teardown. RunSteps records each stepStarted
 * signal together with the gauge value read at that moment, then waits for finished. A separate
 * test checks the static browser version check on its own.
 */
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "frame/TfLog.h"
#include "frame/TfSplash.h"

namespace zumbio {
namespace {

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A program folder with one phrase list and no room menus.
    ASSERT_TRUE(test::WriteBytes(program_.path() + "/tags.txt", "[x]\r\n"));
    // The folder is set before any frame is built, because the steps load the lists from it;
    // tags.txt holds one line, so Lists().Tags() later reads {"[x]"}.
    Folders::SetProgramFolder(program_.path());
  }
  // Cleared so that later tests do not see the temporary directory, which is removed together with
  // the fixture.
  void TearDown() override { Folders::SetProgramFolder({}); }

  // Runs the eleven steps back to back; returns (step, status, gauge) per step.
  QStringList RunSteps(TMainForm& frame) {
    QStringList seen;
    auto* splash = new TfSplash(frame, 0);
    // The gauge is read inside the slot, so each entry shows the value at the start of its step:
    // step 1 reads 10 and step 10 reads 100. The lambda holds `seen` by reference, which works
    // because RunSteps waits for finished before it returns.
    QObject::connect(splash, &TfSplash::stepStarted, [&seen, splash](int step, const QString& status) {
      seen << QStringLiteral("%1 %2 %3").arg(step).arg(status).arg(splash->GaugeValue());
    });
    // The spy exists before Start, so a finished signal sent during Start is still counted.
    QSignalSpy finished(splash, &TfSplash::finished);
    splash->Start();
    // EXPECT rather than ASSERT, so on a timeout the steps seen so far are still returned and
    // compared.
    EXPECT_TRUE(finished.wait(20000));
    return seen;
  }

  test::ScopedHome home_;
  QTemporaryDir program_;
};

TEST_F(SplashTest, ElevenStepsInOrderWithTheirStatusTextsAndLogLines) {
  TMainForm frame;
  // The capture is created before the steps run, so it records every log line written during
  // start.
  test::LogCapture log;
  const QStringList steps = RunSteps(frame);
  // The gauge reads step × 10. Steps 0 and 1 share a status text, as do 5 and 6, and 8 through 10.
  EXPECT_EQ(steps.join(u'\n'), (QStringList{
                       "0 Definindo User-Agent... 0",
                       "1 Definindo User-Agent... 10",
                       "2 Verificando/criando pastas do sistema... 20",
                       "3 Criando janela: Conector 30",
                       "4 Criando janela: Salas 40",
                       "5 Criando janela: Log 50",
                       "6 Criando janela: Log 60",
                       "7 Carregando lista de salas... 70",
                       "8 Carregando listas de frases... 80",
                       "9 Carregando listas de frases... 90",
                       "10 Carregando listas de frases... 100",
                   }.join(u'\n')));
  EXPECT_TRUE(frame.isVisible());
  ASSERT_TRUE(frame.Log());
  // Once every window is created, the connector is the active sub window.
  EXPECT_EQ(frame.Workspace()->activeSubWindow(), frame.ConnectorWindow());
  EXPECT_EQ(frame.Lists().Tags(), QStringList{"[x]"});
  // Each phrase list missing from the program folder gives one error line, in this order.
  EXPECT_EQ(log.lines.join(u'\n'), (QStringList{"Erro|Não foi possível carregar o arquivo cantadas.txt",
                                    "Erro|Não foi possível carregar o arquivo machista.txt",
                                    "Erro|Não foi possível carregar o arquivo onario.txt"}.join(u'\n')));
  // The log window: its creation line, the data-file lines when shown, then the step lines.
  const QStringList view = frame.Log()->View()->toPlainText().split(u'\n');
  // At least ten lines are required before any index is read.
  ASSERT_GE(view.size(), 10);
  EXPECT_EQ(view[0], QStringLiteral("Zumbio 1.12 ®¹"));
  // The second line is a bare hh:mm:ss time stamp.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(view[1]).hasMatch()) << view[1].toStdString();
  // Neither room menu file exists in the program folder, so both report an error; view[4] is not
  // checked.
  EXPECT_EQ(view[2], "Arquivo uol.zmb: Erro");
  EXPECT_EQ(view[3], "Arquivo bol.zmb: Erro");
  // The log window repeats the captured error in lower case, behind a bracketed tag.
  EXPECT_EQ(view[5], QStringLiteral("[erro] não foi possível carregar o arquivo cantadas.txt"));
}

TEST_F(SplashTest, TheLogIsANarrowChildOrDockedInTheConnectorAsSet) {
  {
    // The config lives in its own scope, so it is closed before the frame reads the stored height.
    TXMLConfig cfg;
    cfg.Write(Keys::Log::Altura, 300);
  }
  {
    TMainForm frame;
    RunSteps(frame);
    QMdiSubWindow* log = frame.LogWindow();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->minimumWidth(), 200);
    EXPECT_EQ(log->maximumWidth(), 200);
    EXPECT_EQ(log->minimumHeight(), 96);
    // The log sits at the top, just right of the connector window, 200 wide and at the stored
    // height of 300.
    EXPECT_EQ(log->geometry(), QRect(frame.ConnectorWindow()->width(), 0, 200, 300));
    EXPECT_TRUE(frame.Actions().log->isVisible());
    EXPECT_FALSE(frame.Connector()->LogPanel()->isVisible());
    // The new height is stored by the time the frame is gone, as the read of 250 below shows.
    log->resize(200, 250);
  }
  EXPECT_EQ(TXMLConfig().Read(Keys::Log::Altura), 250);  // kept when the frame went

  {
    TXMLConfig cfg;
    // With this key the log is docked inside the connector instead of having its own sub window.
    cfg.Write(Keys::Geral::LogConector, true);
  }
  TMainForm frame;
  RunSteps(frame);
  EXPECT_FALSE(frame.LogWindow());
  EXPECT_TRUE(frame.Connector()->isAncestorOf(frame.Log()));
  EXPECT_FALSE(frame.Log()->ControlBar()->isVisible());
  EXPECT_FALSE(frame.Actions().log->isVisible());
  EXPECT_FALSE(frame.Actions().logSeparator->isVisible());
  // In docked mode the connector window grows to at least 540 high and keeps 540 as its minimum.
  EXPECT_GE(frame.ConnectorWindow()->height(), 540);
  EXPECT_EQ(frame.ConnectorWindow()->minimumHeight(), 540);
}

TEST(Splash, TheBrowserCheckOnlyRefusesVersionSix) {
  // Checks the running browser itself, which must be past 6.
  EXPECT_GT(TfSplash::BrowserMajorVersion(), 6);
  EXPECT_TRUE(TfSplash::BrowserTooOld(6));
  // Only 6 is refused: -1, 5, 7, 11 and 108 all pass.
  for (int v : {-1, 5, 7, 11, 108}) EXPECT_FALSE(TfSplash::BrowserTooOld(v)) << v;
}

}  // namespace
}  // namespace zumbio
