// Each screen goes by one name: the scene table opens it by the name the trace shows, and the
// analytics interface hears the same name.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "game/foundation/screen_layer.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

namespace {

// The screen `make` opens, run on a fresh harness: the class the trace shows and the analytics
// names reported while it opened.
struct Opened {
  std::string showing;
  std::vector<std::string> reported;
  bool reports(const std::string& name) const {
    return std::find(reported.begin(), reported.end(), name) != reported.end();
  }
};
Opened Open(const std::function<engine::Scene*()>& make) {
  harness::Harness h;
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  Opened opened;
  GoogleAnalytics::setScreenHook(
      [&opened](const std::string& screen) { opened.reported.push_back(screen); });
  engine::Scene* scene = make();
  if (!scene) return opened;
  engine::Director::instance().runWithScene(scene);
  h.step();
  opened.showing = harness::Harness::showing();
  GoogleAnalytics::setScreenHook({});
  return opened;
}

TEST(ScreenNames, EveryNamedSceneShowsAndReportsTheNameItIsOpenedBy) {
  std::vector<std::string> names;
  {
    harness::Harness h;
    names = RegisteredSceneNames();
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Opened opened = Open([&name] { return MakeScene(name); });
    EXPECT_EQ(opened.showing, name);
    EXPECT_TRUE(opened.reports(ScreenAnalyticsName(name)));
  }
}

TEST(ScreenNames, EveryLevelsFirstScreenReportsTheNameTheTraceShows) {
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    LevelEntry entry{};
    {
      harness::Harness h;
      const LevelEntry* found = FindLevel(level);
      ASSERT_NE(found, nullptr);
      entry = *found;
    }
    Opened opened = Open(entry.firstScene);
    ASSERT_FALSE(opened.showing.empty());
    EXPECT_TRUE(opened.reports(ScreenAnalyticsName(opened.showing)));
  }
}

}  // namespace
