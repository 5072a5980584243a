#pragma once
// One running program per configuration: a lock file in the user's runtime
// folder, taken at start in every run mode. A chat-mode start that finds the
// lock held ends silently; when it carries requests for the running instance
// (options meant for it), it hands them over through the instance's local
// socket first.
//
// The lock's name is derived from the configuration folder, so programs that
// run with different ZUMBIO_HOME folders (tests, portable copies) do not see
// each other, while two starts that would share one settings file do.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

namespace zumbio {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  SingleInstance();
  ~SingleInstance() override;

  // Takes the lock; false when another live process holds it.
  bool TryLock();
  bool AnotherInstance() const { return anotherInstance_; }

  // The running instance listens for hand-over requests.
  void Listen();
  // A later start passes its requests; true when the running one took them.
  bool HandOver(const QStringList& request) const;

  QString LockPath() const;
  QString SocketPath() const;

  // $XDG_RUNTIME_DIR when it is set and usable, else a private folder in the
  // temporary folder (mode 0700).
  static QString RuntimeFolder();

 signals:
  void requestReceived(const QStringList& request);

 private:
  QString Base() const;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  bool anotherInstance_ = false;
};

}  // namespace zumbio
