// Program entry. Grows into the run modes, the single-instance lock and the
// staged start-up; for now it opens an empty frame.
#include <QApplication>
#include <QMainWindow>

#include "shell/Folders.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zumbio::Folders::EnsureAll();
  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("Zumbio - 1.12 - Rev. 1 - Portable"));
  frame.resize(900, 650);
  frame.show();
  return app.exec();
}
