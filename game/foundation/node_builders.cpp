/*
 * Builds the nodes that screens are made of, following one pattern: make the node, replace a
 * missing one where a fallback exists, set its scale and position, then hand it to the parent
 * through one null-tolerant helper. Sprites, buttons and labels read the design factors at the
 * moment they are built, so a later change of the factors does not rescale them. Skeleton nodes
 * take only the caller's uniform scale.
 */
#include "game/foundation/node_builders.h"

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/skeleton_data_cache.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item_image.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {

// With a null parent the child is left unattached, and the builder still returns it; the caller
// then has to add it somewhere.
void AddTo(engine::Node* parent, engine::Node* child, int z) {
  if (parent && child) parent->addChild(child, z);
}

}  // namespace

// The fallback lets callers set position and scale straight away without a null check.
engine::Sprite* SpriteOrEmpty(const std::string& file) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* createSprite(engine::Node* parent, const SpriteDef& def) {
  engine::Sprite* sprite = SpriteOrEmpty(def.file);
  DesignFactors factors = CurrentDesignFactors();
  sprite->setPosition(def.position);
  sprite->setScale(factors.sx, factors.sy);
  AddTo(parent, sprite, def.z);
  return sprite;
}

engine::Sprite* createBackground(engine::Node* parent, const std::string& file,
                                 const std::string& narrowFile) {
  engine::Vec2 centre = WindowCentre();
  // Both conditions must hold: a narrow layout without its own picture falls through to the scaled
  // `file`.
  if (isIphone5 && !narrowFile.empty()) {
    engine::Sprite* sprite = SpriteOrEmpty(narrowFile);
    sprite->setPosition(centre);
    AddTo(parent, sprite, 0);
    return sprite;
  }
  // The definition leaves out z, so its default of 0 applies, the same as in the narrow branch.
  return createSprite(parent, {file, centre});
}

engine::MenuItemImage* createButton(engine::Node* parent, const std::string& normal,
                                    const std::string& pressed,
                                    std::function<void(engine::Ref*)> handler, float x, float y) {
  engine::MenuItemImage* button =
      engine::MenuItemImage::create(normal, pressed, std::move(handler));
  DesignFactors factors = CurrentDesignFactors();
  button->setScale(factors.sx, factors.sy);
  engine::Menu* menu = engine::Menu::createWithItem(button);
  // The menu carries the position and the button the scale, so moving the returned button shifts
  // it relative to (x, y).
  menu->setPosition(x, y);
  AddTo(parent, menu, 0);
  return button;
}

engine::Label* createLabel(engine::Node* parent, const LabelDef& def) {
  engine::Label* label;
  if (def.systemFont) {
    label = engine::Label::createWithSystemFont(def.text, def.font, def.size);
  } else {
    // A missing font gives an empty label; asking for it in the missing font gets it logged.
    bool fontFound = engine::Files::instance().exists(def.font);
    label = engine::Label::createWithTTF(fontFound ? def.text : std::string(), def.font, def.size);
  }
  DesignFactors factors = CurrentDesignFactors();
  label->setTextColor(engine::Color4B(def.color.r, def.color.g, def.color.b, 255));
  // The position marks a point 70% up the label: one 40 units high on screen, placed at y 100,
  // spans 72 to 112.
  label->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
  label->setPosition(def.position);
  label->setScale(factors.sx, factors.sy);
  label->setTag(def.tag);
  AddTo(parent, label, 1);
  return label;
}

skeleton::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent,
                                                     const std::string& jsonFile,
                                                     const std::string& atlasFile, float scale,
                                                     engine::Vec2 position, int z) {
  skeleton::SkeletonAnimation* node = SkeletonDataCache::loadSkeleton(jsonFile, atlasFile, 1.0f);
  // The replacement must come before the setters below, which use the node unchecked.
  if (!node) node = skeleton::SkeletonAnimation::createEmpty();
  node->setScale(scale);
  node->setPosition(position);
  AddTo(parent, node, z);
  return node;
}

skeleton::SkeletonAnimation* createSkeletonAnimationWithData(
    engine::Node* parent, std::shared_ptr<const skeleton::SkeletonData> data, float scale,
    engine::Vec2 position, int z) {
  skeleton::SkeletonAnimation* node = skeleton::SkeletonAnimation::createWithData(std::move(data));
  node->setScale(scale);
  node->setSlotsToSetupPose();
  node->setAnimation(0, "Idle", true);
  node->setPosition(position);
  AddTo(parent, node, z);
  return node;
}
