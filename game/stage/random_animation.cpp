/*
 * Keeps idle characters moving by topping up track 1 just before it runs out.
 */
#include "game/stage/random_animation.h"

#include "platform/engine/random.h"
#include "platform/skeleton/skeleton_animation.h"

void randomAnimation(const std::vector<IdleSkeleton>& skeletons) {
  for (const IdleSkeleton& idle : skeletons) {
    skeleton::SkeletonAnimation* node = idle.skeleton;
    if (!node || idle.moves.empty() || node->getOpacity() != 255) continue;
    const skeleton::TrackEntry* current = node->getCurrent(1);
    // An entry already waiting means the track is supplied; without this test, a call every frame
    // would pile up moves endlessly.
    if (current && current->hasNext()) continue;
    size_t move = engine::Random::instance().next32() % idle.moves.size();
    node->addAnimation(1, idle.moves[move], false, 0);
    for (const std::string& next : idle.then) node->addAnimation(1, next, false, 0);
  }
}
