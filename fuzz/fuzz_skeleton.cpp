// Fuzz target: skeleton JSON read against an atlas, then posed by every animation it holds. The
// input is the atlas text, a NUL byte, then the skeleton JSON; an input without a NUL is JSON
// alone, read against a small atlas of our own (regions "body", "arm", "head", "box").

#include <cstring>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"

namespace {

constexpr std::string_view kDefaultAtlas =
    "parts.png\nsize: 64,64\nfilter: Linear,Linear\n"
    "body\n  xy: 0, 0\n  size: 20, 40\n"
    "arm\n  rotate: true\n  xy: 20, 0\n  size: 8, 16\n  orig: 10, 20\n  offset: 1, 2\n"
    "head\n  xy: 32, 0\n  size: 32, 32\n"
    "box\n  xy: 0, 40\n  size: 16, 16\n";

// Enough animations and steps to reach every timeline kind and the ends of loops and queues,
// few enough to keep each input fast.
constexpr size_t kMaxAnimationsPosed = 8;
constexpr float kSteps[] = {0, 0.016f, 0.1f, 0.25f, 0.5f, 1, 2.5f, 10};

void pose(skeleton::Skeleton& body, std::vector<skeleton::RegionQuad>& quads) {
  body.updateWorldTransform();
  body.regionQuads(quads);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quietLog();
  std::string input = fuzzing::asText(data, size);
  std::string_view atlasText = kDefaultAtlas, json = input;
  if (size_t nul = input.find('\0'); nul != std::string::npos) {
    atlasText = std::string_view(input).substr(0, nul);
    json = std::string_view(input).substr(nul + 1);
  }
  auto atlas = skeleton::Atlas::parse(atlasText, "", "fuzz.atlas");
  if (!atlas) return 0;
  auto skeletonData = skeleton::SkeletonData::parse(json, atlas, 1, "fuzz.json");
  if (!skeletonData) return 0;

  std::vector<skeleton::RegionQuad> quads;
  skeleton::Skeleton body(skeletonData);
  pose(body, quads);
  for (const skeleton::Skin& skin : skeletonData->skins) {
    body.setSkin(skin.name);
    body.setToSetupPose();
    pose(body, quads);
  }
  size_t posed = std::min(skeletonData->animations.size(), kMaxAnimationsPosed);
  for (size_t i = 0; i < posed; ++i) {
    const std::string& name = skeletonData->animations[i].name;
    const std::string& next = skeletonData->animations[(i + 1) % posed].name;
    skeleton::AnimationState state(skeletonData);
    state.setAnimation(0, name, i % 2 == 0);
    state.addAnimation(0, next, false, 0);
    state.setAnimation(1, next, true);
    for (float step : kSteps) {
      state.update(step);
      state.apply(body);
      pose(body, quads);
    }
    body.setToSetupPose();
  }
  return 0;
}
