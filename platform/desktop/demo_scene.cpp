/*
 * Builds an animated scene without any asset files, since its pictures are computed in memory. The
 * moving state lives in the callbacks scheduled on the scene, which owns the nodes they point to.
 * A one-shot timer builds the other page by calling createDemoScene again, so the two pages
 * alternate without end.
 */
#include "platform/desktop/demo_scene.h"

#include <cmath>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"
#include "platform/engine/transition_fade.h"

namespace desktop {
namespace {
constexpr float kPageSeconds = 3.0f;

// A `size` x `size` disc of `color` with a soft edge, or a plain square when `disc` is false.
engine::Texture* makePicture(int size, engine::Color3B color, bool disc) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distances are taken from pixel centres, and the alpha falls to 0 over the last pixel of
      // the radius. For size 96, pixel (0, 48) lies 47.5 from the centre, which leaves about 0.497
      // and an alpha of 127; the corner pixels get 0.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      float a = disc ? std::fmin(1.0f, std::fmax(0.0f, r - d)) : 1.0f;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  return engine::Texture::createWithPixels(size, size, std::move(rgba));
}
}  // namespace

engine::Scene* createDemoScene(int page) {
  engine::Scene* scene = engine::Scene::create();
  engine::Size win = engine::Director::instance().getWinSize();

  engine::Sprite* backdrop = engine::Sprite::createWithTexture(makePicture(
      4, page == 0 ? engine::Color3B{40, 90, 160} : engine::Color3B{150, 60, 90}, false));
  // Anchored at its lower left corner, the 4 x 4 picture scaled by a quarter of the window's size
  // fills the window exactly.
  backdrop->setAnchorPoint({0, 0});
  backdrop->setScale(win.width / 4, win.height / 4);
  scene->addChild(backdrop, -1);

  engine::Label* title = engine::Label::createWithSystemFont(
      page == 0 ? "Mr Zentavo: engine demo" : "Second page", "Sans", 48);
  title->setPosition(win.width / 2, win.height - 80);
  title->enableOutline({0, 0, 0, 255}, 2);
  scene->addChild(title);

  std::vector<engine::Sprite*> balls;
  const engine::Color3B colours[] = {{250, 200, 40}, {90, 220, 120}, {240, 90, 60}};
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* ball = engine::Sprite::createWithTexture(makePicture(96, colours[i], true));
    // The balls stand at one, two and three quarters of the width.
    ball->setPosition(win.width * (i + 1) / 4, win.height / 2);
    scene->addChild(ball);
    balls.push_back(ball);
  }

  engine::Sprite* barPicture =
      engine::Sprite::createWithTexture(makePicture(8, {255, 255, 255}, false));
  barPicture->setTextureRect({0, 0, 8, 8});
  engine::ProgressTimer* bar = engine::ProgressTimer::create(barPicture);
  bar->setType(engine::ProgressTimer::Type::BAR);
  // The bar grows from its left edge, and the change rate limits the growth to the horizontal
  // direction.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  // The 8-pixel picture becomes 60% of the window wide and 24 high.
  bar->setScale(win.width * 0.6f / 8, 3);
  bar->setPosition(win.width / 2, 100);
  scene->addChild(bar);

  // Shared because the callback captures by value: its copies must all add to the same total.
  auto elapsed = std::make_shared<float>(0.0f);
  scene->schedule(
      [=](float dt) {
        *elapsed += dt;
        for (size_t i = 0; i < balls.size(); ++i) {
          balls[i]->setRotation(*elapsed * 90);
          // The size swings between 0.8 and 1.2, and the index shifts each ball by one radian so
          // that they do not pulse together.
          balls[i]->setScale(1 + 0.2f * std::sin(*elapsed * 3 + static_cast<float>(i)));
        }
        bar->setPercentage(*elapsed / kPageSeconds * 100);
      },
      "demo");
  scene->scheduleOnce(
      [page](float) {
        engine::Director& director = engine::Director::instance();
        // The next page is built only when the timer fires, so the function does not recurse while
        // building. 1 - page turns 0 into 1 and back.
        director.replaceScene(engine::TransitionFade::create(1.0f, createDemoScene(1 - page)));
      },
      kPageSeconds, "next page");

  auto* listener = engine::EventListenerTouchOneByOne::create();
  engine::Sprite* first = balls.front();
  // Returning true claims the touch, which is what lets the move handler below receive the drag.
  // Positions are relative to the parent, hence the conversion.
  listener->onTouchBegan = [first](engine::Touch* touch, engine::Event*) {
    first->setPosition(first->getParent()->convertTouchToNodeSpace(touch));
    return true;
  };
  listener->onTouchMoved = [first](engine::Touch* touch, engine::Event*) {
    first->setPosition(first->getParent()->convertTouchToNodeSpace(touch));
  };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           scene);
  return scene;
}

}  // namespace desktop
