// The about window: opened from the help menu and from the tray menu, and the
// libraries it names held against what the program's executable links.
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "frame/TMainForm.h"
#include "media/ShippedLibraries.h"
#include "media/TfSobre106.h"

namespace zumbio {
namespace {

// The same checks run once for the help menu's entry and once for the tray's entry.
TEST(TfSobre106Test, SobreInTheHelpMenuAndInTheTrayShowsTheAboutWindowAndFreesIt) {
  test::ScopedHome home;
  TMainForm frame;
  frame.show();
  QAction* tray = nullptr;
  // The tray entry is found by its text "Sobre". If several match, the last one is used.
  for (QAction* entry : frame.TrayMenu()->actions())
    if (entry->text() == QStringLiteral("Sobre")) tray = entry;
  ASSERT_NE(tray, nullptr);
  for (QAction* entry : {frame.Actions().about, tray}) {
    SCOPED_TRACE(entry->text().toStdString());
    ASSERT_TRUE(entry->isEnabled());
    QString version;
    bool logo = false;
    int libraries = 0;
    // The callback reads the window while it is open and closes it with OK. The values are checked
    // only after the trigger returns.
    const auto shown = test::WhenModal<TfSobre106>([&](TfSobre106& about) {
      version = about.lVersao->text();
      logo = !about.imLogo->pixmap().isNull();
      libraries = about.lvBibliotecas->topLevelItemCount();
      QTest::mouseClick(about.btOk, Qt::LeftButton);
    });
    entry->trigger();
    ASSERT_TRUE(*shown);
    EXPECT_TRUE(version.contains(QStringLiteral(ZUMBIO_VERSION))) << version.toStdString();
    EXPECT_TRUE(logo);
    EXPECT_EQ(libraries, ShippedLibraries().size());
    // No TfSobre106 child is left under the frame, which shows the window was deleted, not just
    // hidden.
    EXPECT_TRUE(frame.findChildren<TfSobre106*>().isEmpty());  // freed once closed
  }
}

// The shared libraries the program's executable names (its NEEDED entries).
QStringList LinkedLibraries() {
  // Looks in ZUMBIO_BIN_DIR when that is set, and otherwise in the test's own folder, for
  // "zumbio".
  const QString program =
      qEnvironmentVariable("ZUMBIO_BIN_DIR", QCoreApplication::applicationDirPath()) + QStringLiteral("/zumbio");
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
  // Gives an empty list when readelf does not finish within 60 seconds. The caller turns that into
  // a failure.
  if (!readelf.waitForFinished(60000)) return {};
  // Captures the name in brackets. For example, "(NEEDED) Shared library: [libz.so.1]" yields
  // "libz.so.1". The pattern is static, so it is built once.
  static const QRegularExpression needed(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
  QStringList files;
  for (auto it = needed.globalMatch(QString::fromLocal8Bit(readelf.readAllStandardOutput())); it.hasNext();)
    files << it.next().captured(1);
  return files;
}

TEST(TfSobre106Test, EveryLibraryTheProgramLinksIsNamedWithItsLicence) {
  const QStringList linked = LinkedLibraries();
  ASSERT_FALSE(linked.isEmpty()) << "readelf could not read the program";
  const QList<ShippedLibrary> listed = ShippedLibraries();
  // A file belongs to a library when it starts with any of that library's prefixes. For example,
  // the prefix "libz" takes "libz.so.1".
  const auto belongs = [](const QString& file, const ShippedLibrary& library) {
    for (const QString& start : library.files)
      if (file.startsWith(start)) return true;
    return false;
  };
  // The C and C++ run time come with the system, not with the program.
  static const QRegularExpression runtime(QStringLiteral("^(libc|libm|libstdc\\+\\+|libgcc_s|ld-linux.*)\\.so"));
  for (const QString& file : linked) {
    // The pattern needs ".so" straight after the name, so "libc.so.6" is skipped but
    // "libcrypto.so.3" is still checked.
    if (runtime.match(file).hasMatch()) continue;
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const ShippedLibrary& l) { return belongs(file, l); }))
        << file.toStdString() << " is linked but not named in the about window";
  }
  // This is the other direction: each listed library must have a licence, and if it names files,
  // one of them must be linked.
  for (const ShippedLibrary& library : listed) {
    EXPECT_FALSE(library.licence.isEmpty()) << library.name.toStdString();
    if (library.files.isEmpty()) continue;  // a part of another library, or loaded at run time
    EXPECT_TRUE(std::any_of(linked.begin(), linked.end(), [&](const QString& f) { return belongs(f, library); }))
        << library.name.toStdString() << " is named but not linked";
  }
}

}  // namespace
}  // namespace zumbio
