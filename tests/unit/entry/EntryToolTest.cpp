// zumbio-tool batch answers the entry operations with their documented shapes.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

// Runs the tool from the test's own folder in batch mode and writes one JSON request per line.
// Closing its input lets it finish. It then expects exactly one JSON answer line per request, in
// order.
TEST(EntryTool, BodyAnswerAndRoomPageOperations) {
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", {"batch"});
  ASSERT_TRUE(tool.waitForStarted(20000)) << tool.errorString().toStdString();
  tool.write(R"({"op":"EntryRequestBody","args":[{"serverKind":1,"visitorLogin":false,"uolPlus":true,"code":"x y",)"
             R"("entryKey":"K","nick":"ana","bolColour":1}]})" "\n");
  // The quote inside the token is dropped, giving "ABCD".
  tool.write(R"({"op":"ParseEntryAnswer","args":["ro=AB'CD.sub",false]})" "\n");
  tool.write(R"({"op":"ParseRoomPage","args":["<title>Bate-papo BOL - Rock</title>var name = 'bia';</html>",1]})"
             "\n");
  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(20000));
  const QList<QByteArray> out = tool.readAllStandardOutput().trimmed().split('\n');
  ASSERT_EQ(out.size(), 3);
  // The body has the visitor shape with ioc=y even though visitorLogin is false.
  EXPECT_EQ(QJsonDocument::fromJson(out[0]).object()["result"].toString(),
            "text=x+y&key=K%3d&ni=ana&co=%23FF0000&ioc=y&ic=");
  EXPECT_EQ(QJsonDocument::fromJson(out[1]).object()["result"].toObject(),
            (QJsonObject{{"outcome", "token"}, {"token", "ABCD"}}));
  // streamPort is empty because the page has no stream frame.
  EXPECT_EQ(QJsonDocument::fromJson(out[2]).object()["result"].toObject(),
            (QJsonObject{{"serviceNick", "bia"}, {"roomTitle", "Rock"}, {"streamPort", ""}}));
}
