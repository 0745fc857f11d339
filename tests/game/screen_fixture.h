#pragma once
// The base of the tests that build one screen by themselves: the shell harness with the layout
// values and the scene replacer that start-up would have set, and a screen opened as the game
// opens it.

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "tests/game/shell_fixture.h"

class ScreenTest : public ShellHarnessTest {
 protected:
  ScreenTest() {
    isIphone5 = true;
    I5_Width = 127;
    director().getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    director().setSceneReplacer(ReplaceScene);
  }

  /// Makes `factory`'s scene the running one as the map or a round would, plays its first frame
  /// and answers its screen as `T` (null, with a failure, when it shows something else).
  template <class T>
  T* open(engine::Scene* (*factory)()) {
    ReplaceScene(factory());
    h_.step();
    T* opened = screen<T>();
    EXPECT_NE(opened, nullptr) << "the scene shows " << showing();
    return opened;
  }
};
