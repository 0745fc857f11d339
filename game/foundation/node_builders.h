#pragma once
// The builders every screen uses: sprites, labels, buttons and skeleton nodes made, scaled into the
// design space and added to a parent, which owns them from then on. Each returns a plain pointer,
// valid while the parent lives, and never null: a missing picture, font or skeleton file gives an
// empty node (the engine logs the file), added all the same.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/geometry.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
class SkeletonData;
}  // namespace skeleton

/// A sprite of `file`, or an empty one (content size 0) when the picture is missing (the engine
/// logs it); unscaled and not added anywhere.
engine::Sprite* SpriteOrEmpty(const std::string& file);

/// A sprite: its picture, where it stands in its parent and its z-order there.
struct SpriteDef {
  std::string file;
  engine::Vec2 position;
  int z = 0;
};

/// A sprite of `def.file` at `def.position`, scaled by the design factors (sx, sy), added at
/// `def.z`.
engine::Sprite* createSprite(engine::Node* parent, const SpriteDef& def);

/// A sprite at the window centre, added at z 0: on the narrow layout (isIphone5) with a
/// `narrowFile` given, that picture unscaled; else `file` scaled by the design factors.
engine::Sprite* createBackground(engine::Node* parent, const std::string& file,
                                 const std::string& narrowFile = {});

/// A picture button (`handler` runs with the button when it is pressed), design-scaled, alone in a
/// button menu at (x, y) that is added to the parent. Returns the button.
engine::MenuItemImage* createButton(engine::Node* parent, const std::string& normal,
                                    const std::string& pressed,
                                    std::function<void(engine::Ref*)> handler, float x, float y);

/// A label: its text, its font (a TrueType file, or a system font's name when `systemFont`),
/// size and colour, where it stands in its parent and its tag there.
struct LabelDef {
  std::string text{};
  std::string font{};
  engine::Vec2 position{};
  float size = 24;
  engine::Color3B color = engine::Color3B::white();
  int tag = 0;
  bool systemFont = false;
};

/// A label of `def`, anchor (0.5, 0.7), design-scaled, added at z 1. A TrueType font that is
/// missing gives an empty label (the engine logs the file).
engine::Label* createLabel(engine::Node* parent, const LabelDef& def);

/// A skeleton node of `jsonFile` and `atlasFile` through the skeleton-data cache (load scale 1.0),
/// with the uniform node scale `scale`, at `position`, added at `z`; no animation is set. Missing
/// or broken files give an empty skeleton node.
skeleton::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent,
                                                     const std::string& jsonFile,
                                                     const std::string& atlasFile, float scale,
                                                     engine::Vec2 position, int z);
/// A skeleton node on parsed `data` (shared, not owned; null gives an empty node), uniform
/// `scale`, slots in the setup pose, "Idle" looping on track 0, at `position`, added at `z`.
skeleton::SkeletonAnimation* createSkeletonAnimationWithData(
    engine::Node* parent, std::shared_ptr<const skeleton::SkeletonData> data, float scale,
    engine::Vec2 position, int z);
