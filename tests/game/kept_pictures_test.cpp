// The software back end keeps large pictures from one frame to the next: frames of real scenes
// played on the harness, drawn one after another on one target, look as each does drawn alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "tests/harness/harness.h"
#include "tests/harness/script_replay.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;  // the harness's frame
constexpr int kFrames = 40;

struct Stretch {
  const char* script;
  double from;        // seconds into the script
  const char* scene;  // what shows there
};

// A scrolling garden of mirrored tiles and animated figures, a stage under a tinted cover with
// turning beams, and a still page.
const Stretch kStretches[] = {
    {"level4.script", 50.5, "CleanTheGardenView"},
    {"level7.script", 127.0, "Proposeview"},
    {"review_page.script", 22.5, "WriteAReview"},
};

void PrintTo(const Stretch& stretch, std::ostream* out) {
  *out << stretch.scene;
}

class KeptPictures : public ::testing::TestWithParam<Stretch> {};

TEST_P(KeptPictures, FramesDrawnOneAfterAnotherLookAsEachDrawnAlone) {
  const Stretch& stretch = GetParam();
  harness::Harness h({kWidth, kHeight});
  std::string error;
  auto script = desktop::loadScript(std::string(ZEN_E2E_DIR) + "/" + stretch.script, error);
  ASSERT_TRUE(script) << error;
  harness::ScriptReplay replay(h, *script, ZEN_ASSET_PACK_DIR);
  ASSERT_TRUE(replay.launch());
  replay.runUntil(stretch.from);
  ASSERT_EQ(harness::Harness::showing(), stretch.scene);

  auto backend = engine::PixmanBackend::createOffscreen(kWidth, kHeight);
  engine::PixmanBackend* kept = backend.get();
  engine::Renderer renderer(std::move(backend));
  size_t mostKept = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    replay.step();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    renderer.render(scene, engine::Director::instance().getWinSize());
    mostKept = std::max(mostKept, kept->keptPixels());
    // The harness draws the frame alone, on a fresh target.
    std::vector<uint8_t> got = kept->readPixels(), want = h.drawFrame().rgba;
    ASSERT_EQ(got.size(), want.size());
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
    // Filtered and blended in one pass or in two, rounded apart.
    ASSERT_LE(worst, 2) << stretch.scene << ", frame " << frame;
  }
  EXPECT_GT(mostKept, static_cast<size_t>(kWidth * kHeight / 4)) << stretch.scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeptPictures, ::testing::ValuesIn(kStretches),
                         [](const ::testing::TestParamInfo<Stretch>& info) {
                           return std::string(info.param.scene);
                         });

}  // namespace
