#pragma once
// The entry tests that talk to the local chat service: one service per test
// suite, every host role pointed at it, its test CA trusted explicitly, and
// an empty cookie store at the start of every test.
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/LocalChatService.h"
#include "net/CurlTransfer.h"
#include "net/HostRoles.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {

class EntryService : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_ = new LocalChatService;
    started_ = service_->Start();
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started_) << service_->Error().toStdString();
    SetLocalService(service_->Host(), service_->Base());
    qputenv("ZUMBIO_CA_FILE", service_->CaFile().toLocal8Bit());
    ClearSharedCookies();
  }
  void TearDown() override {
    SetLocalService({}, 0);
    qunsetenv("ZUMBIO_CA_FILE");
  }

  static LocalChatService& Service() { return *service_; }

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

 private:
  static inline LocalChatService* service_ = nullptr;
  static inline bool started_ = false;
};

}  // namespace zumbio::test
