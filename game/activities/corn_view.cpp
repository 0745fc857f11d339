/*
 * Fills in the corn stages of a SownFarm: wiping dust away with a rake, then ripening and
 * harvesting cobs. The dust is a render texture that rake strokes erase, but progress is measured
 * by the checkpoints the rake head has passed, not by the pixels wiped. Cobs are made at scale
 * zero on the plants, grown by ripened, and offered for picking once cloudsGone brings in the
 * basket and sets phase 4. A picked cob is hidden and a loose copy follows the finger; whether
 * that copy is basketed or dropped, nextCobOrEnd decides what follows.
 */
#include "game/activities/corn_view.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/design_space.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/sound_cues.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/blend_func.h"
#include "platform/engine/director.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/render_texture.h"
#include "platform/engine/sprite.h"

namespace {
constexpr engine::Vec2 kOffRight{1000, 0};
// Where the rake's stamp lands from the finger.
constexpr engine::Vec2 kStampOffset{-96, -70};
// Positions within a plant, since the cobs are its children. The order matters: the first
// kMirroredCobs entries are the flipped ones.
constexpr engine::Vec2 kCobAt[CornView::kCobsPerPlant] = {{25, 170}, {26, 134}, {26, 80}, {23, 48},
                                                          {77, 157}, {80, 114}, {80, 62}};
// The cobs on the left of the stalk face the other way.
constexpr int kMirroredCobs = 4;
constexpr engine::Vec2 kCheckpointAt[CornView::kCheckpoints] = {
    {771, 427}, {728, 437}, {690, 448}, {646, 450}, {566, 445}, {518, 449}, {413, 447}, {476, 454},
    {287, 445}, {208, 429}, {183, 401}, {142, 347}, {132, 283}, {174, 235}, {213, 288}, {219, 232},
    {296, 211}, {375, 206}, {422, 208}, {503, 210}, {592, 208}, {667, 212}, {778, 234}, {829, 246},
    {850, 299}, {855, 359}, {725, 344}, {668, 374}, {605, 392}, {508, 384}, {407, 402}, {344, 368},
    {284, 331}, {279, 276}, {381, 219}, {408, 256}, {439, 327}, {532, 329}, {517, 235}, {604, 239},
    {644, 308}, {611, 344}, {693, 391}, {751, 315}, {726, 254}, {811, 284}, {848, 299}, {251, 350}};

const SownFarm::Crop kCorn = {
    2,
    "CornPlant1.png",
    {"CornPlant2.png", "CornPlant3.png", "CornPlant4.png", "CornPlant4.png"},
    "CVCornBox1.png",
    "CVCornBox2.png",
    "CornSeed.plist",
    {engine::Vec2{-759, 699}, engine::Vec2{-543, 700}, engine::Vec2{-354, 653},
     engine::Vec2{-188, 698}},
    "Level the soil using this tool.mp3",
    "Add corn seeds into the holes.mp3",
    false,
};

// The basket's rows fill from the bottom: the height at which the cob counted `n` (from 0) rests.
float rowHeight(int n) {
  struct Row {
    int below;
    float height;
  };
  constexpr Row kRows[] = {{9, 140}, {19, 160}, {29, 180}, {39, 200}, {59, 220}};
  // The bounds are exclusive: counts 0 to 8 rest at 140, count 9 moves up to 160, and from 59 on
  // the height is 240.
  for (Row row : kRows) {
    if (n < row.below) return row.height;
  }
  return 240;
}

void play(const char* file) {
  engine::Audio::instance().playEffect(file);
}

constexpr engine::Vec2 kBasketHint{902, 210};
}  // namespace

CornView* CornView::create() {
  return engine::createAutoreleased<CornView>();
}

engine::Scene* CornView::createScene() {
  return createSceneWith<CornView>();
}

const SownFarm::Crop& CornView::crop() const {
  return kCorn;
}

void CornView::createCover() {
  engine::Size window = engine::Director::instance().getWinSize();
  dustSprite_ = createPlainSprite(this, "CornGrassDust.png", {505, 314}, 5);
  dustPicture_ = engine::RenderTexture::create(static_cast<int>(window.width),
                                               static_cast<int>(window.height));
  // dustPicture_ can stay null from here on, so wipe and rakeMoved test it before use.
  if (!dustPicture_) return;
  dustPicture_->setPosition(512, 384);
  addChild(dustPicture_, 6);
  // From now on the dust the player sees is the picture.
  dustPicture_->drawNode(dustSprite_);
  // Left visible, the sprite would show through wherever the rake erases the picture above it.
  dustSprite_->setVisible(false);
  // Held by a RefPtr because the stamp is never added as a child, so no parent keeps it alive
  // between strokes.
  stamp_ = engine::RefPtr<engine::Sprite>(engine::Sprite::create("dustcleannercut.png"));
  if (stamp_) {
    stamp_->setScale(0.8f);
    stamp_->setBlendFunc(engine::BlendFunc::erase());
  }
}

void CornView::createPlayArea() {
  SownFarm::createPlayArea();
  for (int i = 0; i < kPlants; ++i) {
    for (int j = 0; j < kCobsPerPlant; ++j) {
      // Scale 0 keeps the cob out of sight until ripened grows it to full size.
      engine::Sprite* cob = createPlainSprite(getPlant(i), "CVCoarn.png", kCobAt[j], 1);
      cob->setScale(0);
      cob->setFlippedX(j < kMirroredCobs);
      cobs_[i][j] = cob;
    }
  }
}

void CornView::createTools() {
  SownFarm::createTools();
  // Depths 10 and 15 leave a gap between the basket's halves: a dragged copy is in front of both
  // at 20, and basketCob later puts it at 13, behind the front half.
  basketBack_ = createPlainSprite(this, "AppleBasketback.png", {1902, 171}, 10);
  basketFront_ = createPlainSprite(this, "AppleBasketfront.png", {1902, 171}, 15);
  checkpoints_.reserve(kCheckpoints);
  for (engine::Vec2 at : kCheckpointAt) checkpoints_.push_back(DesignPoint(at.x, at.y));
}

engine::Sprite* CornView::getCopy(int tag) const {
  return dynamic_cast<engine::Sprite*>(getChildByTag(tag));
}

// Phase 1: the rake wipes the dust.

void CornView::rakePicked() {
  restart(dust_);
}

void CornView::rakeMoved() {
  wipe();
  engine::Rect head = rakeHead_->getBoundingBox();
  // A passed checkpoint is dropped for good, so raking the same spot again brings no further
  // progress.
  auto passed = std::remove_if(checkpoints_.begin(), checkpoints_.end(),
                               [&head](engine::Vec2 at) { return head.containsPoint(at); });
  // Compared before the erase, which invalidates the iterator.
  bool cleaned = passed != checkpoints_.end();
  checkpoints_.erase(passed, checkpoints_.end());
  // At most one scrape of the rake is heard in 0.94 s, however many checkpoints it passes.
  if (cleaned && getBackground()->getNumberOfRunningActions() == 0) {
    restart(dust_);
    playLimited("rake clean.mp3", 0.94f);
  }
  // The phase ends as soon as fewer than kCheckpointsLeft remain, so the player need not reach
  // them all.
  if (checkpoints_.size() >= kCheckpointsLeft) return;
  // What little dust is left goes at once.
  if (dustPicture_) dustPicture_->clear(0, 0, 0, 0);
  leaveRake();
}

void CornView::wipe() {
  if (!dustPicture_ || !stamp_) return;
  engine::Vec2 touch = lastTouchPoint();
  engine::Vec2 previous = previousTouchPoint();
  float length = touch.distance(previous);
  dustPicture_->begin();
  // A move of one unit or less stamps nothing, which also keeps the division below away from zero.
  // A stroke of 10.6 gives 10 stamps, at 0 to 9/10.6 of the way back.
  if (length > 1) {
    // One stamp for each point of the stroke, from the finger back to where it was.
    int stamps = static_cast<int>(std::floor(length));
    for (int i = 0; i < stamps; ++i) {
      float along = static_cast<float>(i) / length;
      stamp_->setPosition(touch + (previous - touch) * along + kStampOffset);
      dustPicture_->visitNode(stamp_.get());
    }
  }
  dustPicture_->end();
}

// Phase 3's last stage: the cobs.

void CornView::ripened(int i) {
  for (engine::Sprite* cob : cobs_[i]) {
    cob->stopAllActions();
    cob->setVisible(true);
    // Each cob draws its own delay, so the cobs of a plant do not all pop out together.
    cob->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f + 0.8f * RandomUnitFraction()),
                                 engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
  }
}

void CornView::cloudsGone() {
  // Both halves were made at x 1902, so this brings them to 902, where the hint points.
  basketBack_->runAction(engine::MoveBy::create(0.2f, -kOffRight));
  basketFront_->runAction(engine::MoveBy::create(0.2f, -kOffRight));
  play("Put all the corns in the basket.mp3");
  if (engine::Sprite* cob = nextCob())
    pointerFrom(0, cob, DesignPoint(kBasketHint.x, kBasketHint.y));
  phase_ = 4;
}

// Phase 4: the cobs into the basket.

engine::Sprite* CornView::nextCob() const {
  for (const auto& plant : cobs_) {
    for (engine::Sprite* cob : plant) {
      // Full opacity marks a cob not yet picked; pickHarvest lowers it to 254 for good. Any other
      // code that changes a cob's opacity would upset this search and the end of the harvest.
      if (cob->getOpacity() == 255) return cob;
    }
  }
  return nullptr;
}

void CornView::pickHarvest() {
  // Where cobs of two plants lie under the finger, the plant with the higher index wins.
  for (int i = kPlants - 1; i >= 0; --i) {
    for (engine::Sprite* cob : cobs_[i]) {
      if (cob->getOpacity() != 255 || !isTouched(cob)) continue;
      HideUI();
      PickSound();
      if (hint_) hint_->HideHint();
      dragged_ = kHarvest;
      cob->setOpacity(254);
      cob->setVisible(false);
      engine::Sprite* copy = createPlainSprite(this, "CVCoarn.png", lastTouchPoint(), 20);
      copy->setFlippedX(cob->isFlippedX());
      // A fresh tag for each copy lets getCopy find the one being dragged while earlier copies are
      // still moving.
      copy->setTag(nextCopyTag_);
      picked_ = nextCopyTag_++;
      return;
    }
  }
}

void CornView::moveHarvest() {
  if (hint_) hint_->HideHint();
  engine::Sprite* copy = getCopy(picked_);
  if (!copy) return;
  copy->setPosition(lastTouchPoint());
  // Touching the front of the basket is enough; the finger need not be lifted.
  if (copy->getBoundingBox().intersectsRect(basketFront_->getBoundingBox())) basketCob(copy);
}

void CornView::basketCob(engine::Sprite* copy) {
  // The height uses the count before this cob: the first gets rowHeight(0), 140, and the tenth
  // rowHeight(9), 160.
  float height = rowHeight(cobsInBasket_++);
  ShowUI();
  if (hint_) hint_->HideHint();
  release();
  copy->stopAllActions();
  copy->setOpacity(254);
  play("fruit put in basket.mp3");
  // The depth changes between the jump and the settling move, so the cob arcs in front of the
  // basket and then sinks behind its front half.
  copy->runAction(engine::Sequence::create(
      {engine::JumpTo::create(0.5f, {855 + 95 * RandomFraction(), 243}, 100, 1),
       LocalZOrderAction::create(13),
       engine::MoveTo::create(0.3f, {845 + 115 * RandomFraction(), height}),
       engine::RotateBy::create(0.2f, 4 * RandomFraction() - 2)}));
  nextCobOrEnd(true);
}

void CornView::dropHarvest() {
  if (hint_) hint_->HideHint();
  ShowUI();
  // A dropped cob is lost, not returned to its plant: the copy falls below the screen and the
  // original keeps its picked mark.
  if (engine::Sprite* copy = getCopy(picked_)) {
    copy->stopAllActions();
    copy->setOpacity(254);
    copy->runAction(engine::MoveTo::create(2.0f, {copy->getPositionX(), -500}));
  }
  nextCobOrEnd(false);
}

void CornView::nextCobOrEnd(bool lastInBasket) {
  if (engine::Sprite* cob = nextCob()) {
    pointerFrom(5, cob, DesignPoint(kBasketHint.x, kBasketHint.y));
    return;
  }
  // Reached when no unpicked cob is left; the flag tells only how the last one ended, not how many
  // were basketed.
  finishFarm(lastInBasket);
}
