// Tab in a room's composer, typed as a person types, completes the nicks of
// the people the local chat service has in the room, most recent speaker
// first; Tab again cycles; with the switch off Tab completes nothing.
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "base/SettingsKeys.h"
#include "common/QStringPrinter.h"
#include "ui/e2e/ChatE2e.h"

namespace zumbio {
namespace {

constexpr int kCompletionRoom = 554712, kPlainRoom = 554714;  // rooms without bots

class NickCompletionE2e : public test::ChatE2e {
 protected:
  void Inject(int node, const QString& nick, const QString& type, const QString& text = {}) {
    Service().Control("POST", "/inject?nodeid=" + Node(node),
                      "nick=" + QUrl::toPercentEncoding(nick) + "&type=" + type.toLatin1() +
                          "&text=" + QUrl::toPercentEncoding(text));
  }
  QStringList SentTexts(int node) {
    QStringList texts;
    for (const auto& record : Service().Control("GET", "/received?nodeid=" + Node(node)).array())
      if (record.toObject()["type"].toString() == "send") texts << record.toObject()["me"].toString();
    return texts;
  }
  // The room with three more people in it, of whom the last two spoke.
  TfCenter2* RoomWithPeople(int node, const QString& nick) {
    TfCenter2* room = Enter(ServerKind::Uol, node, nick);
    if (!room) return nullptr;
    for (const QString who : {"Maria", "Joana", "[05]Joaquim"}) Inject(node, who, "entry");
    Inject(node, "Joana", "message", "oi");
    Inject(node, "[05]Joaquim", "message", "ola");
    const bool ready = QTest::qWaitFor([&] {
      const QStringList present = room->Visit().People().PresentNicks;
      return present.contains("Maria") && present.contains("[05]Joaquim") &&
             room->Visit().CompletionNicks().value(0) == "[05]Joaquim";
    }, test::kWaitMs);
    return ready ? room : nullptr;
  }
};

TEST_F(NickCompletionE2e, TabCompletesAndCyclesAndEnterSendsTheResult) {
  TfCenter2* room = RoomWithPeople(kCompletionRoom, "tabulador");
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  QComboBox* composer = room->pControle->eASays;
  ASSERT_TRUE(test::ClickInto(composer));

  ASSERT_TRUE(test::Type(composer, "jo"));
  struct Step {
    const char* typed;  // before the Tab
    const char* shown;  // after it
  } steps[] = {
      {"", "[05]Joaquim: "},  // the latest speaker first, ": " at the start
      {"", "Joana: "},        // Tab again: the next match
      {"", "[05]Joaquim: "},  // and round
      {"oi mar", "[05]Joaquim: oi Maria"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.shown);
    ASSERT_TRUE(test::Type(composer, QString::fromUtf8(step.typed)));
    ASSERT_TRUE(test::Press(composer, Qt::Key_Tab));
    EXPECT_EQ(room->pControle->Text(), QString::fromUtf8(step.shown));
    EXPECT_TRUE(composer->hasFocus()) << "Tab moved the focus away";
  }
  ASSERT_TRUE(test::Press(composer, Qt::Key_Return));
  QStringList sent;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (sent = SentTexts(kCompletionRoom)).contains("[05]Joaquim: oi Maria"); },
                              test::kWaitMs))
      << sent.join(" | ").toStdString();
}

TEST_F(NickCompletionE2e, WithTheSwitchOffTabCompletesNothing) {
  TXMLConfig().Write(Keys::Extras::CompletarNicks, false);
  TfCenter2* room = RoomWithPeople(kPlainRoom, "semtab");
  ASSERT_NE(room, nullptr) << log_.lines.join('\n').toStdString();
  QComboBox* composer = room->pControle->eASays;
  ASSERT_TRUE(test::ClickInto(composer));
  ASSERT_TRUE(test::Type(composer, "jo"));
  ASSERT_TRUE(test::Press(composer, Qt::Key_Tab));
  EXPECT_EQ(room->pControle->Text(), "jo");
}

}  // namespace
}  // namespace zumbio
