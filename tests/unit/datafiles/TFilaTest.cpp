// Queue pruning: the five newest queue files stay, whatever else lies there.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "datafiles/TFila.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio {
namespace {

// Writes the file and dates its last write `age` minutes back.
void WriteAged(const QString& path, int age) {
  ASSERT_TRUE(test::WriteBytes(path, "garota_de_ipanema.mid\r\n"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * age), QFileDevice::FileModificationTime));
}

QStringList Names(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

TEST(TFila, KeepsTheFiveNewestQueueFilesAndNothingElseIsTouched) {
  const struct {
    const char* name;
    QList<int> ages;      // minutes, of Fila-<i>.txt
    QStringList remain;   // the queue files left
  } cases[] = {
      {"seven files: the two oldest go", {30, 10, 70, 20, 60, 40, 50},
       {"Fila-0.txt", "Fila-1.txt", "Fila-3.txt", "Fila-5.txt", "Fila-6.txt"}},
      {"five stay as they are", {5, 4, 3, 2, 1}, {"Fila-0.txt", "Fila-1.txt", "Fila-2.txt", "Fila-3.txt", "Fila-4.txt"}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    test::ScopedHome home;
    const QString queue = Folders::Queue();
    ASSERT_TRUE(QDir().mkpath(queue));
    for (int i = 0; i < c.ages.size(); ++i) WriteAged(queue + QStringLiteral("Fila-%1.txt").arg(i), c.ages[i]);
    // Older than all of them, but no queue file of the program's: they stay.
    const QStringList others{"fila-velha.txt", "Fila-1.txt.bak", "notas.txt"};
    for (const QString& other : others) WriteAged(queue + other, 1000);
    PruneQueueFiles(queue);
    QStringList want = c.remain + others;
    want.sort();
    EXPECT_EQ(Names(queue), want) << c.name;
  }
}

TEST(TFila, TheTaskRunsOnTheQueueFolderAndFreesItself) {
  test::ScopedHome home;
  Folders::EnsureAll();
  for (int i = 0; i < 7; ++i) WriteAged(Folders::Queue() + QStringLiteral("Fila-%1.txt").arg(i), 10 * i);
  ASSERT_TRUE(test::WaitGone(TFila::Start()));
  EXPECT_EQ(Names(Folders::Queue()),
            (QStringList{"Fila-0.txt", "Fila-1.txt", "Fila-2.txt", "Fila-3.txt", "Fila-4.txt"}));
}

}  // namespace
}  // namespace zumbio
