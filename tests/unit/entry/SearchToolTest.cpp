// zumbio-tool parse-search reads a saved search answer (Windows-1252) as the
// search window would, and says what it needs when it is not given it.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/TextFile.h"
#include "common/TestHome.h"

namespace zumbio {
namespace {

struct ToolRun {
  int code = -1;
  QByteArray out, err;
};

// Runs zumbio-tool from the test binary's own directory and waits up to 20 seconds for it. A
// timeout only records a failed expectation with the process's error text. The run still returns
// whatever exit code and output the process has at that point.
ToolRun Tool(const QStringList& args) {
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/zumbio-tool", args);
  EXPECT_TRUE(tool.waitForFinished(20000)) << tool.errorString().toStdString();
  return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

// Writes a one-row result table in the ANSI code page. The tool must print a JSON object with a
// count, a status sentence and one result. That result's room, node and people come from the link
// text, the nodeid in the link and the cell after it. The ampersand and the accented letter must
// come back as written.
TEST(SearchToolTest, ParseSearchListsTheResultsOfASavedAnswer) {
  test::ScopedHome home;
  QTemporaryDir dir;
  const QString file = dir.filePath("busca.html");
  ASSERT_TRUE(WriteFileAtomically(
      file, ToAnsi(QStringLiteral("<table><tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>\r\n<tbody>\r\n"
                                  "<tr>\r\n<th><a href=\"goroom.html?nodeid=554741\" rel=\"nofollow\">Música & Cia</a></th>\r\n"
                                  "<td>7</td>\r\n</tr>\r\n</tbody></table>\r\n"))));
  const ToolRun run = Tool({"parse-search", "--service", "uol", "--mode", "rooms", file});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QJsonObject answer = QJsonDocument::fromJson(run.out).object();
  EXPECT_EQ(answer["count"].toInt(), 1);
  EXPECT_EQ(answer["status"].toString(), "Foi encontrada 1 correspondência");
  EXPECT_EQ(answer["results"].toArray(),
            (QJsonArray{QJsonObject{{"room", "Música & Cia"}, {"node", "554741"}, {"people", "7"}}}));

  // Two refusals: an unknown service, and a known service with another mode and no file. Each must
  // exit with code 2, and its error must start with what the tool needs.
  for (const QStringList& wrong : {QStringList{"parse-search", "--service", "xyz", "--mode", "rooms", file},
                                   QStringList{"parse-search", "--service", "bol", "--mode", "people"}}) {
    const ToolRun refused = Tool(wrong);
    EXPECT_EQ(refused.code, 2) << wrong.join(' ').toStdString();
    EXPECT_TRUE(refused.err.startsWith("zumbio-tool parse-search: give ")) << refused.err.toStdString();
  }
  // A valid request for a file that does not exist exits with 1, not 2. This tells a missing input
  // apart from wrong arguments.
  EXPECT_EQ(Tool({"parse-search", "--service", "bol", "--mode", "rooms", dir.filePath("nenhum.html")}).code, 1);
}

}  // namespace
}  // namespace zumbio
