// zumbio-tool's room operations and its parse-stream subcommand.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "unit/room/StreamSamples.h"

namespace zumbio::test {
namespace {

QList<QJsonObject> RunTool(const QStringList& args, const QByteArray& input = {}) {
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", args);
  EXPECT_TRUE(tool.waitForStarted(20000)) << tool.errorString().toStdString();
  tool.write(input);
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(20000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  QList<QJsonObject> lines;
  for (const QByteArray& line : tool.readAllStandardOutput().trimmed().split('\n')) lines << QJsonDocument::fromJson(line).object();
  return lines;
}

TEST(RoomTool, BatchOperations) {
  const QString token = TokenText(320);
  SampleEvent reserved;
  reserved.reserved = true;
  reserved.target = "Eu";
  const QJsonObject body{{"serverKind", 0}, {"target", "Todos"}, {"text", "oi"}, {"reserved", true}, {"textColour", 4}};
  const QByteArray lines[] = {
      QJsonDocument(QJsonObject{{"op", "ExtractSendToken"}, {"args", QJsonArray{2, StreamHead() + TokenScript(ServerKind::Classic, token)}}})
          .toJson(QJsonDocument::Compact),
      QJsonDocument(QJsonObject{{"op", "ParseStreamEvent"}, {"args", QJsonArray{1, BolChunk(reserved), ""}}})
          .toJson(QJsonDocument::Compact),
      QJsonDocument(QJsonObject{{"op", "SendRoomMessageBody"}, {"args", QJsonArray{body}}}).toJson(QJsonDocument::Compact),
      R"({"op":"ConversationLogName","args":["Sala 1: amigos/RJ","05.03.24","07.08.09"]})",
      R"({"op":"ParseStreamEvent","args":[3,"x",""]})",
  };
  QByteArray input;
  for (const QByteArray& line : lines) input += line + '\n';
  const QList<QJsonObject> out = RunTool({"batch"}, input);
  ASSERT_EQ(out.size(), qsizetype(std::size(lines)));
  EXPECT_EQ(out[0]["result"].toString(), token + "&nout=1");
  const QJsonObject event = out[1]["result"].toObject();
  EXPECT_EQ(event["Sender"].toString(), "Ana");
  EXPECT_EQ(event["ServiceNick"].toString(), "Ana");  // the first sender is taken as the user
  EXPECT_EQ(event["ReservedMark"].toString(), "reservadamente");
  EXPECT_EQ(event["Target"].toString(), "Eu");
  EXPECT_FALSE(event["Dropped"].toBool());
  EXPECT_EQ(out[2]["result"].toString(), "&ty=false&st=fala+para&so=NULL&ei=NULL&me=%26%234%3B4+oi&pk=&re=+");
  EXPECT_EQ(out[3]["result"].toString(), "05.03.24_07.08.09_Sala 1_ amigos_RJ.html");
  EXPECT_TRUE(out[4].contains("error"));
}

TEST(RoomTool, ParseStreamCutsACapturedStream) {
  QTemporaryDir dir;
  SampleEvent entry;
  entry.action = "entra na sala...";
  entry.target.clear();
  entry.userList = UserListScript(ServerKind::Uol, "Ana>Eu");
  SampleEvent notice;
  notice.sender = "UOL";
  const QString stream = StreamHead() + TokenScript(ServerKind::Uol, TokenText(320)) + UolChunk(entry) + UolChunk(notice) +
                         UolChunk({}) + "<div>pela metade";
  QFile file(dir.filePath("fluxo.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ToAnsi(stream));
  file.close();
  const QList<QJsonObject> out = RunTool({"parse-stream", "--kind", "0", "--nick", "Eu", file.fileName()});
  ASSERT_EQ(out.size(), 5);
  EXPECT_EQ(out[0]["token"].toString(), TokenText(320) + "&nout=1");
  EXPECT_TRUE(out[1]["event"].toObject()["IsEntryOrExit"].toBool());
  EXPECT_EQ(out[1]["userList"].toString(), entry.userList);
  EXPECT_TRUE(out[2]["event"].toObject()["Dropped"].toBool());
  EXPECT_EQ(out[3]["event"].toObject()["Text"].toString(), "oi, tudo bem?");
  EXPECT_EQ(out[4]["unfinished"].toInt(), 16);
}

}  // namespace
}  // namespace zumbio::test
