// zumbio-tool batch answers the text operations line by line, in order, and a
// bad line costs only its own answer.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

// Runs the built zumbio-tool next to the test binary, sending one JSON request per line and
// expecting one JSON answer per line in the same order.
TEST(ToolBatch, AnswersInOrderAndReportsBadLinesWithoutStopping) {
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", {"batch", "--program-folder", "/opt/z"});
  ASSERT_TRUE(tool.waitForStarted(20000)) << tool.errorString().toStdString();
  const QByteArray lines[] = {
      R"({"op":"CorrectSpelling","args":["vc eh demais"]})",
      "not json",
      R"({"op":"HackerText","args":[5]})",
      R"({"op":"NoSuchOp","args":[]})",
      R"({"op":"TakeField","args":["a|b|c","|"]})",
      R"({"op":"EmoticonsToHtml","args":["[07]"]})",
      R"({"op":"IsAvatarNumber","args":["88"]})",
  };
  for (const QByteArray& line : lines) tool.write(line + "\n");
  // Closing standard input ends the batch so the process can exit, and its exit code stays zero
  // although three lines failed.
  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(20000));
  EXPECT_EQ(tool.exitCode(), 0);

  const QList<QByteArray> out = tool.readAllStandardOutput().trimmed().split('\n');
  ASSERT_EQ(out.size(), static_cast<qsizetype>(std::size(lines)));
  QList<QJsonObject> answers;
  for (const QByteArray& line : out) answers << QJsonDocument::fromJson(line).object();

  EXPECT_EQ(answers[0].value("result").toString(), QString::fromUtf8("você é demais"));
  // These lines are not JSON, give a number where text is needed, or name an unknown operation.
  // Each answer carries an error and no result.
  for (int bad : {1, 2, 3}) {
    EXPECT_FALSE(answers[bad].contains("result")) << out[bad].toStdString();
    EXPECT_FALSE(answers[bad].value("error").toString().isEmpty()) << out[bad].toStdString();
  }
  EXPECT_EQ(answers[4].value("result").toArray(), QJsonArray({"a", "b|c"}));
  // The --program-folder option decides the folder used in picture paths.
  EXPECT_EQ(answers[5].value("result").toString(), R"(<img src="/opt/z/imagem/emoticons/e07.png">)");
  EXPECT_EQ(answers[6].value("result"), QJsonValue(false));
}
