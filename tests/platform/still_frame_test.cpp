#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/action_move.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/worker_pool.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/harness/harness.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr engine::Size kDesign{1024, 768};

// Counts the frames that reach the screen and keeps the areas they were told to redraw.
class CountingBackend : public engine::RenderBackend {
 public:
  explicit CountingBackend(int* presents, std::vector<engine::Rect>* areas = nullptr)
      : presents_(presents), areas_(areas) {}
  void setDesignSize(engine::Size) override {}
  void setRedrawAreas(const std::vector<engine::Rect>& given) override {
    if (areas_) areas_->insert(areas_->end(), given.begin(), given.end());
  }
  void clear(engine::Color4B) override {}
  void drawTriangles(const engine::Texture*, engine::BlendFunc, const engine::Vertex*,
                     size_t) override {}
  void present() override { ++*presents_; }

 private:
  int* presents_;
  std::vector<engine::Rect>* areas_;
};

engine::Texture* picture(uint8_t red) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 16; ++i) {
    rgba.insert(rgba.end(),
                {static_cast<uint8_t>(red + i * 3), static_cast<uint8_t>(i * 15), 90, 255});
  }
  return engine::Texture::createWithPixels(4, 4, rgba);
}

// A still screen of every kind of node that draws, and a window's renderer leaving out the
// frames that draw what the last one drew.
struct StillScreen {
  harness::Harness h;
  engine::Scene* scene = engine::Scene::create();
  engine::RefPtr<engine::Texture> texture{picture(200)};
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
  engine::Sprite* hidden = engine::Sprite::createWithTexture(texture.get());
  engine::Label* label = engine::Label::createWithTTF("Score 1", kFont, 20);
  skeleton::SkeletonAnimation* girl = nullptr;
  int presents = 0;
  std::vector<engine::Rect> areas;
  engine::Renderer renderer{std::make_unique<CountingBackend>(&presents, &areas)};

  StillScreen() {
    engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
    girl = skeleton::SkeletonAnimation::createWithFiles("Anchor_Girl.json", "Anchor_Girl.atlas");
    sprite->setPosition(100, 100);
    hidden->setVisible(false);
    label->setPosition(500, 300);
    for (engine::Node* node :
         {static_cast<engine::Node*>(sprite), static_cast<engine::Node*>(hidden),
          static_cast<engine::Node*>(label)}) {
      scene->addChild(node);
    }
    if (girl) scene->addChild(girl);
    engine::Director::instance().runWithScene(scene);
    renderer.setSkipsUnchangedFrames(true);
    h.step();
  }
  ~StillScreen() {
    engine::Director::instance().reset();
    engine::Files::instance().setSearchPaths({});
    engine::TextureCache::instance().removeAllTextures();
  }
  // One frame: the update, then the drawing; whether it reached the screen.
  bool frame() {
    h.step();
    int before = presents;
    renderer.render(scene, kDesign);
    return presents > before;
  }
};

TEST(StillFrame, AStillScreenIsDrawnOnceAndAnyChangeToWhatItShowsDrawsItAgain) {
  struct Case {
    const char* name;
    std::function<void(StillScreen&)> change;
    bool drawn;
  };
  const Case cases[] = {
      {"nothing changes", [](StillScreen&) {}, false},
      {"a hidden node moves", [](StillScreen& s) { s.hidden->setPosition(300, 300); }, false},
      {"a node moves", [](StillScreen& s) { s.sprite->setPosition(101, 100); }, true},
      {"a node shows another picture",
       [](StillScreen& s) {
         s.sprite->setTexture(engine::RefPtr<engine::Texture>(picture(10)).get());
       },
       true},
      {"a picture's pixels change", [](StillScreen& s) { s.texture->pixelsChanged(); }, true},
      {"a node fades", [](StillScreen& s) { s.sprite->setOpacity(200); }, true},
      {"an action runs",
       [](StillScreen& s) {
         s.sprite->runAction(engine::MoveBy::create(1, {50, 0}));
       },
       true},
      {"a label's text changes", [](StillScreen& s) { s.label->setString("Score 2"); }, true},
      {"a skeleton's pose changes",
       [](StillScreen& s) { ASSERT_NE(s.girl->setAnimation(0, "Idle", true), nullptr); }, true},
      {"a particle emitter starts",
       [](StillScreen& s) {
         auto* stars = engine::ParticleSystem::create("ViewCmplt_StarParticle.plist");
         ASSERT_NE(stars, nullptr);
         stars->setPosition(512, 384);
         s.scene->addChild(stars);
       },
       true},
      {"the window asks for it again", [](StillScreen& s) { s.renderer.invalidate(); }, true},
  };
  for (const Case& c : cases) {
    StillScreen s;
    ASSERT_NE(s.girl, nullptr);
    EXPECT_TRUE(s.frame()) << c.name << ": the first frame";
    EXPECT_FALSE(s.frame()) << c.name << ": a still frame";
    c.change(s);
    s.frame();  // the change's first frame (an action and a pose move from their next one)
    bool drawn = s.renderer.lastFrameDrawn() || s.frame();
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
}

TEST(StillFrame, RunningTimelinesAreDrawnEveryFrameAndTheLastStillFrameOnce) {
  StillScreen s;
  s.sprite->runAction(engine::MoveBy::create(0.5f, {60, 0}));
  int drawn = 0;
  for (int i = 0; i < 60; ++i) drawn += s.frame() ? 1 : 0;
  // The half second of movement (30 frames at 1/60 s) is drawn frame by frame, then it stands.
  EXPECT_GE(drawn, 29);
  EXPECT_LE(drawn, 32);
  EXPECT_FLOAT_EQ(s.sprite->getPosition().x, 160);
}

TEST(StillFrame, AFrameThatChangesInPartIsRedrawnAroundWhatMovedAndLooksAsDrawnWhole) {
  StillScreen s;
  auto background =
      engine::Sprite::createWithTexture(engine::RefPtr<engine::Texture>(picture(90)).get());
  background->setScale(256, 192);  // a 4x4 picture over all of the frame
  background->setPosition(512, 384);
  s.scene->addChild(background, -1);
  s.sprite->setScale(8);
  s.sprite->setRotation(20);
  s.sprite->setColor({255, 180, 120});
  s.sprite->runAction(engine::MoveBy::create(0.25f, {120, 40}));
  // A second picture crossing the first: their redraw areas meet.
  auto* crossing = engine::Sprite::createWithTexture(s.texture.get());
  crossing->setScale(6);
  crossing->setOpacity(160);
  crossing->setPosition(220, 110);
  s.scene->addChild(crossing);
  crossing->runAction(engine::MoveBy::create(0.3f, {-90, 20}));
  // The same frames drawn into a window's picture, redrawn in part, and into one drawn whole.
  engine::Renderer partly(engine::PixmanBackend::createOffscreen(256, 192));
  partly.setSkipsUnchangedFrames(true);
  auto* partPicture = static_cast<engine::PixmanBackend*>(partly.getBackend());
  for (int frame = 0; frame < 20; ++frame) {
    s.frame();
    partly.render(s.scene, kDesign);
    engine::Renderer whole(engine::PixmanBackend::createOffscreen(256, 192));
    whole.render(s.scene, kDesign);
    auto* wholePicture = static_cast<engine::PixmanBackend*>(whole.getBackend());
    std::vector<uint8_t> a = partPicture->readPixels(), b = wholePicture->readPixels();
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, 2) << "frame " << frame;
  }
  // Each moving frame redrew the sprite's old and new places, and not the whole frame.
  ASSERT_GE(s.areas.size(), 10u);
  for (const engine::Rect& area : s.areas) {
    EXPECT_LT(area.size.width * area.size.height, kDesign.width * kDesign.height / 4);
    EXPECT_GT(area.size.width, 24);  // a picture (24 or 32 wide) and the step it moved
  }
}

TEST(StillFrame, AWindowHoldsAFewFramesForAPictureStillDecodingThenDrawsIt) {
  harness::Harness h;
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  // Every worker is kept busy until the test ends, so the picture's decoding waits in the queue.
  struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    ~Gate() { open.set_value(); }
  } gate;
  for (int i = 0; i < 8; ++i) {
    engine::WorkerPool::instance().run([opened = gate.opened] { opened.wait(); });
  }
  engine::Scene* scene = engine::Scene::create();
  engine::Texture* fade = engine::TextureCache::instance().addImage("RoundFade.png");
  ASSERT_NE(fade, nullptr);
  scene->addChild(engine::Sprite::createWithTexture(fade));
  engine::Renderer window(engine::PixmanBackend::createOffscreen(64, 48));
  // The window's clock moves a frame at sixty a second between frames.
  double now = 100;
  window.setHoldsFramesForDecoding([&now] { return now; });
  for (int frame = 0; frame < 4; ++frame, now += 1.0 / 60) {
    window.render(scene, kDesign);
    EXPECT_FALSE(window.lastFrameDrawn()) << frame;
    EXPECT_TRUE(fade->isDecoding());
  }
  // Held long enough: the frame thread decodes the picture itself and draws it.
  now += 1e-6;
  window.render(scene, kDesign);
  EXPECT_TRUE(window.lastFrameDrawn());
  EXPECT_FALSE(fade->isDecoding());
  window.render(scene, kDesign);
  EXPECT_TRUE(window.lastFrameDrawn());
  engine::TextureCache::instance().removeAllTextures();
  engine::Files::instance().setSearchPaths({});
}

}  // namespace
