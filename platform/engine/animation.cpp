/*
 * Builds a frame animation by loading each named picture through the shared texture cache, in list
 * order; a repeated name becomes a repeated frame.
 */
#include "platform/engine/animation.h"

#include "platform/engine/texture_cache.h"

namespace engine {

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delay) {
  Animation* animation = create();
  for (const std::string& file : files) animation->addSpriteFrameWithFile(file);
  animation->setDelayPerUnit(delay);
  return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
  addFrame(TextureCache::instance().addImage(file));
}

}  // namespace engine
