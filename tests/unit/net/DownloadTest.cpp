// Whole-file downloads: agents, and an existing file kept on every failure.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "net/Download.h"
#include "net/UserAgent.h"
#include "unit/net/NetService.h"

using namespace zumbio;
using zumbio::test::Echo;

namespace {

using DownloadTest = test::NetService;

// Read returns the marker "<unreadable>" when the file cannot be opened, so a missing file fails
// the comparisons below with a visible value rather than reading as empty content.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

TEST_F(DownloadTest, FileIsWrittenWholeWithTheDownloadAgent) {
  QTemporaryDir dir;
  const QString file = dir.filePath("antispam.wav");
  // The same path is downloaded into twice: the echo download must replace the 70000 bytes of the
  // first, which also shows DownloadToFile overwrites an existing file.
  ASSERT_TRUE(DownloadToFile(UolUrl("/_diag/bytes?n=70000"), file));
  EXPECT_EQ(Read(file).size(), 70000);
  ASSERT_TRUE(DownloadToFile(UolUrl("/_diag/echo"), file));
  // FromAnsi turns the saved bytes into one character per byte, the form the Echo constructor
  // expects.
  const Echo echo(FromAnsi(Read(file)));
  EXPECT_EQ(echo.Header("User-Agent"), kDownloadFileAgent);
  EXPECT_FALSE(echo.Has("Pragma"));
}

TEST_F(DownloadTest, FailedTransferLeavesTheExistingFileAlone) {
  QTemporaryDir dir;
  const QString file = dir.filePath("spam.txt");
  // Four separate ways to fail: a refused connection, an error status with a body, a body cut
  // short, and a non-HTTP scheme.
  const QStringList failures = {
      "http://127.0.0.1:" + QString::number(test::ClosedPort()) + "/spam.txt",
      UolUrl("/_diag/status?code=404&body=nao+achei"),
      UolUrl("/_diag/truncated"),
      "file:///etc/hostname",
  };
  for (const QString& address : failures) {
    QFile f(file);
    // The old content is written again at the start of each round, so each address is checked
    // against the same starting file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lista antiga\r\n");
    f.close();
    EXPECT_FALSE(DownloadToFile(address, file)) << address.toStdString();
    EXPECT_EQ(Read(file), "lista antiga\r\n") << address.toStdString();
    // The directory must hold only the target file, so no partial or temporary file may be left
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"spam.txt"}) << address.toStdString();
  }
}

TEST_F(DownloadTest, StreamGetsTheBytesWithTheApplicationAgentAndNoCache) {
  // The "antes:" prefix shows that DownloadToStream appends to what the array already holds
  // instead of replacing it.
  QByteArray stream = "antes:";
  ASSERT_TRUE(DownloadToStream(UolUrl("/_diag/echo"), stream));
  ASSERT_TRUE(stream.startsWith("antes:"));
  const Echo echo(FromAnsi(stream.mid(6)));
  EXPECT_EQ(echo.Header("User-Agent"), ApplicationUserAgent());
  EXPECT_EQ(echo.Header("Pragma"), "no-cache");

  stream = "antes:";
  EXPECT_FALSE(DownloadToStream(UolUrl("/_diag/truncated"), stream));
  // After the truncated answer the array is exactly the prefix, so none of the bytes read before
  // the cut were appended.
  EXPECT_EQ(stream, "antes:");
}
