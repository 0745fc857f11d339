/*
 * Brings the game up at launch and carries it into and out of the background. Launch runs in a
 * fixed order: the view comes first, because the frame size is read from it, then the shared
 * globals and saved settings, then the design resolution, and last the first scene, which can rely
 * on all of these. Going to the background zeroes both volumes, and coming back raises only those
 * whose switch is on.
 */
#include "game/foundation/game_application.h"

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/planted_fault.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/screen_layer.h"
#include "game/foundation/skeleton_data_cache.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings.h"
#include "platform/engine/view.h"

GameApplication::GameApplication(SceneFactory firstScene) : firstScene_(firstScene) {}

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
  engine::ContextAttributes attributes;
  attributes.red = 8;
  attributes.green = 8;
  attributes.blue = 8;
  attributes.alpha = 8;
  attributes.depth = 24;
  attributes.stencil = 8;
  attributes.multisamplingCount = 0;
  engine::View::setContextAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  // A view the director already has is kept, so a host can install its own before launch.
  if (!director.getView()) director.setView(engine::View::create(ZEN_GL_VIEW_NAME));

  SkeletonDataCache::resetAtStartUp();

  // This is the frame's own size, read before a design resolution is set; it decides the
  // orientation below.
  engine::Size window = director.getView()->getFrameSize();
  GlobalSizeX = window.width;
  GlobalSizeY = window.height;

  engine::Settings& settings = engine::Settings::instance();
  // Start-up's settings, the cache's reset included, are saved in one flush.
  settings.setFloat("AdScaleRatio", 1.0f);
  settings.setFloat("Scale_Ratio", 1.0f);
  settings.setBool("Ad_Gravity_Bottom", false);
  settings.flush();

  GoogleAnalytics::setTrackerWithTrackingId(ZEN_ANALYTICS_TRACKER_ID);

  isIphone5 = true;
  I5_Width = 127;
  I5_Height = 127;
  BtnScaleY = 0.8f;

  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);

  // A square frame is not wider than tall, so it takes the 768 by 1024 branch.
  if (GlobalSizeX > GlobalSizeY) {
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
  } else {
    director.getView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
  }

  director.setSceneReplacer(ReplaceScene);
  // Without a factory the launch still succeeds, but no scene runs.
  if (firstScene_) director.runWithScene(firstScene_());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::Director::instance().pause();
  engine::Audio& audio = engine::Audio::instance();
  audio.setBackgroundMusicVolume(0.0f);
  audio.setEffectsVolume(0.0f);
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::instance().resume();
  engine::Audio& audio = engine::Audio::instance();
  // A sound that was switched off stays at the volume 0 set on the way to the background.
  if (isPlayBackground) audio.setBackgroundMusicVolume(1.0f);
  if (isPlayVocal) audio.setEffectsVolume(1.0f);
  if (Planted(Fault::MapDeafAfterBackground)) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene && !scene->getChildren().empty()) {
      auto* screen = dynamic_cast<ScreenLayer*>(scene->getChildren().front());
      if (screen && engine::className(screen) == "Level_Screen") screen->DisableTouch();
    }
  }
}
