#pragma once
// Files and folders the program may not read or write, also when the tests
// run as root (as they do in CI's container), where file modes alone stop
// nothing: for as long as a ModesApply lives, the calling thread works
// without the rights to pass over file modes (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH), dropped from its effective set only, so they come
// back afterwards. Other threads keep them: do the file work on this one.
#include <QFile>
#include <QString>
#include <QStringList>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zumbio::test {

class ModesApply {
 public:
  ModesApply() {
    if (::geteuid() != 0) return;
    header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) dropped[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = ::syscall(SYS_capset, &header_, dropped) == 0;
  }
  ~ModesApply() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  ModesApply(const ModesApply&) = delete;
  ModesApply& operator=(const ModesApply&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// Nobody may read or write the file (mode 000); takes effect under ModesApply.
inline bool MakeUnreadable(const QString& path) { return QFile::setPermissions(path, QFileDevice::Permissions()); }

// The folder takes no new files (read and enter only); under ModesApply.
inline bool MakeReadOnlyFolder(const QString& path) {
  return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

// The command that runs a program so that file modes apply to it: as root,
// through setpriv with those rights out of its bounding set (they never
// come back in the program); otherwise the program itself.
inline QStringList ModesApplyCommand(const QString& program) {
  if (::geteuid() != 0) return {program};
  return {QStringLiteral("setpriv"), QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), program};
}

}  // namespace zumbio::test
