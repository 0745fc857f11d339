/*
 * Plays a delayed burst in two steps: one call stores the kind and position and starts a timer,
 * and the timer plays the sound and builds the emitter from the stored values. The layer must be
 * running in a scene for its timer to fire.
 */
#include "game/foundation/particle_setup.h"

#include "game/foundation/design_space.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene.h"

engine::Scene* ParticleSetup::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene) {
    if (ParticleSetup* layer = create()) scene->addChild(layer);
  }
  return scene;
}

bool ParticleSetup::init() {
  return engine::Layer::init();
}

void ParticleSetup::ResetParticle(bool stars, engine::Vec2 position, float delay) {
  stars_ = stars;
  position_ = position;
  scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
  constexpr int kStarsZ = 9990;
  constexpr int kToolCompleteZ = 10000;
  // The sound comes before the emitter is checked, so it is heard even when the particle file
  // cannot be read.
  engine::Audio::instance().playEffect(stars_ ? "PARTICLE.mp3" : "PARTICLE 1.mp3", false, 1.0f,
                                       0.0f, 1.0f);
  engine::ParticleSystem* emitter = engine::ParticleSystem::create(
      stars_ ? "ViewCmplt_StarParticle.plist" : "ToolCompleteParticle.plist");
  if (!emitter) return;
  DesignFactors factors = CurrentDesignFactors();
  emitter->setScale(factors.sx, factors.sy);
  if (stars_) {
    // Stars ignore the stored position: in a window 1024 wide they appear at (512, 100).
    emitter->setPosition(engine::Director::instance().getWinSize().width / 2, 100.0f);
  } else {
    emitter->setPosition(position_);
  }
  addChild(emitter, stars_ ? kStarsZ : kToolCompleteZ);
  emitter->resetSystem();
}
