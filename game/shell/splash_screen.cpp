/*
 * Shows a picture while the first scene settles, then prepares the adverts and hands over to the
 * title screen. init builds the layer and sets a single timer, and RunMyScene does the handover
 * when it fires.
 */
#include "game/shell/splash_screen.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/design_space.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/screen_layer.h"
#include "game/shell/main_screen.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"

// The class is a plain engine layer, not a ScreenLayer, and only borrows that class's static scene
// builder.
engine::Scene* SplashScreen::createScene() {
  return ScreenLayer::createSceneWith<SplashScreen>();
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::init() {
  if (!engine::Layer::init()) return false;
  demoClass::BrivoPromotion_HideMoreButton();

  engine::Size window = engine::Director::instance().getWinSize();
  DesignFactors design = CurrentDesignFactors();
  splash_ = createPlainSprite(this, "Splash.png", WindowCentre(), 0);
  splash_->setScale(design.sx, design.sy);

  engine::Label* loading =
      engine::Label::createWithSystemFont("Loading...", "Arial Rounded MT Bold", 50);
  loading->setTextColor({0, 0, 0, 255});
  loading->setPosition(window.width / 2, 150);
  addChild(loading, 0);
  loading->setOpacity(0);

  // A timer does the leaving because the scene that will hold this layer is still being built
  // while init runs.
  scheduleOnce(&SplashScreen::RunMyScene, 0.5f);
  return true;
}

// The banner and the promotion are requested before the title screen is created, so its
// construction already comes after both calls.
void SplashScreen::RunMyScene(float) {
  demoClass::Initialize_AdmobBanner();
  demoClass::LoadBrivoPromotion();
  ReplaceScene(MainScreen::createScene());
}

void SplashScreen::CheckOBB(float) {
  engine::Settings& settings = engine::Settings::instance();
  if (!settings.getBool("isObbLoaded")) return;
  settings.setBool("isObbLoaded", false);
  settings.flush();
  unschedule(&SplashScreen::CheckOBB);
  scheduleOnce(&SplashScreen::RunMyScene, 0.5f);
}
