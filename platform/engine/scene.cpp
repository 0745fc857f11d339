/*
 * Sizes a scene to the director's window and sets its anchor point central.
 */
#include "platform/engine/scene.h"

#include "platform/engine/director.h"

namespace engine {

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::instance().getWinSize());
  return true;
}

}  // namespace engine
