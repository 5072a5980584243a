// The microblog login script's answer as the window reads it; the script
// itself runs in the window tests, against the service's page.
#include <gtest/gtest.h>

#include "common/QStringPrinter.h"
#include "media/MicroblogScript.h"

using namespace zumbio;

TEST(MicroblogScript, AnswerIsTheCountOrTheError) {
  struct Case {
    QVariant answer;
    int found;
    const char* error;
  };
  const Case cases[] = {
      {QVariantMap{{"found", 1}}, 1, ""},
      {QVariantMap{{"found", 0}}, 0, ""},
      {QVariantMap{{"error", "Invalid HTML document"}}, 0, "Invalid HTML document"},
      {QVariantMap{{"error", "Can't find <body> element"}}, 0, "Can't find <body> element"},
      {QVariant(), 0, "sem resposta da página"},
      {QVariant(3), 0, "sem resposta da página"},
  };
  for (const Case& c : cases) {
    const MicroblogScriptAnswer answer = ReadMicroblogScriptAnswer(c.answer);
    EXPECT_EQ(answer.found, c.found);
    EXPECT_EQ(answer.error, QString::fromUtf8(c.error));
  }
}
