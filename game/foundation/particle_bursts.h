#pragma once
// Particle bursts from property-list files, added to a parent; positions are used unscaled. Each
// returns the emitter, or null (logged by the engine) when its file cannot be read.

#include <string>

#include "platform/engine/geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

/// The emitter of `file` at `position`, added at `z`; removed when finished if `removeOnFinish`;
/// stopped at once if `stopAtOnce`, ready to be fired later with a reset.
engine::ParticleSystem* AddParticle(engine::Node* parent, const std::string& file,
                                    engine::Vec2 position, bool stopAtOnce, bool removeOnFinish,
                                    int z);
/// "ToolApplyParticle.plist" at `position`, free particles, kept, z 10000000; plays
/// "ToolApplyParticle.mp3".
engine::ParticleSystem* playParticleToolComplete(engine::Node* parent, engine::Vec2 position);
/// "ViewCmplt_StarParticle.plist" at window point (512, 184), free, kept, z 10000000; plays
/// "ViewCmplt_StarParticle.mp3".
engine::ParticleSystem* playParticlePhaseComplete(engine::Node* parent);
/// The emitter of `file` at `position`, free, kept, z 10000000; no sound.
engine::ParticleSystem* playParticle(engine::Node* parent, const std::string& file,
                                     engine::Vec2 position);
