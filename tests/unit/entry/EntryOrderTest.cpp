// "--entrar SERVICE:NODEID [--nick NICK]" on the command line and in the
// hand-over to a running program.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace zumbio;

TEST(EntryOrderTest, TheCommandLineCollectsAnEntryForTheRunningProgram) {
  // Options may come in any order. A valid entry keeps the mode Chat and copies the arguments into
  // handOver exactly as given.
  CommandLine line = ParseCommandLine({"--nick", "ana maria", "--entrar", "bol:354710"});
  EXPECT_EQ(line.mode, RunMode::Chat);
  EXPECT_EQ(line.handOver, (QStringList{"--nick", "ana maria", "--entrar", "bol:354710"}));
  const auto order = EntryOrderFrom(line.handOver);
  ASSERT_TRUE(order);
  // The service prefix is matched without regard to case: "bol" here, "CLA" below.
  EXPECT_EQ(order->kind, ServerKind::Bol);
  EXPECT_EQ(order->nodeId, "354710");
  EXPECT_EQ(order->nick, "ana maria");

  line = ParseCommandLine({"/radio", "--entrar", "CLA:007"});
  EXPECT_EQ(line.mode, RunMode::Radio);
  // Leading zeros of the node id are dropped: "007" becomes "7".
  EXPECT_EQ(EntryOrderFrom(line.handOver)->nodeId, "7");
  // Without --nick the order carries no nick.
  EXPECT_FALSE(EntryOrderFrom(line.handOver)->nick);
  EXPECT_TRUE(ParseCommandLine({}).handOver.isEmpty());
}

TEST(EntryOrderTest, MalformedEntriesAreErrorsOrIgnored) {
  // The rejected lines are: an unknown service, an empty, negative or non-numeric id, an id above
  // 1000000, a missing colon, --nick without --entrar, and --nick without a value. Each one sets
  // Error mode with a message.
  for (const QStringList& args : {QStringList{"--entrar"}, QStringList{"--entrar", "XYZ:1"},
                                  QStringList{"--entrar", "UOL:"}, QStringList{"--entrar", "UOL:-5"},
                                  QStringList{"--entrar", "UOL:1000001"}, QStringList{"--entrar", "UOL:12a"},
                                  QStringList{"--entrar", "554710"}, QStringList{"--nick", "ana"},
                                  QStringList{"--entrar", "UOL:1", "--nick"}}) {
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.mode, RunMode::Error) << args.join(u' ').toStdString();
    EXPECT_FALSE(line.error.isEmpty());
  }
  // What a running program receives may come from anywhere.
  for (const QStringList& request : {QStringList{}, QStringList{"--entrar"}, QStringList{"--nick", "x"},
                                     QStringList{"--entrar", "UOL:1", "--outra", "x"},
                                     QStringList{"--entrar", "UOL:1", "extra"}})
    EXPECT_FALSE(EntryOrderFrom(request)) << request.join(u' ').toStdString();
}
