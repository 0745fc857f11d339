#pragma once
// The people on the stage: the anchor girl and the three contestants (1 India, 2 United States,
// 3 England) in their front and back views. Their skeletons carry the props of every stage scene;
// each builder hides the props the stage does not show, and the anchor's contest sash.

#include <string>

#include "platform/engine/geometry.h"

namespace engine {
class Node;
}
namespace skeleton {
class SkeletonAnimation;
}

/// The anchor girl ("Anchor_Girl") at `scale` at the window point `position`, z 1, sash hidden.
skeleton::SkeletonAnimation* createAnchorGirl(engine::Node* parent, float scale,
                                              engine::Vec2 position);
/// Contestant `contestant` from the front ("Boy_%d") at `scale` and `position`, added at `z`, with
/// "backet_1", "steem_1", "food", "oil", the sash "MR" and every "TableItem" slot hidden.
skeleton::SkeletonAnimation* createFrontView(engine::Node* parent, int contestant, float scale,
                                             engine::Vec2 position, int z);
/// Contestant `contestant` from the back ("Back_Boy_%d") at `scale` and `position`, added at `z`,
/// with "backet_1" and every "TableItem" slot hidden.
skeleton::SkeletonAnimation* createBackView(engine::Node* parent, int contestant, float scale,
                                            engine::Vec2 position, int z);

/// How long to wait for `animation` of `node` less `less` seconds: never below 0, so a missing
/// animation (which lasts 0 s) waits 0 s.
float AnimationWait(skeleton::SkeletonAnimation* node, const std::string& animation,
                    float less = 0);
