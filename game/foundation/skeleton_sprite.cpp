/*
 * Creates sprites that follow a bone of the skeleton node they are children of. Creation loads the
 * picture, remembers the node and schedules updates. AttachBone then records a name and offsets,
 * and update resolves that name afresh and copies the bone's transform. While no bone is found,
 * update leaves the sprite's transform as it was.
 */
#include "game/foundation/skeleton_sprite.h"

#include "platform/engine/texture_cache.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {

// A new sprite initialised by `init`, autoreleased and added to `node`; null when `init` fails.
template <class Init>
SkeletonSprite* CreateOn(skeleton::SkeletonAnimation* node, Init init) {
  if (!node) return nullptr;
  auto* sprite = new (std::nothrow) SkeletonSprite();
  // Until autorelease the sprite belongs to this function alone, so a failed init is undone with a
  // plain delete, which also accepts null.
  if (!sprite || !init(*sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  node->addChild(sprite);
  return sprite;
}

}  // namespace

SkeletonSprite* SkeletonSprite::create(const std::string& file, skeleton::SkeletonAnimation* node) {
  return CreateOn(node, [&](SkeletonSprite& sprite) { return sprite.initWithFile(file, node); });
}

SkeletonSprite* SkeletonSprite::create(const std::string& file, const engine::Rect& rect,
                                       skeleton::SkeletonAnimation* node) {
  return CreateOn(node,
                  [&](SkeletonSprite& sprite) { return sprite.initWithFile(file, rect, node); });
}

bool SkeletonSprite::initWithFile(const std::string& file, skeleton::SkeletonAnimation* node) {
  // The texture is fetched here for its pixel size, so that the whole picture becomes the
  // rectangle; the other overload asks the cache for the same file again.
  engine::Texture* texture = engine::TextureCache::instance().addImage(file);
  if (!texture) return false;
  return initWithFile(file,
                      engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                   static_cast<float>(texture->getPixelsHigh())),
                      node);
}

bool SkeletonSprite::initWithFile(const std::string& file, const engine::Rect& rect,
                                  skeleton::SkeletonAnimation* node) {
  engine::Texture* texture = engine::TextureCache::instance().addImage(file);
  if (!texture) return false;
  node_ = node;
  scheduleUpdate();
  return initWithTexture(texture, rect);
}

// Offsets from an earlier attachment stay in force, since only the name changes. An empty name
// detaches the sprite.
void SkeletonSprite::AttachBone(const std::string& name) {
  boneName_ = name;
}

void SkeletonSprite::AttachBone(const std::string& name, float x, float y) {
  AttachBone(name);
  SetOffsetPosition(x, y);
}

void SkeletonSprite::AttachBone(const std::string& name, float x, float y, float scaleX,
                                float scaleY, float rotation) {
  AttachBone(name, x, y);
  offsetScaleX_ = scaleX;
  offsetScaleY_ = scaleY;
  offsetRotation_ = rotation;
}

const skeleton::Bone* SkeletonSprite::findBone() const {
  // The skeleton is not ours: it is only touched while it is still our parent, and the bone is
  // looked up by name each time, so a skeleton without that bone gives nothing.
  if (!node_ || getParent() != node_ || boneName_.empty()) return nullptr;
  return node_->findBone(boneName_);
}

const skeleton::Bone* SkeletonSprite::GetBone() const {
  return findBone();
}

void SkeletonSprite::update(float) {
  const skeleton::Bone* bone = findBone();
  if (!bone) return;
  // Offsets are added, not multiplied: a bone scale of 1 with an offset of 0.5 gives 1.5, and the
  // default 0 keeps the bone's scale.
  if (followScale_) setScale(bone->scaleY + offsetScaleY_, bone->scaleX + offsetScaleX_);
  // The bone's angle is subtracted, so it acts with the opposite sign: a bone at 30 with an offset
  // of 10 gives -20.
  if (followRotation_) setRotation(offsetRotation_ - bone->rotation);
  if (followPosition_) {
    engine::Vec2 position = node_->getBonePosition(*bone);
    setPosition(position.x + offsetX_, position.y + offsetY_);
  }
}
