#pragma once
// What the level 8 tests share: a screen opened by itself on the shell harness, its introduction
// card skipped, touches given at points of the screen's own layer (carried through its squeeze
// onto the window), and the log of the whole test.

#include <string>

#include "game/foundation/scene_replacement.h"
#include "game/shell/introduction_screen.h"
#include "platform/engine/log.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "tests/game/screen_fixture.h"

class ActivitiesTest : public ScreenTest {
 protected:
  /// Skips `card` and steps on until it has closed and started its screen.
  void skip(IntroductionScreen* card) {
    ASSERT_NE(card, nullptr);
    tapNode(card->getSkip());
    h_.runFor(1.0);
  }

  /// A point of `layer`'s own space as the window shows it.
  static engine::Vec2 onWindow(const engine::Node* layer, engine::Vec2 point) {
    return layer->convertToWorldSpace(point);
  }

  /// The centre of `node`'s drawn box, in the window.
  static engine::Vec2 centreOf(const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    engine::Vec2 centre{box.midX(), box.midY()};
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(centre) : centre;
  }

  /// Whether `sprite` shows the picture `file`, by the file its texture came from (the level-exit
  /// overlay empties the texture cache, so textures loaded before it are not the cache's).
  static bool pictureIs(const engine::Sprite* sprite, const std::string& file) {
    const engine::Texture* texture = sprite->getTexture();
    if (!texture) return false;
    const std::string& path = texture->getPath();
    return path.size() >= file.size() + 1 &&
           path.compare(path.size() - file.size() - 1, std::string::npos, "/" + file) == 0;
  }

  /// No asset was missing and no animation unknown while the test ran.
  void expectNothingMissing() const {
    for (const std::string& line : log_.lines()) {
      EXPECT_EQ(line.find("missing asset"), std::string::npos) << line;
      EXPECT_EQ(line.find("cannot find"), std::string::npos) << line;
      EXPECT_EQ(line.find("no such animation"), std::string::npos) << line;
    }
  }

  engine::LogCapture log_;
};
