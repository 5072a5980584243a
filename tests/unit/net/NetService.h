#pragma once
// The network tests that talk to the local chat service: one service process
// per test suite, and an empty cookie store at the start of every test.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "common/LocalChatService.h"
#include "net/CurlTransfer.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {

class NetService : public ::testing::Test {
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
    ClearSharedCookies();
  }

  static LocalChatService& Service() { return *service_; }
  // "127.0.0.1:port" of the plain UOL port and of the TLS port.
  static QString Uol() { return service_->Host() + u':' + QString::number(service_->Port("uol")); }
  static QString Tls() { return service_->Host() + u':' + QString::number(service_->Port("tls")); }
  static QString UolUrl(const QString& path) { return QStringLiteral("http://") + Uol() + path; }

 private:
  static inline LocalChatService* service_ = nullptr;
  static inline bool started_ = false;
};

// The diagnostic echo page's account of the request it got.
class Echo {
 public:
  // The answer as the client decoded it (one character per byte).
  explicit Echo(const QString& response) : json_(QJsonDocument::fromJson(ToAnsi(response)).object()) {}
  bool Valid() const { return !json_.isEmpty(); }
  QString Method() const { return json_["method"].toString(); }
  QString Target() const { return json_["target"].toString(); }
  QString Body() const { return json_["body"].toString(); }  // bytes as Latin-1 characters
  bool Tls() const { return json_["tls"].toBool(); }
  bool Has(const QString& name) const { return Find(name) >= 0; }
  QString Header(const QString& name) const {
    const int i = Find(name);
    return i < 0 ? QString() : json_["headers"].toArray()[i].toArray()[1].toString();
  }
  int Count(const QString& name) const {
    int n = 0;
    for (const auto& h : json_["headers"].toArray()) n += h.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0;
    return n;
  }

 private:
  int Find(const QString& name) const {
    const QJsonArray headers = json_["headers"].toArray();
    for (int i = 0; i < headers.size(); ++i)
      if (headers[i].toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  QJsonObject json_;
};

}  // namespace zumbio::test
