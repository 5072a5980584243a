/*
 * Checks the host role table. LoadHostRoles writes hosts.conf with defaults when it is absent and
 * applies Role=host[:port] lines from it. SetLocalService sends roles to one local host, with a
 * port offset per group of roles.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "base/HostRoles.h"
#include "base/TextFile.h"
#include "common/TestHome.h"

using namespace zumbio;

TEST(HostRoles, FileIsWrittenWithDefaultsAndItsValuesApply) {
  test::ScopedHome home;
  Folders::EnsureAll();
  LoadHostRoles();
  ASSERT_TRUE(QFile::exists(Folders::Config() + "hosts.conf"));
  EXPECT_EQ(Host(HostRole::UolEntry), "batepapo.uol.com.br");
  // The rewritten file has a comment line and an unknown role, which change nothing. BolEntry is
  // not listed, so it keeps its default.
  WriteLines(Folders::Config() + "hosts.conf", {"# x", "UolEntry=example.org:8080", "Nonsense=1"});
  LoadHostRoles();
  EXPECT_EQ(HostName(HostRole::UolEntry), "example.org");
  EXPECT_EQ(HostPort(HostRole::UolEntry), 8080);
  EXPECT_EQ(Host(HostRole::BolEntry), "batepapo.bol.uol.com.br");
}

TEST(HostRoles, LocalSwitchGivesEachGroupItsPort) {
  test::ScopedHome home;
  LoadHostRoles();
  // Ports count up from the given base by group: 9000 through 9004 here. UolStream gets the bare
  // host with no port.
  SetLocalService("127.0.0.1", 9000);
  EXPECT_EQ(Host(HostRole::UolSend), "127.0.0.1:9000");
  EXPECT_EQ(Host(HostRole::BolEntry), "127.0.0.1:9001");
  EXPECT_EQ(Host(HostRole::MakerChat), "127.0.0.1:9002");
  EXPECT_EQ(Host(HostRole::UolLogin), "127.0.0.1:9003");
  EXPECT_EQ(Host(HostRole::UolStream), "127.0.0.1");
  // Names that get a prefix or are matched in pages stay below "localhost".
  EXPECT_EQ(Host(HostRole::VideoSite), "video.localhost:9004");
  EXPECT_EQ(Host(HostRole::UolWebcam), "webcam.localhost:9000");
  EXPECT_EQ(Host(HostRole::BolWebcam), "webcam.localhost:9001");
  // An empty host with port 0 turns the local switch off, and the configured hosts return.
  SetLocalService(QString(), 0);
  EXPECT_EQ(Host(HostRole::UolSend), "batepapo4.uol.com.br");
}
