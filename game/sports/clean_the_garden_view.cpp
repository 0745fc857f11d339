/*
 * Runs a three-rider race that carries bags from the left end of a scrolling garden to the right
 * until four are dropped. Building happens in init, but the riders stay put until the introduction
 * card closes and the countdown calls StartRace. Then CycleMove steps them every half second and
 * hands a rider near an end to arrive, while CycleAnimation keeps their clip queues filled. Taps
 * change speeds in the model, which CycleMove reads. Node tags hold shared state: ground tile k
 * says whether rider k is busy, and count label k holds his bags.
 */
#include "game/sports/clean_the_garden_view.h"

#include <string>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/planted_fault.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/skeleton_queries.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/sports/course_trees.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr int kIntroduction = 8;
constexpr int kBoardZ = 1000000;
constexpr int kGardenScoreBoard = 3;
constexpr int kBusy = 10;
constexpr int kFree = 1;
constexpr int kTiles = 4;
constexpr int kTrees = 8;
constexpr int kClouds = 10;
// Everything of the garden but the sky stands this much below its design height.
constexpr float kLower = 30;
// Distance from an end at which a rider stops stepping and glides onto it. Rider 0's left end is x
// 391 in unscaled design units (431 less 40), so he steps while x is above 591.
constexpr float kTurnAround = 200;
// Ordered like the lanes, whose right ends stand at design heights 264, 177 and 73: the lower a
// rider stands, the nearer he looks and the larger he is drawn.
constexpr std::array<float, 3> kRiderScales = {0.22f, 0.25f, 0.27f};
constexpr std::array<engine::Vec2, 6> kDust = {
    {{201, 430}, {88, 432}, {150, 282}, {18, 337}, {125, 140}, {18, 190}}};

uint32_t draw32() {
  return engine::Random::instance().next32();
}
const RandomSource kEngineRandom = draw32;

float cloudHeight() {
  return 700 + 68 * RandomFraction();
}

// The position applies to the anchor point, so with anchor {0, 0} or {0, 1} a tile starts at its
// left edge and a row can be laid by adding up widths.
engine::Sprite* anchored(engine::Node* parent, const std::string& file, engine::Vec2 anchor,
                         engine::Vec2 at, int z, bool flipped) {
  engine::Sprite* sprite = createPlainSprite(parent, file, at, z);
  sprite->setAnchorPoint(anchor);
  sprite->setFlippedX(flipped);
  return sprite;
}

}  // namespace

engine::Scene* CleanTheGardenView::createScene() {
  return createSceneWith<CleanTheGardenView>();
}

// The player's index is worked out here from WhichCharacter, so the character must be chosen
// before the view is constructed.
CleanTheGardenView::CleanTheGardenView()
    : model_(kGardenRules, TapRaceModel::PlayerIndexFor(kGardenRules, WhichCharacter)) {
  const std::array<engine::Vec2, 3> right = {{{4694, 264}, {4718, 177}, {4745, 73}}};
  const std::array<engine::Vec2, 3> left = {{{431, 264}, {390, 163}, {346, 73}}};
  for (int k = 0; k < 3; ++k) {
    rightEnd_[k] = DesignPoint(right[k]);
    leftEnd_[k] = DesignPoint(left[k]) - engine::Vec2{40, 0};
  }
}

bool CleanTheGardenView::init() {
  if (!initLayer()) return false;
  // ViewComplete only ever raises this global, so a win left from an earlier event would count
  // here if it were not cleared.
  isWin = false;
  IntroductionScreen::AddTo(this, kIntroduction, IntroductionScreen::kOverDeepScreen);
  playMusic("7.Clean the Garden.mp3");
  openScreen();

  stars_ = ParticleSetup::create();
  addChild(stars_, 100);
  levelExit_ = SettingPanel::create();
  addChild(levelExit_, 999);
  // The overlay takes no touches until the countdown's callback in show321GO.
  levelExit_->DisableTouch();
  hint_ = HintAnimation::create();
  addChild(hint_, 101);
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

  CreateScoreBord();
  create321GO();
  // Must come before createCharacters, which hangs the riders on the scroll layer made here.
  Create_PlayArea();
  createCharacters();

  DesignFactors design = CurrentDesignFactors();
  runButton_ = createPlainSprite(
      this, "BTNRun.png", {950 * design.sx + static_cast<float>(I5_Width), 175 * design.sy}, 100);
  // Scale 0 keeps the button out of sight until StartRace grows it to full size. Its flip follows
  // the player's heading: flipped on the way to the bags, unflipped once he has one.
  runButton_->setScale(0);
  runButton_->setFlippedX(true);
  if (isIphone5) applyNarrowLayout();
  return true;
}

// --- Building -----------------------------------------------------------------------------------

void CleanTheGardenView::CreateScoreBord() {
  engine::Size window = WindowSize();
  for (int k = 0; k < 3; ++k) {
    engine::Sprite* board =
        createPlainSprite(this, "CTG_ScoreBord.png", {330.0f + 297.0f * k, window.height - 50}, 3);
    float h = board->getContentSize().height;
    std::string n = std::to_string(k + 1);
    createPlainSprite(board, "CS_CountryFlag_" + n + ".png", {-90, h / 2}, 3)->setScale(0.3f);
    createPlainSprite(board, "CTG_CharacterThumb_" + n + ".png", {0, h / 2}, 3);
    counts_[k] = engine::Label::createWithTTF("0", "Big_Bottom_Cartoon.ttf", 28);
    counts_[k]->setTextColor({253, 0, 71, 255});
    counts_[k]->setPosition(62, h / 2 + 12);
    // The last argument is the label's tag, which is the bag count itself, so every rider starts
    // at 0. The text is only a copy for display.
    board->addChild(counts_[k], 3, 0);
  }
}

void CleanTheGardenView::Create_PlayArea() {
  engine::Size window = WindowSize();
  scroll_ = engine::Layer::create();
  addChild(scroll_, 1);
  // Opens the view on the right end, where the riders wait. With a 1024-wide window and I5_Width 0
  // the layer sits at -4096 and shows x 4096 to 5120.
  scroll_->setPosition(static_cast<float>(I5_Width) - 4 * window.width, 0);

  float x = 0;
  for (int i = 0; i < kTiles; ++i) {
    // Flipping every other tile puts each picture beside its own mirror image, so neighbouring
    // edges match.
    bool flipped = i == 0 || i == 2;
    engine::Sprite* sky = anchored(scroll_, "CTG_Sky.png", {0, 1}, {x, window.height}, 0, flipped);
    anchored(scroll_, "CTG_BGGrass.png", {0, 0}, {x, 511}, 2, flipped);
    x += sky->getContentSize().width;
  }
  float groundX = 0;
  for (int i = 0; i < kTiles; ++i) {
    // Besides being scenery, tiles 0 to 2 each carry the busy tag and the bag sequence of the
    // rider with the same index, wherever that rider is. Tile 3 has no rider.
    ground_[i] = anchored(scroll_, "CTG_BG_" + std::to_string(i + 1) + ".png", {0, 0},
                          {groundX, i == 0 ? 0.0f : -27.0f}, 4, false);
    groundX += ground_[i]->getContentSize().width;
    if (engine::ParticleSystem* sky =
            AddParticle(ground_[i], "SkyParticle.plist",
                        {ground_[i]->getContentSize().width / 2, 1110}, false, false, 0)) {
      sky->setPositionType(engine::ParticleSystem::PositionType::Free);
    }
  }
  anchored(scroll_, "CTG_Sky.png", {0, 1}, {-window.width, window.height}, 0, false);
  anchored(scroll_, "CTG_BGGrass.png", {0, 0}, {-window.width, 511}, 2, false);
  anchored(scroll_, "CTG_BG_1.png", {0, 0}, {-window.width, 0}, 4, true);
  anchored(scroll_, "CTG_Sky.png", {0, 1}, {5 * window.width, window.height}, 0, false);
  anchored(scroll_, "CTG_BGGrass.png", {0, 0}, {5 * window.width, 511}, 2, false);
  anchored(scroll_, "CTG_BG_5.png", {0, 0}, {5 * window.width, -27}, 4, true);

  PlantCourseTrees(scroll_, 2, kTrees, kLower);
  for (engine::Vec2 at : kDust) createPlainSprite(scroll_, "CTG_Dust.png", at, 4);
  const std::array<engine::Vec2, 3> bins = {{{4942, 221}, {4889, 337}, {4839, 468}}};
  for (int b = 0; b < 3; ++b) {
    // Bin 1 stands lowest and gets z 8, bin 3 highest with z 6, so nearer bins cover farther ones.
    // The riders, at z 9, pass in front of all three.
    createPlainSprite(scroll_, "CTG_DustBin" + std::to_string(b + 1) + ".png",
                      DesignPoint(bins[b]) + engine::Vec2{20, -40}, 8 - b);
  }
  for (int k = 0; k < kClouds; ++k) addCloud(-200.0f + 1024.0f * k, 16000, 300);
  // The callback reads the player's rider, which does not exist yet. The first call comes five
  // seconds later, after init has created the riders.
  schedule(&CleanTheGardenView::createCloud, 5.0f);
}

// Start and end heights are drawn separately, so a cloud climbs or sinks slightly on its way. It
// removes itself on arrival; otherwise the clouds added every five seconds would pile up on the
// layer.
void CleanTheGardenView::addCloud(float fromX, float toX, float secondsSpread) {
  engine::Sprite* cloud = createPlainSprite(scroll_, "CommonCloud.png", {fromX, cloudHeight()}, 0);
  float toY = cloudHeight();
  float seconds = 200 + secondsSpread * RandomUnitFraction();
  cloud->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, {toX, toY}),
                                            engine::RemoveSelf::create()));
}

void CleanTheGardenView::createCloud(float) {
  float x = riders_[model_.player()]->getPositionX();
  addCloud(x - 1000, x + 16000, 100);
}

void CleanTheGardenView::createCharacters() {
  for (int k = 0; k < 3; ++k) {
    std::string name = "side_boy_" + std::to_string(k + 1);
    riders_[k] =
        createSkeletonAnimation(scroll_, name + ".json", name + ".atlas", 1.0f, kParkingPoint, 9);
    riders_[k]->setScale(0.21f);
    riders_[k]->setAnimation(0, "Idle_EB", true);
    HideSlot(riders_[k], "bag");
    riders_[k]->setPosition(rightEnd_[k]);
  }
  // As a child of the rider, the marker moves, scales and mirrors with him. Its height of 1600 is
  // in his own units: at rider scale 0.22 that is 352 on the scroll layer, before any design
  // scaling.
  indicator_ = createPlainSprite(riders_[model_.player()], "CycleCharINDICATION.png",
                                 DesignPoint(10, 1600), 1);
  indicator_->setAnchorPoint({0.5f, 0});
  indicator_->setScale(3);
  indicator_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 1.9f, 1.8f), engine::ScaleTo::create(0.3f, 2.0f, 2.0f))));
  indicator_->setVisible(false);
  for (int k = 0; k < 3; ++k) riders_[k]->setScale(kRiderScales[k]);
  schedule(&CleanTheGardenView::CycleAnimation, 0.0f);
}

// --- The race -----------------------------------------------------------------------------------

void CleanTheGardenView::IntroductionClosed(int card) {
  // Cards with another number are ignored, so only the garden's own card can start the countdown.
  if (card == kIntroduction) StartView();
}

void CleanTheGardenView::StartView() {
  show321GO();
}

void CleanTheGardenView::create321GO() {
  countdown_.build(this);
}

void CleanTheGardenView::show321GO() {
  countdown_.show([this] {
    if (!Planted(Fault::GardenIgnoresLevelExit)) levelExit_->EnableTouch();
    StartRace();
  });
}

void CleanTheGardenView::StartRace() {
  runButton_->runAction(engine::ScaleTo::create(0.2f, 1.0f));
  indicator_->setVisible(true);
  hint_->ShowArrowHint(runButton_->getPosition() + engine::Vec2{0, 40}, 0, 1.5f, 1);
  for (skeleton::SkeletonAnimation* rider : riders_) rider->setTimeScale(0.5f);
  state_ = kRacing;
  // The walk clip waits half a second, the same as the first CycleMove step, so legs and movement
  // start together. Setting it on track 0 replaces the idle clips queued until then.
  runAction(After(0.5f, [this] {
    engine::Audio::instance().playEffect("Now tap the button as fast as you can.mp3");
    for (skeleton::SkeletonAnimation* rider : riders_) rider->setAnimation(0, "Walk_EB", false);
  }));
  schedule(&CleanTheGardenView::CycleMove, 0.5f);
}

bool CleanTheGardenView::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // Must come before isTouched, which is given only the sprite and tests it against the recorded
  // touch.
  recordTouch(touch);
  if (isTouched(runButton_)) tapRun();
  return true;
}

void CleanTheGardenView::tapRun() {
  hint_->HideHint();
  // A quick second tap can arrive while the button is still growing or bouncing. Stopping that and
  // restoring scale 1 makes each bounce start from full size instead of from a half-finished one.
  runButton_->stopAllActions();
  runButton_->setScale(1);
  BouncingJelly(runButton_, 0.2f, 0);
  engine::Audio::instance().playEffect("sport game common tap.mp3");
  // Restarting the timer puts off the slowdown until a full second has passed without a tap. With
  // taps at 0, 0.4 and 0.8 s, the first decay comes at about 1.8 s, then one follows each second.
  unschedule(&CleanTheGardenView::DicSpeed);
  schedule(&CleanTheGardenView::DicSpeed, 1.0f, -1, 1.0f);
  model_.tap(kEngineRandom);
}

void CleanTheGardenView::DicSpeed(float) {
  // When the model reports that there is nothing more to decay, the timer stops itself; the next
  // tap starts it again.
  if (!model_.decay()) unschedule(&CleanTheGardenView::DicSpeed);
}

bool CleanTheGardenView::isBusy(int k) const {
  return ground_.at(k)->getTag() == kBusy;
}

int CleanTheGardenView::getBagCount(int k) const {
  return counts_.at(k)->getTag();
}

// Each step lasts as long as the tick, half a second, so steps join into steady movement. A speed
// is therefore a distance per tick: 40 means 80 units a second. The player's steps also move the
// scroll layer the opposite way, which keeps him in view.
void CleanTheGardenView::CycleMove(float) {
  ++tick_;
  engine::Size window = WindowSize();
  const float playerSpeed = model_.speed(model_.player());
  for (int k = 0; k < 3; ++k) {
    skeleton::SkeletonAnimation* rider = riders_[k];
    float x = rider->getPositionX();
    float speed = model_.speed(k);
    float scrollX = scroll_->getPositionX();
    if (goingLeft_[k]) {
      if (x > leftEnd_[k].x + kTurnAround) {
        // arrive reverses the direction at once, so on the next tick the rider is already far from
        // his new target and lands in this kind of branch. The busy test then holds him still
        // until his bag sequence ends, and arrive runs once per end.
        if (!isBusy(k)) rider->runAction(engine::MoveBy::create(0.5f, {-speed, 0}));
      } else {
        arrive(k, true);
      }
      // The limit on x also keeps the view still while the player handles a bag. With a 1024-wide
      // window it is 4608, and all three right ends lie beyond it at 4694, 4718 and 4745 in
      // unscaled units. The limit on scrollX stops the layer near its left end.
      if (k == model_.player() && x < 5 * window.width - 512 && scrollX < -100) {
        scroll_->runAction(engine::MoveBy::create(0.5f, {playerSpeed, 0}));
      }
    } else {
      if (x < rightEnd_[k].x - kTurnAround) {
        if (!isBusy(k)) rider->runAction(engine::MoveBy::create(0.5f, {speed, 0}));
      } else {
        arrive(k, false);
      }
      // Mirrors the test above: at the left end the riders stand at 391, 350 and 306, all short of
      // 512, so the view waits until the player has walked clear.
      if (k == model_.player() && x > 512 && scrollX > -4 * window.width + 100) {
        scroll_->runAction(engine::MoveBy::create(0.5f, {-playerSpeed, 0}));
      }
    }
  }
  // Comes after the loop, so a rival's changed speed first counts on the next tick.
  model_.paceRivals(kEngineRandom);
}

void CleanTheGardenView::arrive(int k, bool atBags) {
  goingLeft_[k] = !atBags;
  riders_[k]->runAction(engine::MoveTo::create(0.5f, atBags ? leftEnd_[k] : rightEnd_[k]));
  // The sequences run on the tile rather than the rider because their last step, TagChangeAction,
  // changes the tag of the node it runs on, and isBusy reads the tile's tag.
  ground_[k]->setTag(kBusy);
  if (atBags) {
    pickUpSequence(k);
  } else {
    dropSequence(k);
  }
}

void CleanTheGardenView::turn(int k, const char* walk, const char* queued) {
  skeleton::SkeletonAnimation* rider = riders_[k];
  // Negating the current scale mirrors the rider but keeps his lane's size.
  rider->setScaleX(-rider->getScaleX());
  rider->setAnimation(0, walk, false);
  rider->addAnimation(0, queued, false);
}

// The first 0.5 s lets the glide from arrive finish. The bag appears at 2.0 s, and at 3.0 s the
// rider turns and is free to move again.
void CleanTheGardenView::pickUpSequence(int k) {
  skeleton::SkeletonAnimation* rider = riders_[k];
  ground_[k]->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this, rider] {
        rider->setAnimation(0, "Take_Bag", false);
        rider->addAnimation(0, "Idle_EB", false);
        state_ = kPickedUp;
      }),
      engine::DelayTime::create(1.5f), engine::CallFunc::create([this, k, rider] {
        if (k == model_.player()) runButton_->setFlippedX(false);
        ShowSlot(rider, "bag");
        engine::Audio::instance().playEffect("garbage bag take.mp3");
      }),
      engine::DelayTime::create(1.0f),
      engine::CallFunc::create([this, k] { turn(k, "Walk_Bag", "Walk_Bag_EB"); }),
      TagChangeAction::create(kFree)));
}

// Timed like the pick-up but half a second longer: the bag is counted at 2.5 s and the rider is
// free at 3.5 s.
void CleanTheGardenView::dropSequence(int k) {
  skeleton::SkeletonAnimation* rider = riders_[k];
  ground_[k]->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this, rider] {
        rider->setAnimation(0, "Put_Bag", false);
        rider->addAnimation(0, "Idle_EB", false);
        state_ = kDropped;
      }),
      engine::DelayTime::create(2.0f), engine::CallFunc::create([this, k, rider] {
        engine::Audio::instance().playEffect("garbage bag put in dustbin.mp3");
        HideSlot(rider, "bag");
        int bags = getBagCount(k) + 1;
        // Must be stored before ViewComplete, which adds up the tags and not the label texts.
        counts_[k]->setTag(bags);
        if (k == model_.player()) runButton_->setFlippedX(true);
        counts_[k]->setString(std::to_string(bags));
        ViewComplete();
        // endRace hides the marker, so a visible one means the race is still on. Since
        // ViewComplete has just run, the drop that ends the race does not send the player back for
        // another bag.
        if (k == model_.player() && indicator_->isVisible()) {
          engine::Audio::instance().playEffect("Go back and take another bag.mp3");
        }
      }),
      engine::DelayTime::create(1.0f),
      engine::CallFunc::create([this, k] { turn(k, "Walk_EB", "Walk_EB"); }),
      TagChangeAction::create(kFree)));
}

// Runs at every drop, after the end too: counts only rise, so they add up to four at one check.
void CleanTheGardenView::ViewComplete() {
  int total = 0;
  for (int k = 0; k < 3; ++k) {
    int bags = getBagCount(k);
    total += bags;
    // WhichCharacter counts from 1 and k from 0. The flag is raised as the player's count reaches
    // two and is not lowered here.
    if (bags == kWinningBags && WhichCharacter == k + 1) isWin = true;
  }
  if (total == kBagsToEnd) endRace();
}

void CleanTheGardenView::endRace() {
  ended_ = true;
  engine::log("Four bags are in the bins; the player's contestant %s",
              isWin ? "wins" : "does not win");
  DisableTouch();
  DisableKeyBack();
  indicator_->setPosition(kParkingPoint);
  indicator_->setVisible(false);
  // CycleMove and CycleAnimation run on for 1.5 s after the last drop. The score board follows 2.5
  // s after that, 4 s after the drop in all.
  runAction(After(1.5f, [this] {
    unschedule(&CleanTheGardenView::CycleMove);
    unschedule(&CleanTheGardenView::CycleAnimation);
    // Track 1 plays over track 0, so the idle loop covers whatever walking or bag clip is still
    // there.
    for (skeleton::SkeletonAnimation* rider : riders_) rider->setAnimation(1, "Idle_EB", true);
    stars_->ResetParticle(true, {WindowSize().width / 2, 100}, 0);
    runAction(After(2.5f, [this] {
      // Set before the board is created, since create takes no argument to say which event is
      // being judged.
      WhichScoreBoard = kGardenScoreBoard;
      if (JudgeScoreView* board = JudgeScoreView::create()) addChild(board, kBoardZ, kBoardTag);
    }));
  }));
}

void CleanTheGardenView::CycleAnimation(float) {
  for (skeleton::SkeletonAnimation* rider : riders_) {
    const skeleton::TrackEntry* current = rider->getCurrent(0);
    // Clips are added only when the current one has no successor. As this runs every frame,
    // without the test the queue would grow without end.
    if (current && current->hasNext()) continue;
    if (state_ == kWaiting) {
      rider->addAnimation(0, engine::Random::instance().next32() % 2 == 0 ? "Idle_EB" : "Idle",
                          false);
    } else if (state_ == kPickedUp) {
      rider->addAnimation(0, "Walk_Bag_EB", false);
      rider->addAnimation(0, "Walk_Bag", false);
    } else {
      rider->addAnimation(0, "Walk_EB", false);
      rider->addAnimation(0, "Walk", false);
    }
  }
}
