// The globals that nothing reads come back to their first values with the rest of the game state,
// so that one run never leaves them to the next.

#include <gtest/gtest.h>

#include "game/foundation/game_state.h"

namespace {

TEST(GameState, TheUnreadGlobalsStartAgainAtTheirFirstValues) {
  My_ScreenSize = {1024, 768};
  AccelerometerX = AccelerometerY = AccelerometerZ = 0.5f;
  towerPositions = {{1, 2}, {3, 4}};
  WhichActivitySelect = 2;
  isLanguageByDevice = isbrivoPromotionExist = true;
  FullAdClosedCount = 7;

  ResetGameState();

  EXPECT_EQ(My_ScreenSize, engine::Size(0, 0));
  EXPECT_EQ(AccelerometerX, 0);
  EXPECT_EQ(AccelerometerY, 0);
  EXPECT_EQ(AccelerometerZ, 0);
  EXPECT_TRUE(towerPositions.empty());
  EXPECT_EQ(WhichActivitySelect, 0);
  EXPECT_FALSE(isLanguageByDevice);
  EXPECT_FALSE(isbrivoPromotionExist);
  EXPECT_EQ(FullAdClosedCount, 0);
}

}  // namespace
