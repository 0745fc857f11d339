/*
 * Turns a particle dictionary into ranges of settings, then spawns, ages and draws particles from
 * them. The create functions build an emitter through initWithDictionary(), which has to succeed
 * before anything can be emitted. After onEnter() has scheduled it, each update() first emits what
 * the elapsed time owes through emit(), then moves, fades and removes the living particles. Both
 * steps share particles_, whose size stays within totalParticles_. Positions are stored relative
 * to the origin at emission, and draw() reads them back through forEachParticle(), which corrects
 * for how far that origin has since moved.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/property_list.h"
#include "platform/engine/random.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture_cache.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A string counts as a number if it starts with one, so "12px" gives 12, while "" or "abc" gives
// the fallback, as does a missing key or a value of another type.
float number(const Json& dict, const char* key, float fallback = 0) {
  auto it = dict.find(key);
  if (it == dict.end()) return fallback;
  if (it->is_number()) return it->get<float>();
  if (it->is_string()) {
    // Some exporters write numbers as strings.
    const std::string& text = it->get_ref<const std::string&>();
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str()) return value;
  }
  return fallback;
}

std::string text(const Json& dict, const char* key) {
  auto it = dict.find(key);
  return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float randomMinus1To1() {
  return Random::instance().minusOneToOne();
}

float vary(float value, float variance) {
  return value + variance * randomMinus1To1();
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

constexpr float kDegreesToRadians = static_cast<float>(std::numbers::pi / 180.0);

// The GL blend factor numbers that particle lists use; `fallback` for any other number (one
// beyond int range included, so it is never converted).
BlendFactor blendFactor(float gl, BlendFactor fallback) {
  // Written as a negated range test so that NaN, which fails every comparison, also takes the
  // fallback. A fraction is cut off by the cast: 770.5 reads as 0x302.
  if (!(gl >= 0 && gl < 0x308)) return fallback;
  switch (static_cast<int>(gl)) {
    case 0:
      return BlendFactor::ZERO;
    case 1:
      return BlendFactor::ONE;
    case 0x300:
      return BlendFactor::SRC_COLOR;
    case 0x301:
      return BlendFactor::ONE_MINUS_SRC_COLOR;
    case 0x302:
      return BlendFactor::SRC_ALPHA;
    case 0x303:
      return BlendFactor::ONE_MINUS_SRC_ALPHA;
    case 0x304:
      return BlendFactor::DST_ALPHA;
    case 0x305:
      return BlendFactor::ONE_MINUS_DST_ALPHA;
    case 0x306:
      return BlendFactor::DST_COLOR;
    case 0x307:
      return BlendFactor::ONE_MINUS_DST_COLOR;
    default:
      return fallback;
  }
}

// The particle designer marks "end size equals start size" and "no end radius" with -1.
constexpr float kSameAsStart = -1;

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
  auto* system = new (std::nothrow) ParticleSystem();
  if (system && system->initWithFile(file)) {
    system->autorelease();
    return system;
  }
  // A failed emitter was not yet autoreleased, so it is deleted directly here; deleting null after
  // a failed allocation does nothing.
  delete system;
  return nullptr;
}

ParticleSystem* ParticleSystem::createWithDictionary(const nlohmann::json& dictionary,
                                                     const std::string& folder) {
  auto* system = new (std::nothrow) ParticleSystem();
  if (system && system->initWithDictionary(dictionary, folder)) {
    system->autorelease();
    return system;
  }
  delete system;
  return nullptr;
}

bool ParticleSystem::init() {
  return Node::init();
}

bool ParticleSystem::initWithFile(const std::string& file) {
  auto dictionary = loadPropertyList(file);
  if (!dictionary) return false;
  // For "fx/smoke.plist" this is "fx", the first place the texture is looked for; a bare file name
  // gives an empty folder.
  std::string folder = std::filesystem::path(file).parent_path().string();
  if (!initWithDictionary(*dictionary, folder)) {
    log("broken particle list: %s", file.c_str());
    return false;
  }
  return true;
}

bool ParticleSystem::initWithDictionary(const nlohmann::json& d, const std::string& folder) {
  if (!d.is_object() || !init()) return false;
  float maxParticles = number(d, "maxParticles");
  // A missing count reads as 0 and is refused, and so is NaN, because the test is negated. The cap
  // below then keeps the value within int range before the cast, which cuts 12.7 to 12.
  if (!(maxParticles >= 1)) return false;
  if (maxParticles > kMaxParticles) {
    log("particle list asks for %g particles; capped at %d", static_cast<double>(maxParticles),
        kMaxParticles);
    maxParticles = kMaxParticles;
  }
  totalParticles_ = static_cast<int>(maxParticles);
  // Emission stops at totalParticles_, so this one allocation serves the emitter's whole life.
  particles_.reserve(static_cast<size_t>(totalParticles_));
  // A list without a duration emits endlessly, since update() ends emission by time just for
  // durations of 0 or more.
  duration_ = number(d, "duration", -1);
  mode_ = number(d, "emitterType") == 1 ? Mode::Radius : Mode::Gravity;
  angle_ = {number(d, "angle"), number(d, "angleVariance")};
  life_ = {number(d, "particleLifespan"), number(d, "particleLifespanVariance")};
  startSize_ = {number(d, "startParticleSize"), number(d, "startParticleSizeVariance")};
  endSize_ = {number(d, "finishParticleSize"), number(d, "finishParticleSizeVariance")};
  endSizeSameAsStart_ = endSize_.value == kSameAsStart;
  startSpin_ = {number(d, "rotationStart"), number(d, "rotationStartVariance")};
  endSpin_ = {number(d, "rotationEnd"), number(d, "rotationEndVariance")};
  // Keys are glued from three parts: "startColor", "Red" and "Variance" read
  // "startColorRedVariance". A channel that is absent becomes 0.
  auto color = [&](const char* prefix) {
    std::string p(prefix);
    auto get = [&](const char* channel, const char* suffix) {
      return number(d, (p + channel + suffix).c_str());
    };
    return ColorRange{{get("Red", ""), get("Green", ""), get("Blue", ""), get("Alpha", "")},
                      {get("Red", "Variance"), get("Green", "Variance"), get("Blue", "Variance"),
                       get("Alpha", "Variance")}};
  };
  startColor_ = color("startColor");
  endColor_ = color("finishColor");
  positionVariance_ = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
  speed_ = {number(d, "speed"), number(d, "speedVariance")};
  gravity_ = {number(d, "gravityx"), number(d, "gravityy")};
  radialAccel_ = {number(d, "radialAcceleration"), number(d, "radialAccelVariance")};
  tangentialAccel_ = {number(d, "tangentialAcceleration"), number(d, "tangentialAccelVariance")};
  // Particles in radius mode start at the list's maximum radius and travel to its minimum.
  startRadius_ = {number(d, "maxRadius"), number(d, "maxRadiusVariance")};
  endRadius_ = {number(d, "minRadius"), number(d, "minRadiusVariance")};
  endRadiusSameAsStart_ = endRadius_.value == kSameAsStart;
  rotatePerSecond_ = {number(d, "rotatePerSecond"), number(d, "rotatePerSecondVariance")};
  blend_ = {
      blendFactor(number(d, "blendFuncSource", 0x302), BlendFactor::SRC_ALPHA),
      blendFactor(number(d, "blendFuncDestination", 0x303), BlendFactor::ONE_MINUS_SRC_ALPHA)};
  float rate = number(d, "emissionRate");
  // Without a rate of its own, the emitter replaces particles as fast as they die: 100 particles
  // living 2 seconds give 50 per second. With no lifespan either, the rate is 0 and update() emits
  // nothing.
  emissionRate_ = rate > 0 ? rate : (life_.value > 0 ? totalParticles_ / life_.value : 0);
  std::string texture = text(d, "textureFileName");
  if (texture.empty()) {
    log("particle list without a texture");
  } else {
    // A file beside the list wins over the same name looked up as it stands. A missing texture
    // does not fail the load: the particles still live, but draw() skips them.
    std::string besideList = folder.empty() ? texture : folder + "/" + texture;
    textureFile_ = Files::instance().exists(besideList) ? besideList : texture;
    texture_ = RefPtr<Texture>(TextureCache::instance().addImage(textureFile_));
  }
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Called once at emission, to fill a particle's origin, and again when drawing; the difference
// undoes the emitter's movement. In Free mode, a particle at (5, 0) emitted with the emitter at
// world x 100 is visited at (-25, 0) once an unrotated, unscaled emitter reaches 130, so it stays
// at world x 105. Both calls must use the same position type, so changing the type while particles
// live mixes two spaces.
Vec2 ParticleSystem::currentOrigin() const {
  switch (positionType_) {
    case PositionType::Free:
      return convertToWorldSpace(Vec2());
    case PositionType::Relative:
      return getPosition();
    case PositionType::Grouped:
      break;
  }
  return {};
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

// Clearing emittedOnce_ makes the next update() emit at once again, without waiting for a full
// interval.
void ParticleSystem::resetSystem() {
  active_ = true;
  emittedOnce_ = false;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

// Adds one particle with its own random draw of every range. The caller checks for room first. The
// delta fields are rates per second, which update() multiplies by the frame time.
void ParticleSystem::emit() {
  Particle p;
  p.timeToLive = std::max(0.0f, vary(life_.value, life_.variance));
  // Particles leave from the emitter's own origin; the node position places the emitter.
  p.position =
      Vec2(positionVariance_.x * randomMinus1To1(), positionVariance_.y * randomMinus1To1());
  auto channel = [](float v, float var) { return clamp01(vary(v, var)); };
  Color4F start{channel(startColor_.value.r, startColor_.variance.r),
                channel(startColor_.value.g, startColor_.variance.g),
                channel(startColor_.value.b, startColor_.variance.b),
                channel(startColor_.value.a, startColor_.variance.a)};
  Color4F end{channel(endColor_.value.r, endColor_.variance.r),
              channel(endColor_.value.g, endColor_.variance.g),
              channel(endColor_.value.b, endColor_.variance.b),
              channel(endColor_.value.a, endColor_.variance.a)};
  p.color = start;
  // A particle with no lifetime would divide by zero below; it is removed in the aging pass of the
  // same update().
  float life = p.timeToLive > 0 ? p.timeToLive : 1;
  // A channel going from 1.0 to 0.2 over 2 seconds changes by -0.4 per second.
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};
  p.size = std::max(0.0f, vary(startSize_.value, startSize_.variance));
  // Reuses the size already varied, so the rate is 0 and the particle keeps it.
  float endSize =
      endSizeSameAsStart_ ? p.size : std::max(0.0f, vary(endSize_.value, endSize_.variance));
  p.deltaSize = (endSize - p.size) / life;
  p.rotation = vary(startSpin_.value, startSpin_.variance);
  p.deltaRotation = (vary(endSpin_.value, endSpin_.variance) - p.rotation) / life;
  p.origin = currentOrigin();
  float a = vary(angle_.value, angle_.variance) * kDegreesToRadians;
  if (mode_ == Mode::Gravity) {
    float speed = vary(speed_.value, speed_.variance);
    p.velocity = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = vary(radialAccel_.value, radialAccel_.variance);
    p.tangentialAccel = vary(tangentialAccel_.value, tangentialAccel_.variance);
  } else {
    p.radius = vary(startRadius_.value, startRadius_.variance);
    float endRadius =
        endRadiusSameAsStart_ ? p.radius : vary(endRadius_.value, endRadius_.variance);
    p.deltaRadius = (endRadius - p.radius) / life;
    p.angle = a;
    // Held in radians per second, whatever the field's name says, because update() adds it
    // straight to the angle in radians.
    p.degreesPerSecond =
        vary(rotatePerSecond_.value, rotatePerSecond_.variance) * kDegreesToRadians;
    // Replaces the position drawn from the position variance above. Angle 0 with radius 50 puts
    // the particle at (-50, 0).
    p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  RefPtr<Node> keepAlive(this);  // removing itself below must not free it mid-call
  if (active_ && emissionRate_ > 0) {
    // emitCounter_ holds emission time not yet spent. At 10 particles per second, a first frame of
    // 0.25 seconds emits one at once, leaving 0.15, then one more in the loop, leaving 0.05 for
    // the next frame.
    double interval = 1.0 / emissionRate_;
    emitCounter_ += dt;
    if (!emittedOnce_ && static_cast<int>(particles_.size()) < totalParticles_) {
      emit();  // the first frame always shows a particle
      // Held at 0 because the first particle usually comes before a whole interval has passed.
      emitCounter_ = std::max(0.0, emitCounter_ - interval);
      emittedOnce_ = true;
    }
    while (static_cast<int>(particles_.size()) < totalParticles_ && emitCounter_ >= interval) {
      emit();
      emitCounter_ -= interval;
    }
    // Time owed while full is dropped; otherwise it would pile up and burst out as soon as
    // particles died.
    if (static_cast<int>(particles_.size()) >= totalParticles_) emitCounter_ = 0;
    elapsed_ += dt;
    if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap, which avoids shifting the rest but changes their order.
      // The index stays put so that the moved particle is aged too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (mode_ == Mode::Gravity) {
      Vec2 radial;
      float length = p.position.length();
      // A particle exactly on the origin has no outward direction, so radial and tangential pull
      // are both zero there and gravity alone acts.
      if (length > 0) radial = p.position / length;
      Vec2 tangential(-radial.y, radial.x);
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
      // Velocity changes first and the move uses the new value, so swapping these two lines would
      // alter every path.
      p.velocity += accel * dt;
      p.position += p.velocity * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
               clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
  if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
    unscheduleUpdate();
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  if (!texture_ || particles_.empty()) return;
  forEachParticle([&](Vec2 centre, float size, float rotation, Color4F color) {
    float half = size / 2;
    // Negated because positive angles turn counterclockwise in this formula: a rotation of 90
    // takes the corner offset (1, 0) to (0, -1).
    double radians = -rotation * std::numbers::pi / 180.0;  // clockwise degrees
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    auto corner = [&](float x, float y) {
      return toWorld.apply(Vec2(centre.x + x * c - y * s, centre.y + x * s + y * c));
    };
    // update() and emit() keep the channels within 0 to 1, so they fit a byte; alpha also relies
    // on an opacity in that range.
    Color4B tint{static_cast<uint8_t>(std::lround(color.r * 255)),
                 static_cast<uint8_t>(std::lround(color.g * 255)),
                 static_cast<uint8_t>(std::lround(color.b * 255)),
                 static_cast<uint8_t>(std::lround(color.a * opacity * 255))};
    // The corners run bottom left, bottom right, top left, top right, with texture v at 1 along
    // the bottom.
    Vertex quad[4] = {{corner(-half, -half), tint, {0, 1}},
                      {corner(half, -half), tint, {1, 1}},
                      {corner(-half, half), tint, {0, 0}},
                      {corner(half, half), tint, {1, 0}}};
    renderer.addQuad(texture_.get(), blend_, quad, getGlobalZOrder());
  });
}

}  // namespace engine
