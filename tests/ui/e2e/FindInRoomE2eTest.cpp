// Ctrl+F in a room of the local chat service opens the find bar over the
// body; the web view's own search counts and walks the matches as a person
// types, presses Enter and Shift+Enter; Esc closes the bar and gives the
// focus back to the composer.
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <gtest/gtest.h>

#include "body/BodyFindBar.h"
#include "common/QStringPrinter.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kFindRoom = 554760;

class FindInRoomE2e : public test::ChatE2e {};

TEST_F(FindInRoomE2e, CtrlFCountsAndWalksTheMatches) {
  TfCenter2* room = Enter(ServerKind::Uol, kFindRoom, "procura");
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  for (const char* text : {"um abacaxi", "nada aqui", "dois abacaxis", "Abacaxi tres"})
    Service().Control("POST", "/inject?nodeid=" + Node(kFindRoom),
                      "nick=feirante&type=message&text=" + QUrl::toPercentEncoding(QString::fromUtf8(text)));
  ASSERT_TRUE(WaitForBody(*room, "Abacaxi tres").contains("Abacaxi tres"));

  QComboBox* composer = room->pControle->eASays;
  ASSERT_TRUE(test::ClickInto(composer));
  ASSERT_TRUE(test::Press(composer, Qt::Key_F, Qt::ControlModifier));
  BodyFindBar& bar = *room->findChild<BodyFindBar*>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.isVisible(); }, test::kWaitMs));
  QLineEdit* field = bar.feProcurar;

  struct Step {
    const char* typed;  // typed into the field
    Qt::Key key;        // then pressed (Qt::Key_unknown: none)
    Qt::KeyboardModifiers modifiers;
    const char* count;
  } steps[] = {
      {"abacaxi", Qt::Key_unknown, {}, "1 de 3"},  // letter case does not matter
      {"", Qt::Key_Return, {}, "2 de 3"},
      {"", Qt::Key_Return, {}, "3 de 3"},
      {"", Qt::Key_Return, {}, "1 de 3"},  // and round
      {"", Qt::Key_Return, Qt::ShiftModifier, "3 de 3"},
      {"s", Qt::Key_unknown, {}, "1 de 1"},
      {"zz", Qt::Key_unknown, {}, "Nada encontrado"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.typed) + " " + std::to_string(s.key));
    ASSERT_TRUE(test::Type(field, QString::fromUtf8(s.typed)));
    if (s.key != Qt::Key_unknown) ASSERT_TRUE(test::Press(field, s.key, s.modifiers));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.CountText() == s.count; }, test::kWaitMs)) << bar.CountText().toStdString();
  }

  ASSERT_TRUE(test::Press(field, Qt::Key_Escape));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.isVisible() && composer->hasFocus(); }, test::kWaitMs));
  // Ctrl+F again: the bar opens with the last text selected, to type over.
  ASSERT_TRUE(test::Press(composer, Qt::Key_F, Qt::ControlModifier));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.isVisible() && field->hasFocus(); }, test::kWaitMs));
  ASSERT_TRUE(test::Type(field, "dois"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar.CountText() == "1 de 1"; }, test::kWaitMs)) << bar.CountText().toStdString();
  // Esc closes it from the body too, after a click into the body's empty lower part.
  QWidget* surface = room->wbBody->focusProxy();
  ASSERT_NE(surface, nullptr);
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() - 20, surface->height() - 10));
  ASSERT_TRUE(test::Press(surface, Qt::Key_Escape));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.isVisible(); }, test::kWaitMs));
}

}  // namespace
}  // namespace zumbio
