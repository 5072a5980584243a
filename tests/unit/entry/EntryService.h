#pragma once
// The entry tests that talk to the local chat service (one per test suite,
// an empty cookie store for every test): every host role pointed at it and
// its test CA trusted explicitly.
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "base/HostRoles.h"
#include "unit/net/NetService.h"

namespace zumbio::test {

class EntryService : public NetService {
 protected:
  void SetUp() override {
    NetService::SetUp();
    SetLocalService(Service().Host(), Service().Base());
    qputenv("ZUMBIO_CA_FILE", Service().CaFile().toLocal8Bit());
  }
  void TearDown() override {
    SetLocalService({}, 0);
    qunsetenv("ZUMBIO_CA_FILE");
  }

  // The code of a code picture's address ("http://host/KEY=.jpg"), as the
  // service's control port tells it.
  static QString CodeOf(const QString& pictureUrl) {
    const QString path = QUrl(pictureUrl).path();
    const QString key = path.mid(1, path.size() - 1 - int(sizeof("=.jpg") - 1));
    return Service().Control("GET", "/challenge?key=" + key.toLatin1()).object()["code"].toString();
  }
  // The accounts of the service's login page.
  static constexpr const char* kUolUser = "assinante@uol.com.br";
  static constexpr const char* kUolPassword = "senha uol";
  static constexpr const char* kVisitorUser = "fulano@exemplo.com.br";
  static constexpr const char* kVisitorPassword = "maisuol";
};

}  // namespace zumbio::test
