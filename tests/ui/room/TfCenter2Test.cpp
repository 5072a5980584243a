/*
 * Drives a real chat room window inside a main frame through Qt events and checks several things:
 * how the room is built, how the side panels toggle, the composer's keys and pickers, when
 * settings are read, and the leave confirmation. A last test checks the quote dialog's text
 * helpers. Each test gets a fresh scoped home folder and main form from the fixture. Rooms come
 * from NewRoom, which registers them with the frame, so frame child counts and the room's
 * subwindow parent exist. Tests that check visibility or click at positions show the frame first.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include "base/TXMLConfig.h"
#include "body/BodyView.h"
#include "common/Keyboard.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "room/ComposerPanel.h"
#include "room/IconPicker.h"
#include "room/TfCenter2.h"
#include "room/TfQuote.h"
#include "ui/room/RoomTestSupport.h"

namespace zumbio {
namespace {

class TfCenter2Test : public ::testing::Test {
 protected:
  // Builds a room of the given server kind on the frame and registers it with AddChild. The tests
  // never delete the returned pointer themselves.
  TfCenter2* NewRoom(ServerKind kind = ServerKind::Uol) {
    auto* room = new TfCenter2(frame, kind);
    frame.AddChild(room);
    return room;
  }
  // Declared before the frame, so the scoped home exists while the frame is built and is destroyed
  // only after it, by the reverse order of member destruction.
  test::ScopedHome home;
  TMainForm frame;
};

TEST_F(TfCenter2Test, CreationGivesTheDesignedWindow) {
  frame.show();
  TfCenter2* room = NewRoom();
  EXPECT_EQ(room->windowTitle(), "Carregando...");
  EXPECT_EQ(room->minimumSize(), QSize(600, 404));
  EXPECT_EQ(frame.CountChildren(ChildKind::Room), 1);
  ComposerPanel* c = room->pControle;
  EXPECT_EQ(c->cbAction->currentText(), "fala para");
  EXPECT_EQ(c->cbAction->count(), 17);
  EXPECT_EQ(c->flbSons->currentItem()->text(), "Sem som");
  EXPECT_EQ(c->flbSons->count(), 17);
  EXPECT_EQ(c->pcWhoto->count(), 1);
  EXPECT_EQ(c->pcWhoto->tabText(0), "Todos");
  EXPECT_EQ(c->pImg->Areas(), 35);
  EXPECT_EQ(c->pImgBOL->Areas(), 24);
  // Each default icon index is the last area of its picker, counted from zero: 34 of 35 areas and
  // 23 of 24. ResetIconAndSound returns to the same value later.
  EXPECT_EQ(c->IconIndexUol, 34);
  EXPECT_EQ(c->IconIndexBol, 23);
  EXPECT_EQ(c->TextColorIndex, 1);
  EXPECT_EQ(c->BackColorIndex, 0);
  EXPECT_FALSE(c->midiButtons->isVisibleTo(room));  // no media player
  EXPECT_EQ(room->BodyEntryCount(), 0);
  // The head is in the body.
  ASSERT_TRUE(QTest::qWaitFor([&] { return room->wbBody->Idle(); }, test::kWaitMs));
  EXPECT_TRUE(test::BodyHtml(*room->wbBody).startsWith("<body"));
}

TEST_F(TfCenter2Test, EmoticonMenuHasEighteenToAColumnAndAppendsItsCode) {
  TfCenter2* room = NewRoom();
  auto* action = qobject_cast<QWidgetAction*>(room->EmoticonMenu()->actions().value(0));
  ASSERT_NE(action, nullptr);
  auto* grid = qobject_cast<QGridLayout*>(action->defaultWidget()->layout());
  ASSERT_NE(grid, nullptr);
  // 108 buttons laid out 18 to a column make six columns, and a cell's code is column times 18
  // plus row.
  EXPECT_EQ(grid->count(), 108);
  const auto cell = [&](int row, int column) {
    return qobject_cast<QToolButton*>(grid->itemAtPosition(row, column)->widget())->text();
  };
  EXPECT_EQ(cell(0, 0), "[00]");
  EXPECT_EQ(cell(17, 0), "[17]");
  EXPECT_EQ(cell(0, 1), "[18]");
  // Cell (9, 5) is 5 * 18 + 9 = 99, and cell (17, 5) is 5 * 18 + 17 = 107, the last one.
  EXPECT_EQ(cell(9, 5), "[99]");
  EXPECT_EQ(cell(17, 5), "[107]");
  room->pControle->SetText("oi ");
  // The click appends the code after the existing text, trailing space included, without inserting
  // a space of its own.
  qobject_cast<QToolButton*>(grid->itemAtPosition(1, 5)->widget())->click();  // [91]
  EXPECT_EQ(room->pControle->Text(), "oi [91]");
  // The cursor ends after the appended code: "oi [91]" has 7 characters.
  EXPECT_EQ(room->pControle->eASays->lineEdit()->cursorPosition(), 7);
}

TEST_F(TfCenter2Test, F9HidesAllSideAreasOrShowsThemAgain) {
  frame.show();
  TfCenter2* room = NewRoom();
  auto shown = [&] {
    // Each visibility becomes one digit, with 1 meaning shown, in the order shortcuts, users,
    // composer. So "101" means only the user list is hidden.
    return QString("%1%2%3").arg(room->pAtalhos->isVisibleTo(room)).arg(room->pUsers->isVisibleTo(room))
        .arg(room->pControle->isVisibleTo(room));
  };
  ASSERT_EQ(shown(), "111");
  room->TogglePanels();
  EXPECT_EQ(shown(), "000");
  // With every side area hidden, the show-list button stays visible and the list check button is
  // cleared.
  EXPECT_TRUE(room->fbShowList->isVisibleTo(room));
  EXPECT_FALSE(room->fsbListaICQ->isChecked());
  room->TogglePanels();
  EXPECT_EQ(shown(), "111");
  // Only some hidden: the first F9 hides the rest. The key works from the
  // composer and from the body alike.
  room->fbHideList->click();
  EXPECT_EQ(shown(), "101");
  // Clicking first gives the widget focus, so the F9 press reaches that widget and not another.
  ASSERT_TRUE(test::ClickInto(room->pControle->eASays));
  ASSERT_TRUE(test::Press(room->pControle->eASays, Qt::Key_F9));
  EXPECT_EQ(shown(), "000");
  ASSERT_TRUE(test::ClickInto(room->wbBody));
  ASSERT_TRUE(test::Press(room->wbBody, Qt::Key_F9));
  EXPECT_EQ(shown(), "111");
}

TEST_F(TfCenter2Test, SettingsAreReadOnceAtCreation) {
  {
    // Each TXMLConfig lives in its own block, so its writes are in place when it is destroyed,
    // before the next room reads them.
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::LLN, false);
    cfg.Write(Keys::HTML::RolagemAutomatica, false);
  }
  TfCenter2* first = NewRoom();
  {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::LLN, true);
    cfg.Write(Keys::HTML::RolagemAutomatica, true);
  }
  // The first room still shows the values it read when it was built, even though the settings now
  // say true.
  EXPECT_FALSE(first->pUsers->isVisibleTo(first));
  EXPECT_FALSE(first->fsbListaICQ->isChecked());
  EXPECT_FALSE(first->fsbRolagem->isChecked());
  EXPECT_FALSE(first->Settings().nickListVisible);
  // A room built after the change reads the new values. The first room stays as it was.
  TfCenter2* second = NewRoom(ServerKind::Bol);
  EXPECT_TRUE(second->pUsers->isVisibleTo(second));
  EXPECT_TRUE(second->fsbRolagem->isChecked());
  EXPECT_FALSE(first->pUsers->isVisibleTo(first));
}

TEST_F(TfCenter2Test, ComposerKeysPickersAndPalette) {
  frame.resize(1000, 700);
  frame.show();
  TfCenter2* room = NewRoom();
  room->parentWidget()->showMaximized();  // the composer wide enough to click into beside the sound list
  ComposerPanel* c = room->pControle;
  QComboBox* box = c->eASays;
  QLineEdit* edit = box->lineEdit();
  ASSERT_TRUE(test::ClickInto(box));
  // lTyped counts the characters typed: "ola mundo" gives 9.
  ASSERT_TRUE(test::Type(box, "ola mundo"));
  EXPECT_EQ(c->Text(), "ola mundo");
  EXPECT_EQ(c->lTyped->text(), "9");
  // setSelection(4, 5) selects "mundo", so Ctrl+B wraps exactly that word. setSelection(0, 3) then
  // selects "ola" for Ctrl+U.
  edit->setSelection(4, 5);
  ASSERT_TRUE(test::Press(box, Qt::Key_B, Qt::ControlModifier));
  EXPECT_EQ(c->Text(), "ola [b]mundo[/b]");
  edit->setSelection(0, 3);
  ASSERT_TRUE(test::Press(box, Qt::Key_U, Qt::ControlModifier));
  EXPECT_EQ(c->Text(), "[u]ola[/u] [b]mundo[/b]");
  ASSERT_TRUE(test::Press(box, Qt::Key_I, Qt::ControlModifier));  // nothing selected: no letter typed either
  EXPECT_EQ(c->Text(), "[u]ola[/u] [b]mundo[/b]");
  // Return sends the text. The composer is cleared and the sent line becomes item 0 of the combo
  // box history.
  ASSERT_TRUE(test::Press(box, Qt::Key_Return));
  EXPECT_EQ(c->Text(), "");
  EXPECT_EQ(box->itemText(0), "[u]ola[/u] [b]mundo[/b]");
  // The history comes back with the arrow key.
  ASSERT_TRUE(test::Press(box, Qt::Key_Down));
  EXPECT_EQ(c->Text(), "[u]ola[/u] [b]mundo[/b]");
  ASSERT_TRUE(test::Press(box, Qt::Key_Return));
  EXPECT_EQ(c->Text(), "");

  // The icon picker of the kind, and a square with each button.
  c->tbImagem->click();
  ASSERT_TRUE(c->pImg->isVisible());
  // Clicking the centre of area 15 picks that icon and closes the picker.
  QTest::mouseClick(c->pImg, Qt::LeftButton, {}, c->pImg->AreaRect(15).center());
  EXPECT_FALSE(c->pImg->isVisible());
  EXPECT_EQ(c->IconIndexUol, 15);
  QTest::mouseClick(c->palette[6], Qt::LeftButton);   // shp7: red
  QTest::mouseClick(c->palette[11], Qt::RightButton); // shp12: aqua
  // The stored index need not be the square's position: left-clicking square 6 sets text colour 4,
  // while right-clicking square 11 sets background colour 11.
  EXPECT_EQ(c->TextColorIndex, 4);
  EXPECT_EQ(c->BackColorIndex, 11);
  c->tbSom->click();
  ASSERT_TRUE(c->flbSons->isVisible());
  // The item is clicked by its rectangle in the viewport, as a user would. The tooltip then
  // carries the sound's name.
  QTest::mouseClick(c->flbSons->viewport(), Qt::LeftButton, {},
                    c->flbSons->visualItemRect(c->flbSons->item(14)).center());
  EXPECT_EQ(c->SoundIndex(), 14);
  EXPECT_EQ(c->tbSom->toolTip(), "Som: Vuvuzela");
  // The reset puts back the defaults seen at creation: icon 34, sound 0, and the tooltip without a
  // name.
  c->ResetIconAndSound();
  EXPECT_EQ(c->IconIndexUol, 34);
  EXPECT_EQ(c->SoundIndex(), 0);
  EXPECT_EQ(c->tbSom->toolTip(), "Som");
  // Going back into the composer puts the pickers away.
  c->tbSom->click();
  ASSERT_TRUE(c->flbSons->isVisible());
  ASSERT_TRUE(test::ClickInto(box));
  EXPECT_FALSE(c->flbSons->isVisible());
  c->tbImagem->click();
  ASSERT_TRUE(c->pImg->isVisible());
  ASSERT_TRUE(test::ClickInto(room->wbBody));  // the focus leaves the composer
  ASSERT_TRUE(test::ClickInto(box));
  EXPECT_FALSE(c->pImg->isVisible());
  // The selective reserved locks swap on click.
  EXPECT_FALSE(c->SelectiveReserved());
  // One click on the unlocked image turns selective reserved on and hides that image.
  QTest::mouseClick(c->imgUnlocked, Qt::LeftButton);
  EXPECT_TRUE(c->SelectiveReserved());
  EXPECT_FALSE(c->imgUnlocked->isVisibleTo(c));
}

TEST_F(TfCenter2Test, LeavingAsksFirst) {
  TfCenter2* room = NewRoom();
  // QPointer becomes null once the subwindow is deleted, so the test can see whether the room
  // really closed.
  QPointer<QMdiSubWindow> window = qobject_cast<QMdiSubWindow*>(room->parentWidget());
  room->Session().ServiceNick = "Zeca";
  QString asked;
  // Replacing ConfirmLeave keeps the question off the screen and records its text. Returning false
  // means the user declined.
  room->ConfirmLeave = [&](const QString& text) {
    asked = text;
    return false;
  };
  room->pControle->fbSair->click();
  EXPECT_EQ(asked, "Tem certeza que deseja sair, Zeca?");
  // Gives any deferred close a moment to run, so the window still existing afterwards shows the
  // refusal held.
  QTest::qWait(50);
  EXPECT_FALSE(window.isNull());
  room->ConfirmLeave = [](const QString&) { return true; };
  room->pControle->fbSair->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::kWaitMs));
  EXPECT_EQ(frame.CountChildren(ChildKind::Room), 0);
}

TEST(TfQuoteTest, ComposerTextOfAQuote) {
  // PrepareQuoted turns the entities into characters and drops the curly quotes around the quoted
  // line.
  EXPECT_EQ(TfQuote::PrepareQuoted("&#8220;(12:00) Ana: oi&#8221; &#8592; bom"), "(12:00) Ana: oi ← bom");
  // A comment that is only blanks yields the bare quoted line. Otherwise the line is wrapped in
  // quote entities and followed by an arrow and the comment.
  EXPECT_EQ(TfQuote::ComposerText("(12:00) Ana: oi", "  "), "(12:00) Ana: oi");
  EXPECT_EQ(TfQuote::ComposerText("(12:00) Ana: oi", "concordo"), "&#8220;(12:00) Ana: oi&#8221; ← concordo");
  TfQuote dialog("x");
  EXPECT_EQ(dialog.windowTitle(), "Comentar");
  EXPECT_EQ(dialog.lCount->text(), "0/200");
  dialog.eComment->setText(QString(250, QChar('a')));
  // Text beyond 200 characters is cut to 200, and the counter shows the length against that limit.
  EXPECT_EQ(dialog.Comment().size(), 200);
  EXPECT_EQ(dialog.lCount->text(), "200/200");
}

}  // namespace
}  // namespace zumbio
