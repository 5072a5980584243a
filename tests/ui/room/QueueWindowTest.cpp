// The room's MIDI queue panel without a service: adding from the nick menus
// and the refusals, the announcements as they would be posted (reserved as
// the box, to the current tab, the 3-second lock, "just pasted"), editing,
// the separators' drop-down, where the panel shows, and the queue file a
// closing window leaves. The announcement reaching the service is in the
// end-to-end tests.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/SettingsKeys.h"
#include "base/TXMLConfig.h"
#include "common/Keyboard.h"
#include "common/LogAndFiles.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "room/ComposerPanel.h"
#include "room/NickMenu.h"
#include "room/QueuePanel.h"
#include "room/RoomFiles.h"
#include "room/UserListView.h"
#include "room/TfCenter2.h"
#include "ui/room/RoomTestSupport.h"

namespace zumbio {
namespace {

const QString kHeading = QStringLiteral("&#9835; [ Zumbio - Midis ]");

QString Participants(const QStringList& nicks) {
  return QStringLiteral("<script type=\"text/javascript\">Load_Combo(\"re\", \"%1\", 1);StatusList(1, \"\");</script>")
      .arg(nicks.join(u'>'));
}

// The message text of a posted form body, decoded.
QString SentText(const QString& body) {
  const qsizetype from = body.indexOf(QStringLiteral("&me=")) + 4;
  const QString field = body.mid(from, body.indexOf(QStringLiteral("&pk="), from) - from);
  return QString::fromLatin1(QByteArray::fromPercentEncoding(field.toLatin1().replace('+', ' ')));
}

// As the window system gives a double click: the first click, then the second.
void DoubleClick(QListWidget* list, int row) {
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

class QueueWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::EnsureAll();
    frame.resize(1100, 800);
    frame.show();
  }
  TfCenter2* NewRoom(const QString& nodeId = QStringLiteral("554710")) {
    auto* room = new TfCenter2(frame, ServerKind::Uol);
    QMdiSubWindow* window = frame.AddChild(room);
    window->resize(900, 600);
    frame.Workspace()->setActiveSubWindow(window);
    room->Session().ServiceNick = "Eu";
    room->Session().NodeID = nodeId;
    room->Session().Post = [this](const RoomSendRequest& r) { sent << r.body; };
    room->RefreshUserList(Participants({"Eu", "Ana", "Bia", "Cid"}));
    return room;
  }
  // The body's nick menu, as a click on the nick in a message opens it.
  static void AddFromBody(TfCenter2* room, const QString& nick) {
    room->ShowBodyNickMenu(nick, QPoint(10, 10));
    NickMenu* menu = room->BodyNickMenu();
    menu->close();
    menu->Item(NickMenu::Command::MidiQueue)->trigger();
  }
  // The text of the box the action shows, as "caption|text"; the box is
  // answered with OK.
  static QString BoxOf(const std::function<void()>& action) {
    QString seen;
    auto ran = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
      seen = box.windowTitle() + u'|' + box.text();
      box.button(QMessageBox::Ok)->click();
    });
    action();
    (void)QTest::qWaitFor([&] { return *ran; }, test::kWaitMs);
    return seen;
  }
  static void CloseRoom(TfCenter2* room) {
    QPointer<QWidget> window = room->parentWidget();
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::kWaitMs));
  }
  static void SetSaveQueue(bool on) {
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::SalvarFila, on);
  }

  test::ScopedHome home;
  TMainForm frame;
  QStringList sent;  // the form bodies the room posted
};

TEST_F(QueueWindowTest, NicksComeFromBothMenusAndTheRefusalsSayWhy) {
  TfCenter2* room = NewRoom();
  QueuePanel* panel = room->fpFila;
  EXPECT_FALSE(panel->isVisible());
  AddFromBody(room, "Ana");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(Lines(panel->lstFila), QStringList{"Ana"});
  EXPECT_EQ(panel->lProximo->text(), "Ana");

  // The list's menu opens on an entry once the list has the focus.
  auto fromList = [room](const QString& nick) {
    return [room, nick] {
      QTreeWidget* list = room->lvUsers;
      list->setFocus();
      ASSERT_TRUE(test::WaitForFocus(list));
      emit list->customContextMenuRequested(list->visualItemRect(room->UserView().Item(nick)).center());
      ASSERT_TRUE(QTest::qWaitFor([&] { return room->ListMenu()->isVisible(); }, test::kWaitMs));
      room->ListMenu()->close();
      room->ListMenu()->Item(NickMenu::Command::MidiQueue)->trigger();
    };
  };
  const QString tooShort = "Zumbio|\u00c9 necess\u00e1rio haver ao menos 2 pessoas\rna fila para enviar a lista.";
  const struct {
    const char* what;
    std::function<void()> action;
    QString box;
  } cases[] = {
      {"everybody", fromList("Todos"), "Zumbio|\"Todos\" n\u00e3o envia midis na sala ;-)"},
      {"twice", fromList("Ana"), "Zumbio|Essa pessoa j\u00e1 est\u00e1 adicionada \u00e0 fila de midis"},
      {"nothing selected", [panel] { panel->fbRemover->click(); }, "Zumbio|Selecione um nick para deletar"},
      {"one line, Enviar", [panel] { panel->fbEnviar->click(); }, tooShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BoxOf(c.action), c.box);
    EXPECT_EQ(Lines(panel->lstFila), QStringList{"Ana"});
  }
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(panel->fbEnviar->isEnabled());  // a refused send does not lock

  fromList("Bia")();
  EXPECT_EQ(Lines(panel->lstFila), (QStringList{"Ana", "Bia"}));
  EXPECT_EQ(panel->lProximo->text(), "Ana");
}

// "Enviar" goes to the current tab, reserved as the box, and locks itself
// for three seconds ("/lst" too); "just pasted" moves the line to the end and
// goes at once, never reserved.
TEST_F(QueueWindowTest, AnnouncementsTheLockAndJustPasted) {
  TfCenter2* room = NewRoom();
  QueuePanel* panel = room->fpFila;
  for (const char* nick : {"Ana", "Bia", "Cid"}) AddFromBody(room, nick);
  panel->fcbSeparador->setCurrentText(">");

  QElapsedTimer clock;
  clock.start();
  panel->fbEnviar->click();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].startsWith("st=fala+para&so=NULL&ei=NULL&me=")) << sent[0].toStdString();
  EXPECT_TRUE(sent[0].endsWith("&pk=&re=+"));
  EXPECT_EQ(SentText(sent[0]), kHeading + " Cid > Bia  || Pr\u00f3ximo: Ana");
  EXPECT_FALSE(panel->fbEnviar->isEnabled());
  QTest::mouseClick(panel->fbEnviar, Qt::LeftButton);
  ASSERT_TRUE(test::ClickInto(room->pControle->eASays));
  ASSERT_TRUE(test::Type(room->pControle->eASays, "/lst"));
  ASSERT_TRUE(test::Press(room->pControle->eASays, Qt::Key_Return));
  EXPECT_EQ(sent.size(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->fbEnviar->isEnabled(); }, test::kWaitMs));
  EXPECT_GE(clock.elapsed(), QueuePanel::kSendLockMs - 100);

  // To a nick's tab with "Reservado" checked.
  room->SelectTarget("Bia");
  room->pControle->cbRSV->setChecked(true);
  panel->fbEnviar->click();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[1].startsWith("&ty=false&st=fala+para&")) << sent[1].toStdString();
  EXPECT_TRUE(sent[1].endsWith("&re=Bia"));

  // Double clicks while "Enviar" is locked: each goes, not reserved.
  const struct {
    int row;
    QStringList after;
    QString text;
  } pasted[] = {
      {0, {"Bia", "Cid", "Ana"}, " Ana > Cid  || Acabou de colar: Ana || Pr\u00f3ximo: Bia"},
      {0, {"Cid", "Ana", "Bia"}, " Bia > Ana  || Acabou de colar: Bia || Pr\u00f3ximo: Cid"},
  };
  for (const auto& p : pasted) {
    const qsizetype before = sent.size();
    QListWidget* list = panel->lstFila;
    DoubleClick(list, p.row);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(Lines(list), p.after);
    EXPECT_EQ(panel->lProximo->text(), p.after.first());
    EXPECT_FALSE(sent.last().startsWith("&ty=false&"));
    EXPECT_TRUE(sent.last().endsWith("&re=Bia"));
    EXPECT_EQ(SentText(sent.last()), kHeading + p.text);
  }
  EXPECT_FALSE(panel->fbEnviar->isEnabled());
}

TEST_F(QueueWindowTest, EditingTheQueue) {
  TfCenter2* room = NewRoom();
  QueuePanel* panel = room->fpFila;
  for (const char* nick : {"Ana", "Bia", "Cid"}) AddFromBody(room, nick);
  QListWidget* list = panel->lstFila;
  auto select = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  select(2);
  panel->fbSubir->click();
  EXPECT_EQ(Lines(list), (QStringList{"Ana", "Cid", "Bia"}));
  panel->fbSubir->click();
  panel->fbSubir->click();  // already first
  EXPECT_EQ(Lines(list), (QStringList{"Cid", "Ana", "Bia"}));
  EXPECT_EQ(panel->lProximo->text(), "Cid");
  panel->fbDescer->click();
  EXPECT_EQ(Lines(list), (QStringList{"Ana", "Cid", "Bia"}));
  EXPECT_EQ(panel->lProximo->text(), "Ana");

  // Dragging a line over another swaps the two.
  const QPoint from = list->visualItemRect(list->item(0)).center();
  const QPoint to = list->visualItemRect(list->item(2)).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(list->viewport(), to);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
  EXPECT_EQ(Lines(list), (QStringList{"Bia", "Cid", "Ana"}));
  EXPECT_EQ(panel->lProximo->text(), "Bia");

  select(1);
  panel->fbRemover->click();
  EXPECT_EQ(Lines(list), (QStringList{"Bia", "Ana"}));

  // "Limpar fila" asks first; Cancel keeps the queue.
  for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
    QString asked;
    auto ran = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
      asked = box.windowTitle() + u'|' + box.text() + u'|' + QString::number(int(box.icon()));
      box.button(answer)->click();
    });
    panel->fbLimpar->click();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(asked, "Zumbio - Fila de midis|Tem certeza que deseja apagar a fila de midis?|" +
                         QString::number(int(QMessageBox::Question)));
    EXPECT_EQ(Lines(list).isEmpty(), answer == QMessageBox::Ok);
  }
  EXPECT_EQ(panel->lProximo->text(), "");

  // Collapsed to the title bar and back.
  panel->fbRecolher->click();
  EXPECT_LT(panel->height(), 60);
  EXPECT_LT(panel->lTitulo->geometry().bottom(), panel->height());
  EXPECT_FALSE(list->isVisible());
  panel->fbRecolher->click();
  EXPECT_EQ(panel->height(), QueuePanel::kExpandedHeight);
  EXPECT_TRUE(list->isVisible());
  panel->fbFechar->click();
  EXPECT_FALSE(panel->isVisible());
}

// Where the panel shows the first time: F6 from the window's keys puts it
// beside the user list, F6 in the body, "Mais..." and the frame's entry 10
// pixels further left; later it stays where it is.
TEST_F(QueueWindowTest, TheFirstShowingPlacesThePanel) {
  const struct {
    const char* how;
    int shift;
  } cases[] = {{"F6 in the composer", 0}, {"F6 in the body", 10}, {"Mais...", 10}, {"frame", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TfCenter2* room = NewRoom();
    QueuePanel* panel = room->fpFila;
    const QString how = c.how;
    if (how == "F6 in the composer") {
      ASSERT_TRUE(test::ClickInto(room->pControle->eASays));
      ASSERT_TRUE(test::Press(room->pControle->eASays, Qt::Key_F6));
    } else if (how == "F6 in the body") {
      ASSERT_TRUE(test::ClickInto(room->wbBody));
      ASSERT_TRUE(test::Press(room->wbBody, Qt::Key_F6));
    } else if (how == "Mais...") {
      for (QAction* item : room->MoreMenu()->actions())
        if (item->text() == "Fila de Midis") item->trigger();
    } else {
      ASSERT_TRUE(frame.Actions().midiQueue->isVisible());
      frame.Actions().midiQueue->trigger();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, test::kWaitMs));
    EXPECT_EQ(panel->pos(), QPoint(room->width() - room->pUsers->width() - panel->width() - c.shift, 30));
    panel->move(40, 50);
    panel->fbFechar->click();
    room->ShowMidiQueue();
    EXPECT_EQ(panel->pos(), QPoint(40, 50));
    CloseRoom(room);
  }
  // No room in front: no entry.
  EXPECT_FALSE(frame.Actions().midiQueue->isVisible());
}

// A typed separator goes to the top of the drop-down once it was sent with
// (avatar codes aside), the drop-down keeps 15, and "Salvar separadores"
// keeps them for the next room.
TEST_F(QueueWindowTest, TheSeparatorDropDown) {
  TfCenter2* room = NewRoom();
  QueuePanel* panel = room->fpFila;
  QComboBox* box = panel->fcbSeparador;
  EXPECT_EQ(box->currentText(), "\u266B");
  EXPECT_EQ(box->count(), 10);
  for (const char* nick : {"Ana", "Bia"}) AddFromBody(room, nick);
  panel->tmrFila.setInterval(10);  // the lock itself is tested above
  auto sendWith = [&](const QString& separator) {
    ASSERT_TRUE(test::ClickInto(box));
    ASSERT_TRUE(test::Press(box, Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(test::Type(box, separator));
    panel->fbEnviar->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->fbEnviar->isEnabled(); }, test::kWaitMs));
  };
  sendWith("abcdefg");  // cut to five
  EXPECT_EQ(box->itemText(0), "abcde");
  EXPECT_EQ(SentText(sent.last()), kHeading + " Bia abcd || Pr\u00f3ximo: Ana");
  sendWith("[05]>");  // ">" is there already
  EXPECT_EQ(box->itemText(0), "abcde");
  EXPECT_EQ(box->count(), 11);
  for (const char* separator : {"1", "2", "3", "4", "5"}) sendWith(separator);
  EXPECT_EQ(box->count(), 15);
  EXPECT_EQ(box->itemText(0), "5");
  EXPECT_EQ(box->itemText(14), "\u00A9");  // the oldest went
  EXPECT_EQ(box->findText("\u2022"), -1);

  panel->fbSalvarSep->click();
  TfCenter2* next = NewRoom("554711");
  EXPECT_EQ(next->fpFila->fcbSeparador->currentText(), "5");
  QStringList items, nextItems;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  for (int i = 0; i < next->fpFila->fcbSeparador->count(); ++i) nextItems << next->fpFila->fcbSeparador->itemText(i);
  // The defaults that went come back at the end.
  EXPECT_EQ(nextItems, items + QStringList{"\u2022"});
}

// The queue file a closing window leaves: only when "SalvarFila" is on and
// the queue went to the room from this window.
TEST_F(QueueWindowTest, AClosingWindowSavesOnlyAQueueItSent) {
  const struct {
    const char* what;
    bool saveQueue, send;
    QByteArray file;  // empty: none
  } cases[] = {
      {"never sent", true, false, {}},
      {"sent", true, true, "Jos\xe9\r\nBia\r\n"},
      {"not wanted", false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetSaveQueue(c.saveQueue);
    QFile::remove(QueueFilePath("554710"));
    TfCenter2* room = NewRoom();
    room->RefreshUserList(Participants({"Eu", "Jos\u00e9", "Bia"}));
    for (const char* nick : {"Jos\u00e9", "Bia"}) AddFromBody(room, QString::fromUtf8(nick));
    if (c.send) room->fpFila->fbEnviar->click();
    CloseRoom(room);
    EXPECT_EQ(test::ReadBytes(QueueFilePath("554710")), c.file);
  }
}

}  // namespace
}  // namespace zumbio
