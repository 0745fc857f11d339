#include "tests/harness/script_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/trace.h"

namespace {

// Level 1's end-to-end script, replayed on the harness, walks the scenes zentavo's trace of the
// same script walks, up to the level's announcement.
TEST(ScriptReplay, Level1ScriptReachesTheAnnouncementAsInZentavo) {
  harness::Harness h;
  std::string error;
  auto script = desktop::loadScript(std::string(ZEN_E2E_DIR) + "/level1.script", error);
  ASSERT_TRUE(script) << error;
  harness::ScriptReplay replay(h, *script, ZEN_ASSET_PACK_DIR);
  std::vector<std::string> scenes;
  engine::setTraceSink([&](std::string_view kind, std::string_view detail) {
    if (kind == "scene") scenes.emplace_back(detail);
  });
  ASSERT_TRUE(replay.launch());
  // The map's level 1 button is tapped at 13 s; the pin walks no further than spot 1.
  bool reached = replay.runUntilShowing("AnnoucementView", 20.0);
  double at = h.time();
  engine::setTraceSink({});

  ASSERT_TRUE(reached) << "showing " << harness::Harness::showing() << " at " << at;
  EXPECT_GT(at, 13.0);
  EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainScreen", "CharacterSelection",
                                              "Level_Screen", "AnnoucementView"}));
}

}  // namespace
