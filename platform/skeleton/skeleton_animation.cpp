/*
 * Puts a skeleton and its animation state into a scene node. Each update advances the state,
 * applies it to the skeleton and recomputes the world transforms; drawing then asks the skeleton
 * for its quads, finds each one's texture and sends it to the renderer. Atlas page textures are
 * loaded once at set-up, and textures used as slot pictures are gathered as they are placed. The
 * node may also exist without data, in which case it has neither skeleton nor state and the calls
 * that need them do nothing or return a neutral value.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture_cache.h"
#include "platform/skeleton/atlas.h"

namespace skeleton {
namespace {

// Multiply gives src * dst + dst * (1 - alpha): an opaque 0.5 over 0.8 gives 0.4. Screen gives src
// + dst * (1 - src): 0.5 over 0.8 gives 0.9.
engine::BlendFunc blendFor(BlendMode mode) {
  using engine::BlendFactor;
  switch (mode) {
    case BlendMode::Additive:
      return engine::BlendFunc::additive();
    case BlendMode::Multiply:
      return {BlendFactor::DST_COLOR, BlendFactor::ONE_MINUS_SRC_ALPHA};
    case BlendMode::Screen:
      return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_COLOR};
    case BlendMode::Normal:
      break;
  }
  return engine::BlendFunc::alphaNonPremultiplied();
}

// Clamping first keeps the result within a byte, as tints may leave 0 to 1. Halves round up, so
// 0.5 becomes 127.5 and then 128.
uint8_t channel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

// Unlike createWithData, which accepts null data, this returns null when the atlas or the skeleton
// data fails to load.
SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& jsonFile,
                                                      const std::string& atlasFile, float scale) {
  std::shared_ptr<Atlas> atlas = Atlas::load(atlasFile);
  if (!atlas) return nullptr;
  auto data = SkeletonData::load(jsonFile, atlas, scale);
  if (!data) return nullptr;
  return createWithData(std::move(data));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
  // The node is deleted by hand if initialisation fails; otherwise autorelease takes over, and a
  // caller that wants to keep it must retain it or add it to a parent.
  auto* node = new SkeletonAnimation();
  if (!node->initWithData(std::move(data))) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data) {
  if (!Node::init()) return false;
  data_ = std::move(data);
  // Null data still counts as success and leaves skeleton_ and state_ null together.
  if (!data_) return true;
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<AnimationState>(data_);
  skeleton_->updateWorldTransform();
  attachPageTextures();
  return true;
}

// Adds one entry per page in page order, without skipping any, because textureFor uses a page's
// position as the index here.
void SkeletonAnimation::attachPageTextures() {
  if (!data_->atlas) return;
  for (const AtlasPage& page : data_->atlas->pages) {
    pageTextures_.emplace_back(engine::TextureCache::instance().addImage(page.path));
  }
}

const TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  return state_ ? state_->setAnimation(track, name, loop) : nullptr;
}

const TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                                  float delay) {
  return state_ ? state_->addAnimation(track, name, loop, delay) : nullptr;
}

void SkeletonAnimation::clearTrack(int track) {
  if (state_) state_->clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
  if (state_) state_->clearTracks();
}

const TrackEntry* SkeletonAnimation::getCurrent(int track) const {
  return state_ ? state_->current(track) : nullptr;
}

void SkeletonAnimation::setToSetupPose() {
  if (!skeleton_) return;
  skeleton_->setToSetupPose();
  // Refreshes the matrices at once, so bone positions and drawing don't show the old pose until
  // the next update.
  skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
  if (!skeleton_) return;
  skeleton_->setBonesToSetupPose();
  skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
  // World transforms depend on bones alone, so a slot reset needs no recomputation.
  if (skeleton_) skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::setTimeScale(float scale) {
  if (state_) state_->setTimeScale(scale);
}

float SkeletonAnimation::getTimeScale() const {
  return state_ ? state_->timeScale() : 1.0f;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) {
  return skeleton_ ? skeleton_->findSlot(name) : nullptr;
}

Bone* SkeletonAnimation::findBone(const std::string& name) {
  return skeleton_ ? skeleton_->findBone(name) : nullptr;
}

// The result is in the node's own space, the same space as the quads before draw applies toWorld.
engine::Vec2 SkeletonAnimation::getBonePosition(const Bone& bone) const {
  return {bone.worldX, bone.worldY};
}

bool SkeletonAnimation::setPictureAttachment(const std::string& slot, engine::Texture* texture) {
  return placePicture(texture, slot, 0, 0, 0);
}

// Records the texture in pictures_ once, however many slots use it, since the attachment itself
// carries only a raw pointer. The picture takes its size from the texture's pixels.
RegionAttachment SkeletonAnimation::makeSlotPicture(engine::Texture* texture, float x, float y,
                                                    float rotation) {
  if (!texture) return {};
  bool held = std::any_of(pictures_.begin(), pictures_.end(),
                          [texture](const auto& kept) { return kept.get() == texture; });
  if (!held) pictures_.emplace_back(texture);
  return Skeleton::pictureAttachment(texture, static_cast<float>(texture->getPixelsWide()),
                                     static_cast<float>(texture->getPixelsHigh()), x, y, rotation);
}

bool SkeletonAnimation::placePicture(engine::Texture* texture, const std::string& slot, float x,
                                     float y, float rotation) {
  // Checking the slot before making the picture keeps a texture for an unknown slot out of
  // pictures_.
  if (!skeleton_ || !texture || !skeleton_->findSlot(slot)) return false;
  return skeleton_->setPictureAttachment(slot, makeSlotPicture(texture, x, y, rotation));
}

// This is the attachment's own rotation on the bone, without the bone's rotation; an unknown or
// empty slot gives 0.
float SkeletonAnimation::currentRotation(const std::string& slot) {
  Slot* found = findSlot(slot);
  return found && found->attachment ? found->attachment->rotation : 0;
}

bool SkeletonAnimation::setSlotPicture(const std::string& file, const std::string& slot, float x,
                                       float y, float rotation) {
  return placePicture(engine::TextureCache::instance().addImage(file), slot, x, y, rotation);
}

// A null sprite gives a null texture, which placePicture refuses. The x offset is negated here,
// unlike in the file form: x = 10 places the picture at -10 on the bone.
bool SkeletonAnimation::setSlotPicture(const engine::Sprite* sprite, const std::string& slot,
                                       float x, float y, float rotation) {
  return placePicture(sprite ? sprite->getTexture() : nullptr, slot, -x, y, rotation);
}

bool SkeletonAnimation::setSlotPictureKeepingRotation(const std::string& file,
                                                      const std::string& slot, float x, float y) {
  // The rotation is read before the new picture replaces the attachment it comes from.
  return setSlotPicture(file, slot, x, y, currentRotation(slot));
}

bool SkeletonAnimation::setSlotPictureKeepingRotation(const engine::Sprite* sprite,
                                                      const std::string& slot, float x, float y) {
  return setSlotPicture(sprite, slot, x, y, currentRotation(slot));
}

// Bounds the corners of the visible quads in node space, then maps that box to the parent's space.
// The pose is the one last computed, and quads_ is refilled here just as in draw. Quads whose
// texture is missing still count, though draw skips them.
engine::Rect SkeletonAnimation::getBoundingBox() const {
  if (!skeleton_) return getNodeToParentTransform().apply(engine::Rect());
  skeleton_->regionQuads(quads_);
  if (quads_.empty()) return getNodeToParentTransform().apply(engine::Rect());
  // Starting from a real corner rather than zero keeps the origin out of the box when the skeleton
  // lies away from it.
  float x0 = quads_[0].x[0], x1 = x0, y0 = quads_[0].y[0], y1 = y0;
  for (const RegionQuad& q : quads_) {
    for (int i = 0; i < 4; ++i) {
      x0 = std::min(x0, q.x[i]);
      x1 = std::max(x1, q.x[i]);
      y0 = std::min(y0, q.y[i]);
      y1 = std::max(y1, q.y[i]);
    }
  }
  return getNodeToParentTransform().apply(engine::Rect(x0, y0, x1 - x0, y1 - y0));
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
  // skeleton_ needs no check of its own, since it is created together with state_.
  if (!state_) return;
  state_->update(dt);
  state_->apply(*skeleton_);
  // Must follow apply, so that the matrices reflect the pose just applied.
  skeleton_->updateWorldTransform();
}

// A quad without a page is a picture and carries its texture directly. Otherwise the page's
// distance from the start of the atlas array gives its index in pageTextures_.
const engine::Texture* SkeletonAnimation::textureFor(const RegionQuad& quad) const {
  if (!quad.page) return static_cast<const engine::Texture*>(quad.texture);
  const auto& pages = data_->atlas->pages;
  size_t index = static_cast<size_t>(quad.page - pages.data());
  return index < pageTextures_.size() ? pageTextures_[index].get() : nullptr;
}

void SkeletonAnimation::draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
                             float opacity) {
  if (!skeleton_) return;
  skeleton_->regionQuads(quads_);
  engine::Color3B tint = getColor();
  for (const RegionQuad& q : quads_) {
    const engine::Texture* texture = textureFor(q);
    if (!texture) continue;
    // Node colour is 0 to 255 and quad colour 0 to 1: red 0.5 under a node tint of 128 gives 64.
    // Opacity scales alpha alone, leaving the colour channels not premultiplied.
    engine::Color4B color{channel(q.color.r * tint.r / 255.0f),
                          channel(q.color.g * tint.g / 255.0f),
                          channel(q.color.b * tint.b / 255.0f), channel(q.color.a * opacity)};
    // Region corners come bottom-left, top-left, top-right, bottom-right.
    static constexpr int kCorner[4] = {0, 3, 1, 2};
    // Reordering through kCorner hands the renderer bottom-left, bottom-right, top-left,
    // top-right, with each position and its texture coordinates moved together.
    engine::Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
      int c = kCorner[i];
      quad[i] = {toWorld.apply(engine::Vec2(q.x[c], q.y[c])), color, engine::Vec2(q.u[c], q.v[c])};
    }
    renderer.addQuad(texture, blendFor(q.blend), quad, getGlobalZOrder());
  }
}

}  // namespace skeleton
