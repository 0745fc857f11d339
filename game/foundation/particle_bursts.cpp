/*
 * Creates particle emitters from files and hangs them on a parent. The three play functions share
 * one helper that fixes the z-order and the particle mode, and two of them add a sound. Those
 * emitters are not removed when they finish, so they stay on the parent until someone removes
 * them.
 */
#include "game/foundation/particle_bursts.h"

#include "platform/engine/audio.h"
#include "platform/engine/particle_system.h"

namespace {

// Meant to lie above ordinary siblings; it orders the burst only among children of the same
// parent.
constexpr int kBurstZ = 10000000;

// A free, kept emitter of `file` at `position`, added at the burst z.
engine::ParticleSystem* FreeBurst(engine::Node* parent, const std::string& file,
                                  engine::Vec2 position) {
  engine::ParticleSystem* emitter = AddParticle(parent, file, position, false, false, kBurstZ);
  // Free particles keep their place in the world once emitted, even if the emitter or its parent
  // moves.
  if (emitter) emitter->setPositionType(engine::ParticleSystem::PositionType::Free);
  return emitter;
}

}  // namespace

engine::ParticleSystem* AddParticle(engine::Node* parent, const std::string& file,
                                    engine::Vec2 position, bool stopAtOnce, bool removeOnFinish,
                                    int z) {
  engine::ParticleSystem* emitter = engine::ParticleSystem::create(file);
  if (!emitter) return nullptr;
  emitter->setPosition(position);
  emitter->setAutoRemoveOnFinish(removeOnFinish);
  if (parent) parent->addChild(emitter, z);
  // Stopping ends emission but keeps the emitter and its settings, so a reset can start it again.
  if (stopAtOnce) emitter->stopSystem();
  return emitter;
}

engine::ParticleSystem* playParticleToolComplete(engine::Node* parent, engine::Vec2 position) {
  engine::ParticleSystem* emitter = FreeBurst(parent, "ToolApplyParticle.plist", position);
  // Played whether or not the emitter could be made, so a null result does not mean silence.
  engine::Audio::instance().playEffect("ToolApplyParticle.mp3", false, 1.0f, 0.0f, 1.0f);
  return emitter;
}

engine::ParticleSystem* playParticlePhaseComplete(engine::Node* parent) {
  engine::ParticleSystem* emitter =
      FreeBurst(parent, "ViewCmplt_StarParticle.plist", engine::Vec2(512.0f, 184.0f));
  engine::Audio::instance().playEffect("ViewCmplt_StarParticle.mp3", false, 1.0f, 0.0f, 1.0f);
  return emitter;
}

engine::ParticleSystem* playParticle(engine::Node* parent, const std::string& file,
                                     engine::Vec2 position) {
  return FreeBurst(parent, file, position);
}
