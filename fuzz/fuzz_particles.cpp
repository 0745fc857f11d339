// Fuzz target: a particle property list (XML or binary) made into an emitter, which then runs
// for a few seconds of frames, so that every value the list gives is used.

#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/property_list.h"
#include "platform/engine/ref.h"

namespace {

// A steady frame, a hitch and a frame of no time, as a running game gives them.
constexpr float kFrames[] = {1 / 60.0f, 1 / 60.0f, 0.5f, 0, 1 / 60.0f, 2.0f, 1 / 30.0f};
constexpr int kRounds = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quietLog();
  auto list = engine::parsePropertyList(fuzzing::asText(data, size));
  if (list) {
    engine::RefPtr<engine::ParticleSystem> emitter(
        engine::ParticleSystem::createWithDictionary(*list, "particles"));
    if (emitter) {
      for (int round = 0; round < kRounds; ++round) {
        for (float dt : kFrames) emitter->update(dt);
        if (emitter->getParticleCount() > static_cast<size_t>(emitter->getTotalParticles()) ||
            emitter->getTotalParticles() > engine::ParticleSystem::kMaxParticles) {
          std::fprintf(stderr, "fuzz particles: %zu particles alive\n",
                       emitter->getParticleCount());
          std::abort();
        }
      }
      emitter->stopSystem();
      emitter->update(1);
    }
  }
  engine::AutoreleasePool::drain();
  engine::ResetEngineState();
  return 0;
}
