// The scene table that lets one folder open a scene another folder makes.

#include <gtest/gtest.h>

#include "game/foundation/game_reset.h"
#include "game/foundation/scene_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

namespace {

// The name shows that a scene came from this maker.
engine::Scene* MakeNamedScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setName("made");
  return scene;
}

TEST(SceneRegistry, MakesRegisteredScenesAndLogsUnknownNames) {
  harness::Harness h;
  engine::LogCapture log;
  RegisterScene("Stand_In", &MakeNamedScene);
  engine::Scene* scene = MakeScene("Stand_In");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getName(), "made");

  EXPECT_EQ(MakeScene("Nobody"), nullptr);
  EXPECT_TRUE(log.contains("no scene is registered as Nobody"));

  // Registering a name again replaces its maker, and a null maker leaves the name without a scene.
  RegisterScene("Stand_In", nullptr);
  EXPECT_EQ(MakeScene("Stand_In"), nullptr);
  // A working maker goes back in first, so that the null result below can only come from the
  // reset.
  RegisterScene("Stand_In", &MakeNamedScene);
  ResetGameProcess();
  EXPECT_EQ(MakeScene("Stand_In"), nullptr);
}

}  // namespace
