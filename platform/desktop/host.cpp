#include "platform/desktop/host.h"

#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"

namespace desktop {

int runHost(const Options& options) {
  engine::Files& files = engine::Files::instance();
  std::vector<std::string> paths;
  if (!options.assetsDir.empty()) paths.push_back(options.assetsDir);
  paths.push_back(ZEN_ASSET_PACK_DIR);
  files.setSearchPaths(paths);
  if (!options.dataDir.empty()) files.setWritableDir(options.dataDir);
  if (options.seed) engine::Random::instance().seed(*options.seed);

  engine::Director& director = engine::Director::instance();
  director.setView(engine::View::createWithFrame(
      "zentavo", engine::Size(static_cast<float>(options.windowWidth),
                              static_cast<float>(options.windowHeight))));
  director.runWithScene(engine::Scene::create());

  const float step = 1.0f / 60.0f;
  double seconds = options.seconds.value_or(options.frames ? 1e9 : 2.0);
  long frames = options.frames.value_or(-1);
  engine::log("zentavo: running headless for %.2f s", seconds < 1e9 ? seconds : frames * step);
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (director.getTotalTime() + 1e-6 >= seconds) break;
    director.mainLoop(step);
  }
  director.reset();
  return 0;
}

}  // namespace desktop
