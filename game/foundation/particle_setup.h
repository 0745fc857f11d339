#pragma once
// A layer that fires one particle burst with its sound after a delay: the level-complete stars, or
// the tool-complete burst at a point. Each firing adds a new emitter that stays until the layer
// goes.

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace engine {
class Scene;
}

class ParticleSetup : public engine::Layer {
 public:
  static ParticleSetup* create() { return engine::createAutoreleased<ParticleSetup>(); }
  /// A scene holding a new particle layer.
  static engine::Scene* scene();
  bool init() override;

  /// Stores what to fire and schedules ResetTimer once after `delay` seconds. The firing reads the
  /// stored values when it runs, so a later call before it decides what it shows.
  void ResetParticle(bool stars, engine::Vec2 position, float delay);
  /// Stars: "PARTICLE.mp3" and "ViewCmplt_StarParticle.plist" at (half the window width, 100),
  /// z 9990. Otherwise: "PARTICLE 1.mp3" and "ToolCompleteParticle.plist" at the stored position,
  /// z 10000. The emitter is design-scaled and restarted.
  void ResetTimer(float dt);

 private:
  bool stars_ = false;
  engine::Vec2 position_;
};
