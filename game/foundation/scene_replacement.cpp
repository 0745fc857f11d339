#include "game/foundation/scene_replacement.h"

#include <cctype>
#include <climits>

#include "game/foundation/demo_class.h"
#include "game/foundation/game_state.h"
#include "platform/engine/director.h"
#include "platform/engine/host_calls.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"

void ReplaceScene(engine::Scene* scene) {
  engine::Director& director = engine::Director::instance();
  if (!scene) return;
  engine::Scene* replaced = director.getRunningScene();
  if (!replaced) {
    director.runWithScene(scene);
    return;
  }
  if (scene == director.getNextScene()) return;
  director.replaceScene(scene);
  replaced->stopAllActions();
  replaced->setScaleY(1.0f);
  // Launch writes the ratio; should it be missing, scenes keep their full height rather than
  // collapsing to nothing.
  engine::Settings& settings = engine::Settings::instance();
  if (scene->getScaleY() != settings.getFloat("Scale_Ratio", 1.0f)) {
    scene->setScaleY(1.0f);
    scene->setScaleY(settings.getFloat("Scale_Ratio", 1.0f));
  }
}

namespace {
// The number at the start of `text`: leading white space skipped, digits read up to the first
// other character, 0 without digits, and INT_MAX for a number too large for an int.
int ParseViewScalePercent(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}
}  // namespace

void ScaleMyView(const std::string& percent) {
  int requested = ParseViewScalePercent(percent);
  engine::Director::instance().getScheduler().performInFrameThread([requested] {
    IsScaleWithAnimation = true;
    ScalePixels = static_cast<float>(requested) + 1.0f;
    if (!engine::Director::instance().getRunningScene()) {
      engine::HostMethod callback;
      if (engine::findStaticMethod(callback, "AndroidJNI", "taskbarRemoveCallback", "()V")) {
        engine::callStaticVoid(callback);
        engine::releaseMethod(callback);
      }
    } else {
      demoClass::ScaleMyView_Global();
    }
    engine::log("%d View Scale", requested);
  });
}

void demoClass::ScaleMyView_Global() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene) return;
  engine::Settings& settings = engine::Settings::instance();
  // The banner's edge opens up; the opposite edge stays in place.
  bool bannerBelow = settings.getBool("Ad_Gravity_Bottom");
  scene->setAnchorPoint(bannerBelow ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
  float ratio = ScalePixels / 100.0f;
  engine::log("Scale : %f", ratio);
  if (ratio != scene->getScaleY()) {
    scene->setScaleY(kBannerScaleY);
    settings.setFloat("Scale_Ratio", kBannerScaleY);
    settings.flush();
  }
}
