#pragma once
// The stage lights of the stage shows, built once by each stage screen on its layer: a blinking
// floor light, two swinging ceiling spots, three small spots that flash one by one, and the six
// stage lamps on the stage sides, two of them sweeping. Each build draws its own flash timings;
// within one screen the rhythm never changes.

#include <array>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// Where the six stage lamps stand: on the stage, or a little lower for the proposal round.
enum class StageLamps { Stage, Proposal };

/// The lights a stage screen keeps: the three flashing spots and the six stage lamps.
struct StageLightSet {
  std::array<engine::Sprite*, 3> spots{};
  std::array<engine::Sprite*, 6> lamps{};
};

/// Builds the twelve lights on `layer` in their order, each running its endless motion. The floor
/// light waits 1 + r1 s and blinks once over 1 + r2 s; each spot waits 1 + 2r s, lights up for a
/// second and goes dim again (r, r1, r2 drawn in [0, 1] as each light is built).
StageLightSet LightEffect(engine::Node* layer, StageLamps lamps = StageLamps::Stage);
