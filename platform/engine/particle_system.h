#pragma once
// A particle emitter read from a property list in the common particle-designer layout (gravity
// and radius modes). It emits from its first frame, stops after its duration (-1: never), and can
// remove itself once it has stopped and its last particle died. Made by its create functions
// (autoreleased) and used on the frame thread, like every node.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/blend_func.h"
#include "platform/engine/color.h"
#include "platform/engine/node.h"
#include "platform/engine/texture.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  /// The most particles one emitter keeps alive, whatever its list asks for: real lists ask for at
  /// most a few hundred, and this many keep a frame cheap.
  static constexpr int kMaxParticles = 2000;

  /// Free: particles stay where they were emitted when the emitter moves. Relative: they follow
  /// the emitter's parent but not the emitter. Grouped: they move with the emitter.
  enum class PositionType { Free, Relative, Grouped };
  /// Gravity: particles fly from the emitter and fall. Radius: they circle about it.
  enum class Mode { Gravity, Radius };

  /// The emitter in property-list file `file`; null, with a log line, when the file is missing,
  /// not a property list, or has no usable particle count. A count above kMaxParticles is capped
  /// there, with a log line.
  static ParticleSystem* create(const std::string& file);
  /// The emitter described by an already-read dictionary, its texture named relative to `folder`;
  /// null when the dictionary has no usable particle count.
  static ParticleSystem* createWithDictionary(const nlohmann::json& dictionary,
                                              const std::string& folder = "");
  /// An emitter of nothing; always true.
  bool init() override;
  /// What create() calls; false where it answers null.
  bool initWithFile(const std::string& file);
  /// What createWithDictionary() calls; false where it answers null.
  bool initWithDictionary(const nlohmann::json& dictionary, const std::string& folder);

  /// Sets how living particles move with the emitter.
  void setPositionType(PositionType type) { positionType_ = type; }
  /// How living particles move with the emitter.
  PositionType getPositionType() const { return positionType_; }
  /// When set, the emitter removes itself from its parent once it has stopped and its last particle
  /// died.
  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  /// Whether it removes itself when done (false unless set).
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  /// Stops emitting; living particles play out.
  void stopSystem();
  /// Kills every particle and starts emitting again from the beginning of the duration.
  void resetSystem();
  /// Whether it is emitting.
  bool isActive() const { return active_; }
  /// How many particles live now.
  size_t getParticleCount() const { return particles_.size(); }
  /// The most particles it keeps alive at once.
  int getTotalParticles() const { return totalParticles_; }
  /// How long it emits, in seconds (-1: for ever).
  float getDuration() const { return duration_; }
  /// Whether it runs in gravity or radius mode.
  Mode getMode() const { return mode_; }
  /// The picture file the particles are drawn with (empty when none).
  const std::string& getTextureFile() const { return textureFile_; }

  /// Calls `visit(position, size, rotation, colour)` for each living particle, its position in
  /// this node's space.
  template <class Visit>
  void forEachParticle(Visit visit) const {
    Vec2 shift = currentOrigin();
    for (const Particle& p : particles_) {
      Vec2 position =
          positionType_ == PositionType::Grouped ? p.position : p.position + (p.origin - shift);
      visit(position, p.size, p.rotation, p.color);
    }
  }

  /// Starts the per-frame update when the emitter enters a running scene.
  void onEnter() override;
  /// Emits, moves and ages the particles by `dt` seconds.
  void update(float dt) override;
  /// Draws every living particle with the texture and blend of its list.
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 private:
  struct Range {
    float value = 0;
    float variance = 0;
  };
  struct ColorRange {
    Color4F value{0, 0, 0, 0};
    Color4F variance{0, 0, 0, 0};
  };
  struct Particle {
    Vec2 position;  // relative to `origin`
    Vec2 origin;    // where the emitter was when it emitted (in the space of the position type)
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode
    Vec2 velocity;
    float radialAccel = 0;
    float tangentialAccel = 0;
    // Radius mode
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
  };
  Vec2 currentOrigin() const;
  void emit();

  std::vector<Particle> particles_;
  PositionType positionType_ = PositionType::Free;
  Mode mode_ = Mode::Gravity;
  bool active_ = true;
  bool autoRemoveOnFinish_ = false;
  bool emittedOnce_ = false;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  int totalParticles_ = 0;
  float duration_ = -1;
  float emissionRate_ = 0;
  Range life_, angle_, speed_, startSize_, endSize_, startSpin_, endSpin_;
  Range radialAccel_, tangentialAccel_, startRadius_, endRadius_, rotatePerSecond_;
  Vec2 gravity_, positionVariance_;
  ColorRange startColor_, endColor_;
  bool endSizeSameAsStart_ = false;
  bool endRadiusSameAsStart_ = false;
  std::string textureFile_;
  RefPtr<Texture> texture_;
  BlendFunc blend_;
};

}  // namespace engine
