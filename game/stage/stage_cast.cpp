/*
 * Creates the characters shared by the stage shows and hides the slots of their skeletons that
 * should not be seen at first. The contestant builders differ in file prefix and in which slots
 * they hide.
 */
#include "game/stage/stage_cast.h"

#include <algorithm>

#include "game/foundation/node_builders.h"
#include "game/foundation/skeleton_queries.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr const char* kSash = "MR";
constexpr const char* kTableItems = "TableItem";

skeleton::SkeletonAnimation* Contestant(engine::Node* parent, const std::string& prefix,
                                        int contestant, float scale, engine::Vec2 position, int z) {
  // The number completes the file name, so "Boy_" and 2 load Boy_2.json with Boy_2.atlas.
  std::string name = prefix + std::to_string(contestant);
  return createSkeletonAnimation(parent, name + ".json", name + ".atlas", scale, position, z);
}
}  // namespace

skeleton::SkeletonAnimation* createAnchorGirl(engine::Node* parent, float scale,
                                              engine::Vec2 position) {
  skeleton::SkeletonAnimation* anchor =
      createSkeletonAnimation(parent, "Anchor_Girl.json", "Anchor_Girl.atlas", scale, position, 1);
  HideSlot(anchor, kSash);
  return anchor;
}

skeleton::SkeletonAnimation* createFrontView(engine::Node* parent, int contestant, float scale,
                                             engine::Vec2 position, int z) {
  skeleton::SkeletonAnimation* view = Contestant(parent, "Boy_", contestant, scale, position, z);
  // These slots are hidden by full name, whereas the table items below are matched by a part of
  // it.
  for (const char* slot : {"backet_1", "steem_1", "food", "oil", kSash}) HideSlot(view, slot);
  HideSlotSubStr(view, kTableItems);
  return view;
}

skeleton::SkeletonAnimation* createBackView(engine::Node* parent, int contestant, float scale,
                                            engine::Vec2 position, int z) {
  skeleton::SkeletonAnimation* view =
      Contestant(parent, "Back_Boy_", contestant, scale, position, z);
  HideSlot(view, "backet_1");
  HideSlotSubStr(view, kTableItems);
  return view;
}

float AnimationWait(skeleton::SkeletonAnimation* node, const std::string& animation, float less) {
  return std::max(0.0f, GetAnimationDuration(node, animation) - less);
}
