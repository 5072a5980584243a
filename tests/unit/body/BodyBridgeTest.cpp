/*
 * Checks ResolveBodyCall, the gate between calls from the body page and the program. A call name,
 * matched without regard to case, resolves only to a listed BodyCall given its exact number of
 * text arguments, and those arguments come back decoded. Anything else gives an empty optional.
 * BodyPropertyCalls lists the calls that take no arguments.
 */
#include <gtest/gtest.h>

#include "body/BodyBridge.h"
#include "common/LogAndFiles.h"

using namespace zumbio;

namespace {
// In call arguments these control characters stand for a double quote and an ampersand, as the
// QuoteClick and TubeClick cases decode them.
const QChar kQuote(0x0005), kAmp(0x0006);
}

TEST(BodyBridgeTest, ResolvesListedNamesWithoutRegardToCase) {
  const struct { const char* name; QVariantList args; BodyCall call; QStringList decoded; } cases[] = {
      {"changenick", {}, BodyCall::ChangeNick, {}},
      {"NickClick", {QString("Ana")}, BodyCall::NickClick, {"Ana"}},
      {"nickclick", {QString("Ana")}, BodyCall::NickClick, {"Ana"}},
      {"IMGCLICK", {QString("Bia")}, BodyCall::ImgClick, {"Bia"}},
      {"LimpaBody", {}, BodyCall::LimpaBody, {}},
      {"limpabody", {QString("ignored")}, BodyCall::LimpaBody, {}},
      {"Camera", {QString("Caio")}, BodyCall::Camera, {"Caio"}},
      {"playmidi", {QString("http://x/a.mid"), QString("Ana"), QString("Todos")}, BodyCall::PlayMidi,
       {"http://x/a.mid", "Ana", "Todos"}},
      {"QuoteClick", {QString("(12:00) Ana ") + kQuote + "oi" + kQuote + " " + kAmp + "amp;"},
       BodyCall::QuoteClick, {"(12:00) Ana \"oi\" &amp;"}},
      {"TubeClick", {QString("http://v/x?a=1") + kAmp + "b=2"}, BodyCall::TubeClick, {"http://v/x?a=1&b=2"}},
      {"EntrarDeNovo", {}, BodyCall::EntrarDeNovo, {}},
  };
  for (const auto& c : cases) {
    const auto request = ResolveBodyCall(c.name, c.args);
    ASSERT_TRUE(request.has_value()) << c.name;
    EXPECT_EQ(request->call, c.call) << c.name;
    EXPECT_EQ(request->args, c.decoded) << c.name;
  }
}

TEST(BodyBridgeTest, RefusesOtherNamesArgumentsAndEmptyNicks) {
  test::LogCapture log;
  const struct { const char* name; QVariantList args; } refused[] = {
      {"eval", {QString("x")}},
      {"NickClick2", {QString("x")}},
      {"", {}},
      {"NickClick", {}},                                  // too few
      {"NickClick", {QString("a"), QString("b")}},        // too many
      {"NickClick", {42}},                                // not a text
      {"NickClick", {QVariant()}},
      {"playmidi", {QString("a"), QString("b")}},
      {"QuoteClick", {QString(300 * 1024, QChar('x'))}},  // beyond the bound
      {"NickClick", {QString("   ")}},                    // empty once trimmed: nothing happens
      {"Camera", {QString("")}},
      {"playmidi", {QString("http://x/a.mid"), QString("Ana"), QString(" ")}},
  };
  // Each refused case must give no request at all, not a request with default values.
  for (const auto& c : refused) EXPECT_FALSE(ResolveBodyCall(c.name, c.args).has_value()) << c.name;
  // Refusals are logged; the calls that merely do nothing by their rules are not.
  EXPECT_EQ(log.lines.size(), 9) << log.lines.join("\n").toStdString();
}

TEST(BodyBridgeTest, PropertyCallsAreTheCallsWithoutArguments) {
  // The names come back in lower case, in this order.
  EXPECT_EQ(BodyPropertyCalls(), (QStringList{"changenick", "limpabody", "entrardenovo"}));
}
