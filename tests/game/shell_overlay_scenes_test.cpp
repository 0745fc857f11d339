// The overlays' own scene factories, which no flow calls: each scene holds one overlay at z 0,
// built by the same initialiser as over a screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/shell/setting_panel.h"
#include "game/shell/setting_panel_sports.h"
#include "game/shell/spin_the_wheel.h"
#include "tests/game/screen_fixture.h"

namespace {

struct OverlayScene {
  const char* overlay;
  engine::Scene* (*createScene)();
  /// What the initialiser writes: WhichSubLevel[round] becomes 2 (0 for none); the wheel moves
  /// the level on.
  int round;
  bool levelMovesOn;
};

const OverlayScene kOverlays[] = {
    {"SettingPanel", &SettingPanel::createScene, 0, false},
    {"SettingPanelSports1", &SettingPanelSports1::createScene, 1, false},
    {"SettingPanelSports2", &SettingPanelSports2::createScene, 2, false},
    {"SpinTheWheel", &SpinTheWheel::createScene, 0, true},
};

class OverlayScenes : public ScreenTest, public ::testing::WithParamInterface<OverlayScene> {};

TEST_P(OverlayScenes, HoldOneOverlayBuiltAsOverAScreen) {
  const OverlayScene& c = GetParam();
  std::vector<std::string> screens;
  GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
  is_Level = 3;

  engine::Scene* scene = c.createScene();
  ASSERT_EQ(scene->getChildren().size(), 1u);
  engine::Node* overlay = scene->getChildren().front();
  EXPECT_EQ(overlay->getLocalZOrder(), 0);
  ReplaceScene(scene);
  h_.step();
  EXPECT_EQ(showing(), c.overlay);
  EXPECT_EQ(screens, std::vector<std::string>{"Mr.Zentavo Competition Mr.Quorvane Contest : " +
                                              std::string(c.overlay)});
  for (int round : {1, 2}) EXPECT_EQ(WhichSubLevel[round], round == c.round ? 2 : 0);
  EXPECT_EQ(is_Level, c.levelMovesOn ? 4 : 3);
  EXPECT_EQ(is_Level_got_Price, c.levelMovesOn);
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayScenes, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.overlay); });

}  // namespace
