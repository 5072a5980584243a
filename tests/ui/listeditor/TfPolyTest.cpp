// The list editor: adding, deleting and clearing in each mode, its fixed
// window, and the main frame's list commands that open it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "listeditor/ListEditors.h"
#include "listeditor/TfPoly.h"

namespace zumbio {
namespace {

// Fills the field and presses Adicionar, as a user would, so the button's own checks decide what
// happens.
void TypeAndAdd(TfPoly& d, const QString& text) {
  d.feWord->setText(text);
  d.btadd->click();
}

TEST(TfPolyTest, AddsThreeCharactersOrMoreOnceAndKeepsADuplicateInTheField) {
  TfPoly d;
  d.SetTexts("Gerenciar Lista de Amigos", "Lista de amigos", "Adicionar amigo");
  // Two characters are refused, and the field keeps its text.
  TypeAndAdd(d, "ab");
  EXPECT_EQ(d.lbWords->count(), 0);
  EXPECT_EQ(d.feWord->text(), "ab");
  TypeAndAdd(d, "abc");
  EXPECT_EQ(d.feWord->text(), "");
  // A second "abc" is a duplicate: the list stays at one item and the text stays in the field.
  TypeAndAdd(d, "abc");
  EXPECT_EQ(d.Lines(), QStringList{"abc"});
  EXPECT_EQ(d.feWord->text(), "abc");
  EXPECT_FALSE(d.FavouritesMode());
  EXPECT_EQ(d.windowTitle(), "Gerenciar Lista de Amigos");
  EXPECT_EQ(d.lDefinicao->text(), "Lista de amigos");
  EXPECT_EQ(d.lAdicionar->text(), "Adicionar amigo");
  for (const auto& [button, caption] : {std::pair{d.btadd, "Adicionar"}, std::pair{d.btdel, "Deletar"},
                                        std::pair{d.btclear, "Limpar"}, std::pair{d.btOk, "OK"},
                                        std::pair{d.btCancel, "Cancelar"}})
    EXPECT_EQ(button->text(), caption);
}

TEST(TfPolyTest, FavouritesTakeServerNameAndNodeOrNothing) {
  TfPoly d;
  d.SetTexts("Gerenciar Favoritos", "Lista de favoritos", "Servidor");
  // Switches to favourites mode with server BOL, room "a:b^c" and node "1234".
  d.ShowFavouriteFields("BOL", "a:b^c", "1234");
  EXPECT_TRUE(d.FavouritesMode());
  EXPECT_EQ(d.cbbServer->currentText(), "BOL");
  EXPECT_EQ(d.lNomeSala->text(), "Nome da Sala");
  EXPECT_EQ(d.lNode->text(), "NodeID");
  d.btadd->click();
  // The room name is stored with ':' and '^' turned into '_' and joined as server:name:node,
  // giving "BOL:a_b_c:1234".
  EXPECT_EQ(d.Lines(), QStringList{"BOL:a_b_c:1234"});
  EXPECT_EQ(d.feWord->text(), "");
  EXPECT_EQ(d.feNodeID->text(), "");
  // Both nodes are refused without emptying the fields or adding a row.
  for (const char* node : {"12", "12a"}) {
    SCOPED_TRACE(node);
    d.feWord->setText("Outra sala");
    d.feNodeID->setText(node);
    d.btadd->click();
    EXPECT_EQ(d.lbWords->count(), 1);
    EXPECT_EQ(d.feWord->text(), "Outra sala");  // nothing done: the fields stay
  }
  // A duplicate empties both fields and adds nothing.
  d.cbbServer->setCurrentText("BOL");
  // "A_B_C" counts as the stored "a_b_c", so the duplicate check ignores case.
  d.feWord->setText("A_B_C");
  d.feNodeID->setText("1234");
  d.btadd->click();
  EXPECT_EQ(d.lbWords->count(), 1);
  EXPECT_EQ(d.feWord->text(), "");
}

TEST(TfPolyTest, ClearingAsksAndNoKeepsTheList) {
  TfPoly d;
  d.SetLines({"um", "dois"});
  d.feWord->setText("tres");
  QStringList asked;
  bool answer = false;
  // Stands in for the question box: `asked` records each question and `answer` lets the test say
  // no first and then yes.
  d.ConfirmClear = [&](const QString& q) {
    asked << q;
    return answer;
  };
  d.btclear->click();
  EXPECT_EQ(d.Lines(), (QStringList{"um", "dois"}));
  EXPECT_EQ(asked, QStringList{"Tem certeza que deseja deletar todos os itens?"});
  answer = true;
  d.btclear->click();
  // Saying yes empties both the list and the field.
  EXPECT_TRUE(d.Lines().isEmpty());
  EXPECT_EQ(d.feWord->text(), "");
}

TEST(TfPolyTest, OkAddsWhatTheFieldHoldsBeforeClosing) {
  TfPoly d;
  d.SetLines({"spam1"});
  d.feWord->setText("novo spam");
  // The field's text is added before the dialog is accepted, so "novo spam" ends up after "spam1".
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Lines(), (QStringList{"spam1", "novo spam"}));
  TfPoly cancelled;
  cancelled.btCancel->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST(TfPolyTest, OnlyRoomModeAsksTheRoomToReceiveNicksAgain) {
  QStringList requests;
  // Builds an editor with the given texts, no add area and two nicks; every ReceiveAgain call
  // appends its nick to `requests`.
  auto editor = [&](const QString& caption, const QString& label) {
    auto d = std::make_unique<TfPoly>();
    d->SetTexts(caption, label);
    d->HideAddArea();
    d->SetLines({"Chato", "Zé Mala"});
    d->ReceiveAgain = [&](const QString& nick) { requests << nick; };
    d->ConfirmClear = [](const QString&) { return true; };
    return d;
  };
  // Texts that are not exactly the room's: no requests.
  for (const auto& [caption, label] : {std::pair{"Gerenciar Lista Negra", "Lista de nicks permanentemente ignorados"},
                                      std::pair{"Lista de ignorados na sala atual ", "Lista de nicks ignorados "}}) {
    // These texts are close to the room's but not equal to it, so neither room mode is on and
    // deleting or clearing asks for nothing.
    auto d = editor(caption, label);
    EXPECT_FALSE(d->RoomModeForDeleting());
    EXPECT_FALSE(d->RoomModeForClearing());
    d->lbWords->setCurrentRow(0);
    d->btdel->click();
    EXPECT_EQ(d->Lines(), QStringList{"Zé Mala"});
    d->btclear->click();
  }
  EXPECT_TRUE(requests.isEmpty());

  // Only the exact room caption and label turn both room modes on.
  auto room = editor(TfPoly::kRoomCaption, TfPoly::kRoomListLabel);
  // With no row selected, Deletar neither removes anything nor asks for anything.
  room->btdel->click();  // no selection: nothing
  EXPECT_EQ(room->lbWords->count(), 2);
  room->lbWords->setCurrentRow(1);
  room->btdel->click();
  EXPECT_EQ(requests, QStringList{"Zé Mala"});
  // Clearing asks for each remaining nick; after "Zé Mala" was deleted only "Chato" is left,
  // giving {"Zé Mala", "Chato"}.
  room->btclear->click();
  EXPECT_EQ(requests, (QStringList{"Zé Mala", "Chato"}));
  EXPECT_TRUE(room->Lines().isEmpty());
}

TEST(TfPolyTest, TheWindowHasAFixedSizeAndTheFieldHasTheFocus) {
  TfPoly d;
  d.SetTexts("Gerenciar Anti-Spam", "Lista de spam", "Adicionar palavra/frase");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_EQ(d.size(), d.minimumSize());
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.focusWidget() == d.feWord; }));

  TfPoly history;
  // With the add area hidden and true passed, the list takes kTallListHeight and the word field is
  // hidden.
  history.HideAddArea(true);
  history.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
  EXPECT_EQ(history.lbWords->height(), TfPoly::kTallListHeight);
  EXPECT_FALSE(history.feWord->isVisible());
  // The delete button's top lies above the list's bottom edge.
  EXPECT_LT(history.btdel->y(), history.lbWords->y() + history.lbWords->height());
}

class ListCommandsTest : public ::testing::Test {
 protected:
  test::ScopedHome home;
};

TEST_F(ListCommandsTest, FrameEntriesEditTheProgramListsAndKeepFriendsOffTheBlackList) {
  TMainForm frame;
  const MainActions& a = frame.Actions();
  for (QAction* entry : {a.antiSpam, a.friends, a.black}) EXPECT_TRUE(entry->isEnabled());
  // The black list starts with "Ana", so adding friend "ana" below removes her from it, ignoring
  // case.
  frame.Lists().SetBlack({"Ana", "Bia"});
  frame.Lists().SetSpamWords({"zap"});

  const struct {
    QAction* entry;
    const char *caption, *listLabel, *addLabel;
  } cases[] = {
      {a.antiSpam, "Gerenciar Anti-Spam", "Lista de spam", "Adicionar palavra/frase"},
      {a.friends, "Gerenciar Lista de Amigos", "Lista de amigos", "Adicionar amigo"},
      {a.black, "Gerenciar Lista Negra", "Lista de nicks permanentemente ignorados", "Adicionar nick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    QStringList seen;
    // Armed before the trigger, because the dialog is modal and the trigger does not return until
    // it closes.
    const auto ran = test::WhenModal<TfPoly>([&](TfPoly& d) {
      seen << d.windowTitle() << d.lDefinicao->text() << d.lAdicionar->text() << d.Lines().join(',');
      // The black list gets "Carla"; the spam and friends lists get "ana".
      d.feWord->setText(c.entry == a.black ? "Carla" : "ana");
      d.btOk->click();
    });
    c.entry->trigger();
    ASSERT_TRUE(*ran);
    // Only the three texts are compared; the list's contents, the fourth value recorded, are not
    // checked.
    EXPECT_EQ(seen.mid(0, 3), (QStringList{c.caption, c.listLabel, c.addLabel}));
  }
  EXPECT_EQ(frame.Lists().SpamWords(), (QStringList{"zap", "ana"}));
  EXPECT_EQ(frame.Lists().Friends(), QStringList{"ana"});
  EXPECT_EQ(frame.Lists().Black(), (QStringList{"Bia", "Carla"}));  // Ana became a friend

  // Cancel leaves the list as it was.
  const auto ran = test::WhenModal<TfPoly>([](TfPoly& d) {
    d.feWord->setText("Davi");
    d.btCancel->click();
  });
  // Cancel discards "Davi", so the friends list keeps only "ana".
  a.friends->trigger();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(frame.Lists().Friends(), QStringList{"ana"});
}

TEST(TfPolyTest, ComboListsAreReplacedOnOkAndTheTypedTextStays) {
  QComboBox nicks;
  nicks.setEditable(true);
  nicks.addItems({"Zeca", "Zeca2"});
  nicks.setEditText("digitando");
  const auto ran = test::WhenModal<TfPoly>([](TfPoly& d) {
    EXPECT_EQ(d.windowTitle(), "Zumbio - Gerenciar Nicks");
    d.lbWords->setCurrentRow(0);
    d.btdel->click();
    d.feWord->setText("Zeca3");
    d.btOk->click();
  });
  // The combo's items open in the editor: row 0 "Zeca" is deleted and "Zeca3" added, and on Ok the
  // combo's items are replaced by the result.
  EXPECT_TRUE(EditComboItems(&nicks, "Zumbio - Gerenciar Nicks", "Lista de nicks", "Adicionar nick", nullptr));
  ASSERT_TRUE(*ran);
  ASSERT_EQ(nicks.count(), 2);
  EXPECT_EQ(nicks.itemText(0), "Zeca2");
  EXPECT_EQ(nicks.itemText(1), "Zeca3");
  // Replacing the items leaves the edit text the user was typing.
  EXPECT_EQ(nicks.currentText(), "digitando");
}

}  // namespace
}  // namespace zumbio
