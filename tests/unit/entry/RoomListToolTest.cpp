// zumbio-tool's ParseRoomList reads a listing page as the room list does,
// UOL pages with the engine definitions in force.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/TextFile.h"
#include "common/TestHome.h"
#include "datafiles/EngineDefinitions.h"

namespace zumbio {
namespace {

// Starts zumbio-tool in batch mode from the test binary's folder and writes one compact JSON
// request per line, each a ParseRoomList op with its args. Closing stdin lets the tool finish.
// Each output line is parsed as one answer, and the 20-second waits turn a hung tool into a
// failure.
QList<QJsonObject> RunBatch(const QList<QJsonArray>& argsPerLine) {
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", {"batch"});
  EXPECT_TRUE(tool.waitForStarted(20000)) << tool.errorString().toStdString();
  for (const QJsonArray& args : argsPerLine)
    tool.write(QJsonDocument(QJsonObject{{"op", "ParseRoomList"}, {"args", args}}).toJson(QJsonDocument::Compact) +
               "\n");
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(20000));
  QList<QJsonObject> answers;
  for (const QByteArray& line : tool.readAllStandardOutput().trimmed().split('\n'))
    answers << QJsonDocument::fromJson(line).object();
  return answers;
}

TEST(RoomListToolTest, ParseRoomListByModeWithTheEngineFileInForce) {
  // A fresh home, so at first no engine file exists and the tool uses the built-in definitions.
  test::ScopedHome home;
  const QString uol = QStringLiteral(
      "<th><span>OCUPANTES</span></th>\n<th><a href=\"goroom.html?nodeid=554710\" rel=\"nofollow\">São Paulo "
      "(1)</a></th><td>12</td>\n<div class=\"blocoFacebook\">");
  const QString bol = QStringLiteral(
      "<tbody>\n\t<th><a href=\"goroom.html?nodeid=354742\">Pagode &amp; Samba</a></th>\n\t<td>7</td>\n</table>");
  const QString classic = QStringLiteral(
      "<th><span>OCUPANTES\n<th><a href=\"goroom.html?nodeid=1234\" onclick=\"abreSala(1234,17);\" "
      "rel=\"nofollow\">Sala</a></th>\nblocoFacebook");
  // The expected single row for each of the first three requests below, in the order name, people,
  // nodeid.
  const QJsonArray expected[] = {
      QJsonArray{"São Paulo (1)", "12", "554710"},
      QJsonArray{"Pagode & Samba", "7", "354742"},
      QJsonArray{"Sala", "17", "1234"},
  };
  // The answer's only row, or an empty array when the result holds zero rows or several, so either
  // case fails the comparison.
  auto onlyRow = [](const QJsonObject& answer) {
    const QJsonArray rows = answer["result"].toArray();
    return rows.size() == 1 ? rows.first().toArray() : QJsonArray();
  };
  // No engine file: the built-in definitions.
  QList<QJsonObject> answers = RunBatch({QJsonArray{0, uol}, QJsonArray{1, bol}, QJsonArray{2, classic}, QJsonArray{3, uol}});
  ASSERT_EQ(answers.size(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(onlyRow(answers[i]), expected[i]) << i;
  // Mode 3 matches none of the three readers, so its answer carries an error instead of a result.
  EXPECT_FALSE(answers[3]["error"].toString().isEmpty());

  // An engine file whose name expression takes the NodeID instead.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(EngineFilePath()).absolutePath()));
  ASSERT_TRUE(WriteFileAtomically(
      EngineFilePath(), ScrambleEngineBytes(ToAnsi("[CONF]\r\nUOLSALA=nodeid=[0-9]+\"\r\nUOLSALASTART==\r\n"
                                                   "UOLSALAEND=\"\r\n"),
                                            EngineFileKey())));
  // The same Uol page, now read with the file's name expression, gives the nodeid digits as the
  // name.
  answers = RunBatch({QJsonArray{0, uol}});
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(onlyRow(answers[0]), (QJsonArray{"554710", "12", "554710"}));
}

}  // namespace
}  // namespace zumbio
