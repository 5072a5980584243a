#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "common/TestHome.h"
#include "platform/SingleInstance.h"

namespace zumbio {
namespace {

TEST(SingleInstance, TheLockIsPerConfigurationAndRequestsReachTheRunningInstance) {
  test::ScopedHome home;
  SingleInstance running;
  ASSERT_TRUE(running.TryLock());
  running.Listen();

  SingleInstance second;
  EXPECT_FALSE(second.TryLock());
  EXPECT_TRUE(second.AnotherInstance());
  QSignalSpy received(&running, &SingleInstance::requestReceived);
  // The later start waits for the answer; the running one answers from its event loop.
  bool handedOver = false;
  QThread* sender = QThread::create([&] { handedOver = second.HandOver({"--entrar", "UOL:123"}); });
  sender->start();
  EXPECT_TRUE(received.wait(20000));
  sender->wait(20000);
  delete sender;
  EXPECT_TRUE(handedOver);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0][0].toStringList(), (QStringList{"--entrar", "UOL:123"}));

  test::ScopedHome otherHome;  // another configuration folder: another instance may run
  SingleInstance elsewhere;
  EXPECT_TRUE(elsewhere.TryLock());
}

}  // namespace
}  // namespace zumbio
