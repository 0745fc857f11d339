#pragma once
// The level map, level-exit overlay and prize wheel tests build their screen by themselves: the
// shell harness with the layout values and the scene replacer that start-up would have set.

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "platform/engine/view.h"
#include "tests/game/shell_fixture.h"

class Shell2Test : public ShellHarnessTest {
 protected:
  Shell2Test() {
    isIphone5 = true;
    I5_Width = 127;
    director().getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    director().setSceneReplacer(ReplaceScene);
  }
};
