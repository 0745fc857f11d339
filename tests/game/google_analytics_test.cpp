/*
 * Makes one call of each kind on GoogleAnalytics and checks that just the screen name comes out,
 * once in the trace and once in the hook, with no look-up on the host.
 */
#include "game/foundation/google_analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "platform/engine/trace.h"
#include "tests/harness/harness.h"

namespace {

TEST(GoogleAnalytics, ScreenNamesReachTheTraceAndTheHook) {
  harness::Harness h;
  std::vector<std::string> traced, hooked;
  engine::setTraceSink([&](std::string_view kind, std::string_view detail) {
    if (kind == "analytics") traced.emplace_back(detail);
  });
  GoogleAnalytics::setScreenHook([&](const std::string& name) { hooked.push_back(name); });

  const std::string name = "Mr.Zentavo Competition Mr.Quorvane Contest : CleanTheGardenView";
  GoogleAnalytics::sendScreen(name);
  GoogleAnalytics::sendEvent("category", "action", "label", 1LL << 40);
  GoogleAnalytics::setDispatchInterval(30);
  GoogleAnalytics::setTrackUncaughtExceptions(true);
  GoogleAnalytics::setCustomDimension(1, "value");
  // Both callbacks hold references to local vectors, so they are removed before those vectors go
  // out of scope.
  GoogleAnalytics::setScreenHook({});
  engine::setTraceSink({});

  EXPECT_EQ(traced, std::vector<std::string>{name});
  EXPECT_EQ(hooked, std::vector<std::string>{name});
  EXPECT_TRUE(h.hostCalls().lookups().empty());
}

}  // namespace
