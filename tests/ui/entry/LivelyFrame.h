#pragma once
// The main frame with its connector against a local chat service whose
// lively rooms have bots talking (one service per test suite): the spy and
// search windows as a user meets them.
#include <QJsonArray>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

#include "base/HostRoles.h"
#include "common/LocalChatService.h"
#include "frame/TMainForm.h"
#include "net/CurlTransfer.h"
#include "ui/room/RoomTestSupport.h"
#include "unit/net/NetTestSupport.h"

namespace zumbio::test {

class LivelyFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service_ = new LocalChatService({QStringLiteral("--bots"), QStringLiteral("lively"), QStringLiteral("--seed"),
                                     QStringLiteral("11")});
    started_ = service_->Start();
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started_) << service_->Error().toStdString();
    ClearSharedCookies();
    SetLocalService(service_->Host(), service_->Base());
    frame = std::make_unique<TMainForm>();
    frame->CreateConnector();
    frame->CreateLog(false);
    frame->show();
  }
  void TearDown() override {
    frame.reset();
    Control("POST", "/faults/clear");
    SetLocalService({}, 0);
  }

  static LocalChatService& Service() { return *service_; }
  static QJsonDocument Control(const QByteArray& method, const QByteArray& target) {
    return service_->Control(method, target);
  }
  static void Inject(int node, const QByteArray& query) {
    Control("POST", "/inject?nodeid=" + QByteArray::number(node) + '&' + query);
  }
  static int Records(int node, const QString& type) {
    int n = 0;
    for (const QJsonValue& v : Control("GET", "/received?nodeid=" + QByteArray::number(node)).array())
      n += v.toObject()["type"].toString() == type;
    return n;
  }
  // The contents of the frame's child windows of one class.
  template <typename T>
  QList<T*> Children() const {
    QList<T*> out;
    for (QMdiSubWindow* w : frame->Workspace()->subWindowList())
      if (auto* child = qobject_cast<T*>(w->widget())) out << child;
    return out;
  }

  std::unique_ptr<TMainForm> frame;
  LogRecorder log;

 private:
  static inline LocalChatService* service_ = nullptr;
  static inline bool started_ = false;
};

}  // namespace zumbio::test
