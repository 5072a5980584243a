/*
 * Checks ParseCommandLine, which turns the argument list into a run mode. For --local-service it
 * also yields a host and port, and for bad input it yields the Error mode with a message naming
 * the problem.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace zumbio {
namespace {

struct ModeCase {
  QStringList args;
  RunMode mode;
};

TEST(CommandLine, OnlyTheFirstPlainArgumentChoosesTheRunModeExactly) {
  // The table shows the rules. Only the first argument that is not an option is looked at, and it
  // must match exactly, letter case included. Options are skipped when finding it, and --help or
  // --version decide the mode wherever they stand.
  const ModeCase cases[] = {
      {{}, RunMode::Chat},
      {{"/radio"}, RunMode::Radio},
      {{"/player"}, RunMode::Player},
      {{"/RADIO"}, RunMode::Chat},  // letter case counts
      {{"/Radio"}, RunMode::Chat},
      {{"/site"}, RunMode::Chat},
      {{"/Site"}, RunMode::Site},
      {{"/Site", "x"}, RunMode::Site},  // a second argument changes nothing
      {{"/Forum", "/radio"}, RunMode::Forum},
      {{"x", "/radio"}, RunMode::Chat},
      {{"--local-service", "127.0.0.1:9000", "/Forum"}, RunMode::Forum},  // options never count as first
      {{"--help"}, RunMode::Help},
      {{"/Site", "--version"}, RunMode::Version},
  };
  for (const ModeCase& c : cases) {
    // Streaming the joined arguments into the failure names the case that failed.
    EXPECT_EQ(ParseCommandLine(c.args).mode, c.mode) << c.args.join(u' ').toStdString();
  }
}

TEST(CommandLine, LocalServiceTakesHostAndPort) {
  const CommandLine line = ParseCommandLine({"--local-service", "127.0.0.1:18080"});
  EXPECT_EQ(line.mode, RunMode::Chat);
  EXPECT_EQ(line.localServiceHost, "127.0.0.1");
  EXPECT_EQ(line.localServicePort, 18080);
}

TEST(CommandLine, BadOptionsAreErrorsThatSayWhy) {
  for (const char* option : {"--local-service", "--bogus"}) {
    const CommandLine line = ParseCommandLine({QString::fromLatin1(option)});
    EXPECT_EQ(line.mode, RunMode::Error);
    EXPECT_FALSE(line.error.isEmpty());
  }
  // Each bad value must be quoted in the error. A missing host, a missing or non-numeric port, and
  // ports 0 and 70000 are all refused.
  for (const char* value : {"nohost", ":80", "host:0", "host:70000", "host:x"}) {
    const CommandLine line = ParseCommandLine({"--local-service", value});
    EXPECT_EQ(line.mode, RunMode::Error) << value;
    EXPECT_TRUE(line.error.contains(QLatin1String(value))) << line.error.toStdString();
  }
}

}  // namespace
}  // namespace zumbio
