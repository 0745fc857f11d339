#pragma once
// The anchor girl's lip-synced speech: her voice lines one after another on the screen layer while
// her mouth moves, then her closing move, a pause and the screen's next step. Both the lines and
// the steps after them are actions of the screen layer, so stopping the layer's actions (a skip)
// cancels the rest of the speech and the next step together.

#include <functional>
#include <vector>

#include "game/shell/introduction_cards.h"

namespace engine {
class Node;
}
namespace skeleton {
class SkeletonAnimation;
}

struct AnchorSpeechScript {
  /// Played one after another from 1 s after the start, each for its seconds.
  std::vector<VoiceLine> lines;
  /// Whether "Idle_EB" loops after the closing "lipsing_1_Step_3".
  bool loopIdleAtEnd = false;
  /// Seconds between the end step and the next step.
  float pause = 0;
  /// Run `pause` seconds after the end step.
  std::function<void()> next;
  /// Replaces the closing move of the anchor when set.
  std::function<void()> endStep;
};

/// Starts the speech: on the anchor's track 1 "Idle_EB", then "lipsing_1_Step_1" and the looping
/// "lipsing_1_Step_2"; on `layer` the lines from 1 s on; at T = 1 s + the lines' seconds the end
/// step ("lipsing_1_Step_3", then "Idle_EB"), and `pause` later the next step. A null anchor
/// speaks without moving. Answers T.
float AnchorSpeech(engine::Node* layer, skeleton::SkeletonAnimation* anchor,
                   AnchorSpeechScript script);
