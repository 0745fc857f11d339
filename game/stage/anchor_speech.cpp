/*
 * Queues the anchor's mouth moves on her skeleton and starts two sequences on the layer side by
 * side: one plays the voice lines, the other waits out their summed seconds and then runs the end
 * step, the pause and the next step. Nothing links the two but that sum, so a wrong length in a
 * line shifts the closing move against the voice.
 */
#include "game/stage/anchor_speech.h"

#include <utility>

#include "game/foundation/sound_action.h"
#include "platform/engine/actions.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr float kFirstLineDelay = 1.0f;
}

float AnchorSpeech(engine::Node* layer, skeleton::SkeletonAnimation* anchor,
                   AnchorSpeechScript script) {
  if (anchor) {
    anchor->setAnimation(1, "Idle_EB", false);
    anchor->addAnimation(1, "lipsing_1_Step_1", false, 0);
    anchor->addAnimation(1, "lipsing_1_Step_2", true, 0);
  }
  if (!layer) return 0;

  // Lines of 5.72 s and 6.58 s give 1 + 5.72 + 6.58 = 13.3 s.
  float end = kFirstLineDelay;
  std::vector<engine::FiniteTimeAction*> voice{engine::DelayTime::create(kFirstLineDelay)};
  for (const VoiceLine& line : script.lines) {
    voice.push_back(SoundAction::create(line.file, line.seconds, 0));
    end += line.seconds;
  }
  layer->runAction(engine::Sequence::create(voice));

  bool loop = script.loopIdleAtEnd;
  std::function<void()> endStep = std::move(script.endStep);
  if (!endStep) {
    endStep = [anchor, loop] {
      if (!anchor) return;
      anchor->setAnimation(1, "lipsing_1_Step_3", false);
      anchor->addAnimation(1, "Idle_EB", loop, 0);
    };
  }
  std::function<void()> next = std::move(script.next);
  layer->runAction(engine::Sequence::create(
      engine::DelayTime::create(end), engine::CallFunc::create(std::move(endStep)),
      engine::DelayTime::create(script.pause), engine::CallFunc::create([next] {
        if (next) next();
      })));
  return end;
}
