#pragma once
// Programs that tests start (the local chat service, zumbio itself) end with
// the test process, even when it crashes: otherwise an orphan keeps the test's
// output pipes open and the test runner waits for it forever.
#include <QProcess>
#include <csignal>
#include <sys/prctl.h>

namespace zumbio::test {

inline void DieWithParent(QProcess& process) {
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

}  // namespace zumbio::test
