#pragma once
// The 3-2-1-GO that starts every race: a dimmer darkens the screen, the countdown layer springs in
// and the four pictures grow and shrink a second apart to the "321 go.mp3" beeps.

#include <array>
#include <functional>

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

class RaceCountdown {
 public:
  /// Adds the dimmer (opacity 0, z 999) and the parked countdown layer (z 1001) with its four
  /// pictures at scale 0 to `screen`.
  void build(engine::Node* screen);
  /// The dimmer fades in over 0.5 s and the layer eases in over 0.5 s; then the beeps play and the
  /// pictures come a second apart. When GO has shrunk (4.5 s in) the layer is parked again, the
  /// dimmer fades out over 0.2 s and `go` runs.
  void show(std::function<void()> go);

  engine::Sprite* dimmer() const { return dimmer_; }
  engine::Layer* layer() const { return layer_; }
  engine::Sprite* picture(int k) const { return pictures_.at(k); }

 private:
  engine::Sprite* dimmer_ = nullptr;
  engine::Layer* layer_ = nullptr;
  std::array<engine::Sprite*, 4> pictures_{};
};
