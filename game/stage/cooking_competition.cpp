/*
 * Runs the timed cooking contest between the player and two computer cooks. Building the scene
 * also starts play: one shuffled order of kinds is dealt out, then each cook repeats a loop of
 * being given a kind, walking to the table, fetching it and walking back, until his count in
 * collected_ is full and his progress bar starts. The player's loop waits for a tap on the wanted
 * ingredient, while the computer cooks' loops run on random waits. The front skeletons' tags say
 * what a cook is doing and decide whether a tap counts. The contest ends when the player's bar
 * fills or the clock runs out, whichever comes first, and ended_ keeps the second of these from
 * ending it again.
 */
#include "game/stage/cooking_competition.h"

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/skeleton_queries.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/toolkit_helpers.h"
#include "game/shell/setting_panel.h"
#include "game/stage/cooking_clock.h"
#include "game/stage/judge_score_view.h"
#include "game/stage/random_animation.h"
#include "game/stage/repeated_shuffle.h"
#include "game/stage/stage_cast.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
using engine::Vec2;

constexpr int kBoard = 4;
constexpr int kBoardZ = 1000;
constexpr int kOverlayZ = 100;
constexpr int kLevelExitZ = 1000;
constexpr int kClockZ = 10;
constexpr int kBackZ = 10;
constexpr int kBarZ = 11;
constexpr int kTableZ = 3;
// Draw orders are set against each other: desks at 2 cover a cook standing at order 1, and tables
// at 3 cover one who has been raised to 2 for his walk.
constexpr int kKitchenZ = 2;
constexpr int kStarsZ = 100;
constexpr float kDeskScale = 0.28f;
constexpr float kTableScale = 0.38f;
constexpr float kWalkSeconds = 0.15f;
// A bar gains 0.5 percent a step and counts as full above 99, so 199 steps (99.5) fill it. The
// first step comes at once, which leaves 198 waits of 0.2 s, about 39.6 s of cooking.
constexpr float kStep = 0.5f;
constexpr float kStepSeconds = 0.2f;
// The largest 32-bit count, so in practice a bar's repeat ends only when its actions are stopped.
constexpr uint32_t kEndless = 4294967295u;
constexpr const char* kTableItems = "TableItem";
constexpr const char* kBasketSound = "ingredient put in basket.mp3";
constexpr const char* kTimerSound = "timer.mp3";
constexpr const char* kTimerKey = "Timer";

// By contestant 1..3.
constexpr Vec2 kHomes[] = {{}, {516, 441}, {763, 441}, {275, 441}};
constexpr Vec2 kBubbles[] = {{}, {496, 642}, {741, 644}, {251, 639}};
constexpr Vec2 kDesks[] = {{}, {519, 480}, {764, 480}, {274, 480}};
constexpr Vec2 kStoves[] = {{}, {519, 549}, {764, 549}, {274, 549}};
constexpr Vec2 kPans[] = {{}, {530, 567}, {774, 567}, {284, 567}};
constexpr Vec2 kPoses[] = {{}, {514, 433}, {760, 435}, {271, 429}};
constexpr Vec2 kBars[] = {{}, {517, 713}, {765, 713}, {271, 713}};
// By zone 1..3: the player's, the first computer cook's and the second's table spots, and the
// table's sections.
constexpr Vec2 kPlayerSpots[] = {{}, {723, 280}, {520, 280}, {260, 278}};
// In every zone the three cooks have different spots, so they can stand at the same table section
// together. In zone 3 they are at x 260 for the player, 360 for the first computer cook and 160
// for the second.
constexpr Vec2 kFirstSpots[] = {{}, {823, 280}, {530, 280}, {360, 278}};
constexpr Vec2 kSecondSpots[] = {{}, {623, 280}, {420, 280}, {160, 278}};
constexpr Vec2 kTables[] = {{}, {807, 304}, {503, 304}, {218, 304}};
constexpr Vec2 kBaskets[] = {{173, 332}, {228, 321}, {280, 329},
                             {174, 266}, {227, 257}, {280, 263}};
// Built off stage; each walk back places the back view where it starts.
constexpr Vec2 kBackViewStart{-130, 140};
// Added to a cook's table spot to give the point where a fetched ingredient lands: for the player
// in zone 2, (520, 280) becomes (570, 330).
constexpr Vec2 kFetchLift{50, 50};
// Shifts the back view against the front view's table spot when the two are swapped: for the
// player in zone 2 the walk back starts at (465, 263).
constexpr Vec2 kBackViewOffset{-55, -17};

// Contestants count from 1, and entry 0 of the tables above is only a filler, so indexes from
// outside are checked here before they reach an array.
bool IsContestant(int c) {
  return c >= 1 && c <= kCookingContestants;
}

size_t At(int index) {
  return static_cast<size_t>(index);
}

std::string TableItemSlot(int kind) {
  return getFormatedString("TableItem/Cooking_TableItem%d", kind);
}

engine::FiniteTimeAction* WalkTo(Vec2 to, float scale) {
  return engine::Spawn::create(
      engine::EaseBackInOut::create(engine::MoveTo::create(kWalkSeconds, to)),
      engine::EaseBackInOut::create(engine::ScaleTo::create(kWalkSeconds, scale)));
}

// A bar step at once, then one every 0.2 s, for as long as the bar runs.
engine::Action* EveryStep(std::function<void()> step) {
  // The step stands before the wait, so the bar moves as soon as cooking starts and not 0.2 s
  // later.
  return engine::Repeat::create(engine::Sequence::create(Call(std::move(step)), Wait(kStepSeconds)),
                                kEndless);
}
}  // namespace

engine::Scene* CookingCompetition::createScene() {
  return createSceneWith<CookingCompetition>();
}

Vec2 CookingCompetition::TableSpot(int player, int contestant, int zone) {
  // Zones also count from 1; anything outside the range gets the parking point instead of a read
  // past the tables.
  if (zone < 1 || zone > kCookingZones) return kParkingPoint;
  if (contestant == player) return kPlayerSpots[zone];
  // Whoever is neither the player nor the first computer cook gets the second cook's spot; the
  // contestant number itself is not range-checked here.
  return contestant == ComputerCooks(player)[0] ? kFirstSpots[zone] : kSecondSpots[zone];
}

Vec2 CookingCompetition::Home(int contestant) {
  return IsContestant(contestant) ? kHomes[contestant] : kParkingPoint;
}

Vec2 CookingCompetition::BubblePoint(int contestant) {
  return IsContestant(contestant) ? kBubbles[contestant] : kParkingPoint;
}

bool CookingCompetition::init() {
  if (!initLayer()) return false;
  isWin = false;  // a win is this competition's own, never one left over from an earlier event
  openScreen();
  particles_ = ParticleSetup::create();
  if (particles_) addChild(particles_, kOverlayZ);
  playMusic("9.Cooking Food Competition.mp3");
  background_ = createPlainSprite(this, "Cooking_Bg.png", WindowCentre(), 0);
  // The hint must exist before Create_PlayArea, because that call ends in ViewStart, whose first
  // bubble already asks for an arrow.
  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, kOverlayZ);
  levelExit_ = SettingPanel::create();
  if (levelExit_) addChild(levelExit_, kLevelExitZ);
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void CookingCompetition::onExit() {
  // The ticking is a looping effect held by the audio engine, not by this node, so leaving in
  // mid-game has to stop it explicitly.
  engine::Audio::instance().stopEffect(timerSound_);
  ScreenLayer::onExit();
}

// The order matters: SetTabelItem places sprites that buildKitchen made, and ViewStart uses the
// clock, the cooks and the bubble, so it comes last.
void CookingCompetition::Create_PlayArea() {
  buildLights();
  buildClock();
  buildKitchen();
  SetTabelItem();
  buildBars();
  buildCooks();
  bubble_ = createSprite(this, {"Cooking_ThinkingPopup.png", kParkingPoint, kKitchenZ});
  // Anchored at the middle of its lower edge, the bubble grows upward from its point over the
  // cook's head. Scale 0 keeps it out of sight until PopupOpen.
  bubble_->setAnchorPoint({0.5f, 0});
  bubble_->setScale(0);
  // Scheduled without an interval, so it runs every frame.
  schedule([this](float) { runIdleMoves(); }, "randomAnimation");
  ViewStart();
}

void CookingCompetition::buildLights() {
  engine::Sprite* down = createPlainSprite(this, "Cooking_DownLight.png", {514, 70}, 0);
  // Both times are drawn once, before the action is built, so the light repeats the same rhythm
  // for the whole scene.
  const float wait = 1 + RandomUnitFraction();
  const float blink = 1 + RandomUnitFraction();
  down->runAction(engine::RepeatForever::create(
      engine::Sequence::create(Wait(wait), engine::Blink::create(blink, 1))));
  struct UpLight {
    const char* file;
    Vec2 anchor;
    Vec2 at;
  };
  for (UpLight light : {UpLight{"CatWalk_UpLight1.png", {0.15f, 0.9f}, {17, 815}},
                        UpLight{"CatWalk_UpLight2.png", {0.9f, 0.9f}, {1000, 820}}}) {
    engine::Sprite* sprite = createPlainSprite(this, light.file, light.at, 0);
    sprite->setAnchorPoint(light.anchor);
    // The turn back equals the turn out, so the swing returns to its starting angle each time and
    // does not drift.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(1.0f, 50), engine::RotateBy::create(1.0f, -50))));
  }
}

void CookingCompetition::buildClock() {
  const Vec2 narrow{static_cast<float>(I5_Width), 0};
  const Vec2 lowered{static_cast<float>(I5_Width), 95};
  // The clock's pieces share one draw order, so the order of creation stacks them: the hands lie
  // over the face and the last piece covers their pivots.
  createSprite(this, {"Cooking_TimerBack.png", DesignPoint(155, 707) - lowered, kClockZ});
  createSprite(this, {"Cooking_Clock1.png", DesignPoint(50, 705) - lowered, kClockZ});
  const Vec2 label = DesignPoint(150, 613) - narrow;
  clockLabel_ = createLabel(this, {.text = ClockLabel(minutes_, seconds_),
                                   .font = "ahronbd_0.ttf",
                                   .position = label,
                                   .size = 55});
  clockLabel_->setLocalZOrder(kClockZ);
  engine::Sprite* hand =
      createSprite(this, {"Cooking_Clock2.png", DesignPoint(48.5f, 608.5f) - narrow, kClockZ});
  hand->setAnchorPoint({0.5f, 0});
  sweepHand_ =
      createSprite(this, {"Cooking_Clock3.png", DesignPoint(48.2f, 610) - narrow, kClockZ});
  // Rotation turns about the anchor, so the anchor at the foot of the image makes it sweep like a
  // clock hand; ViewStart sets it going.
  sweepHand_->setAnchorPoint({0.5f, 0});
  createSprite(this, {"Cooking_Clock4.png", DesignPoint(48, 715) - lowered, kClockZ});
}

void CookingCompetition::buildKitchen() {
  for (int c = 1; c <= kCookingContestants; ++c) {
    desks_[At(c)] =
        createSprite(this, {getFormatedString("Cooking_Desk%d.png", c), kParkingPoint, kKitchenZ});
    stoves_[At(c)] = createSprite(this, {"Cooking_Stove.png", kParkingPoint, kKitchenZ});
    pans_[At(c)] = createSprite(this, {"Cooking_Pan.png", kParkingPoint, kKitchenZ});
    desks_[At(c)]->setPosition(kDesks[c]);
    stoves_[At(c)]->setPosition(kStoves[c]);
    pans_[At(c)]->setPosition(kPans[c]);
  }
  for (int zone = 1; zone <= kCookingZones; ++zone) {
    tables_[At(zone)] = createSprite(this, {"Cooking_Table.png", kParkingPoint, kTableZ});
    tables_[At(zone)]->setPosition(kTables[zone]);
  }
  for (size_t b = 0; b < basketBacks_.size(); ++b) {
    basketBacks_[b] = createSprite(this, {"Cooking_Basket1.png", {0, 0}, kTableZ});
    // One order above the tables: ingredients are added later than the basket backs at the same
    // order, so they show in front of the backs and behind these fronts.
    basketFronts_[b] = createSprite(this, {"Cooking_Basket2.png", {0, 0}, kTableZ + 1});
  }
  for (int kind = 1; kind <= kCookingKinds; ++kind) {
    const std::string file = getFormatedString("Cooking_TableItem%d.png", kind);
    for (size_t i = 0; i < IngredientPlaces(kind).size(); ++i) {
      engine::Sprite* item = createSprite(this, {file, kParkingPoint, kTableZ});
      // The tag carries the kind; onTouchBegan compares it with the bubble item's tag to tell
      // whether this is the ingredient asked for.
      item->setTag(kind);
      ingredients_[At(kind)].push_back(item);
    }
  }
}

void CookingCompetition::SetTabelItem() {
  for (int kind = 1; kind <= kCookingKinds; ++kind) {
    const std::vector<Vec2>& places = IngredientPlaces(kind);
    // Indexes match because buildKitchen made one sprite for each place in this same list; the
    // kitchen has to be built first.
    for (size_t i = 0; i < places.size(); ++i) ingredients_[At(kind)][i]->setPosition(places[i]);
  }
  for (size_t b = 0; b < basketBacks_.size(); ++b) {
    basketBacks_[b]->setPosition(kBaskets[b]);
    basketFronts_[b]->setPosition(kBaskets[b]);
  }
}

void CookingCompetition::buildBars() {
  for (int c = 1; c <= kCookingContestants; ++c) {
    engine::Sprite* back = createPlainSprite(this, "Cooking_progressBack.png", kBars[c], kBackZ);
    back->setVisible(false);
    progressBacks_[At(c)] = back;
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(SpriteOrEmpty("Cooking_progressbar.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint on the left edge with change along x only makes the bar fill from left to right
    // at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(kBars[c]);
    bar->setVisible(false);
    addChild(bar, kBarZ);
    bars_[At(c)] = bar;
  }
}

void CookingCompetition::buildCooks() {
  for (int c = 1; c <= kCookingContestants; ++c) {
    skeleton::SkeletonAnimation* front = createFrontView(this, c, kDeskScale, kHomes[c], 1);
    front->setTag(kAtDesk);
    front->setAnimation(1, "Idle", false);
    front_[At(c)] = front;
    const std::string pose = getFormatedString("Pose_%d", c);
    pose_[At(c)] =
        createSkeletonAnimation(this, pose + ".json", pose + ".atlas", 0.14f, kPoses[c], 1);
    pose_[At(c)]->setOpacity(0);
    back_[At(c)] = createBackView(this, c, kTableScale, kBackViewStart, kKitchenZ);
    // Front and back views both exist from the start, and opacity chooses which one is seen: the
    // back view shows only during a walk back to the desk.
    back_[At(c)]->setOpacity(0);
    idle_[At(c)] = {"Idle", "Idle_EB", "Rendom_1", "Idle"};
  }
}

void CookingCompetition::runIdleMoves() {
  // The list is built anew on each call, so a change in a cook's tag or idle list takes effect on
  // the next frame.
  std::vector<IdleSkeleton> cooks;
  for (int c = 1; c <= kCookingContestants; ++c) {
    IdleSkeleton cook{front_[At(c)], idle_[At(c)]};
    if (front_[At(c)]->getTag() == kCooking) cook.then = {"9_Random_1"};
    cooks.push_back(std::move(cook));
  }
  randomAnimation(cooks);
}

void CookingCompetition::ViewStart() {
  // Must come before PopupOpen, which takes the player's kinds from the order made here and
  // returns without a bubble if that order is too short.
  OtherCharacterItemGenerate();
  PopupOpen(WhichCharacter, 1.0f);
  engine::Audio& audio = engine::Audio::instance();
  timerSound_ = audio.playEffect(kTimerSound, true);
  audio.playEffect("Tap the object what they need.mp3");
  minutes_ = 3;
  // Starting at 60 and not 0 gives 3 minutes plus 60 seconds, so the first tick shows 03:59 and
  // time is up after 240 ticks, four minutes.
  seconds_ = 60;
  schedule([this](float dt) { Timer(dt); }, 1.0f, kTimerKey);
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  // One full turn in 60 s keeps the hand in step with the one-second ticks of the label.
  sweepHand_->runAction(engine::RepeatForever::create(engine::RotateBy::create(60.0f, 360)));
}

int CookingCompetition::firstComputer() const {
  return ComputerCooks(WhichCharacter)[0];
}

int CookingCompetition::secondComputer() const {
  return ComputerCooks(WhichCharacter)[1];
}

void CookingCompetition::OtherCharacterItemGenerate() {
  // One shuffled order serves all three cooks: the computer cooks' kinds are split from it here,
  // and the player's are read later, from entry 8 on.
  kindOrder_ = RepeatedShuffle(kCookingKinds, 20);
  CookingOrders orders = OrdersFrom(kindOrder_);
  computerKinds_[At(firstComputer())] = orders.first;
  computerKinds_[At(secondComputer())] = orders.second;
  // Each call starts a loop that keeps itself going through the walk out and the walk back, so it
  // is made once per cook.
  ComputerPlay1(firstComputer());
  ComputerPlay2(secondComputer());
}

std::array<int, kKindsPerCook> CookingCompetition::getComputerKinds(int contestant) const {
  return IsContestant(contestant) ? computerKinds_[At(contestant)]
                                  : std::array<int, kKindsPerCook>{};
}

int CookingCompetition::getCollected(int contestant) const {
  return IsContestant(contestant) ? collected_[At(contestant)] : 0;
}

int CookingCompetition::getWantedKind() const {
  // The bubble's item is kept after the bubble shrinks, so this still gives the last kind asked
  // for while the cook fetches it and later while he cooks.
  return bubbleItem_ ? bubbleItem_->getTag() : 0;
}

engine::Sprite* CookingCompetition::getIngredient(int kind, int instance) const {
  // Kinds count from 1 but instances from 0, so instance 1 is the second sprite of a kind.
  if (kind < 1 || kind > kCookingKinds || instance < 0) return nullptr;
  const std::vector<engine::Sprite*>& items = ingredients_[At(kind)];
  return At(instance) < items.size() ? items[At(instance)] : nullptr;
}

engine::Sprite* CookingCompetition::getPan(int contestant) const {
  return IsContestant(contestant) ? pans_[At(contestant)] : nullptr;
}

engine::ProgressTimer* CookingCompetition::getBar(int contestant) const {
  return IsContestant(contestant) ? bars_[At(contestant)] : nullptr;
}

engine::Sprite* CookingCompetition::getProgressBack(int contestant) const {
  return IsContestant(contestant) ? progressBacks_[At(contestant)] : nullptr;
}

skeleton::SkeletonAnimation* CookingCompetition::getFrontCook(int contestant) const {
  return IsContestant(contestant) ? front_[At(contestant)] : nullptr;
}

skeleton::SkeletonAnimation* CookingCompetition::getBackCook(int contestant) const {
  return IsContestant(contestant) ? back_[At(contestant)] : nullptr;
}

skeleton::SkeletonAnimation* CookingCompetition::getPoseSkeleton(int contestant) const {
  return IsContestant(contestant) ? pose_[At(contestant)] : nullptr;
}

const std::vector<std::string>& CookingCompetition::getIdleList(int contestant) const {
  // The function returns a reference, so the empty list must be static to outlive the call.
  static const std::vector<std::string> kNone;
  return IsContestant(contestant) ? idle_[At(contestant)] : kNone;
}

// --- The player --------------------------------------------------------------------------------

void CookingCompetition::PopupOpen(int contestant, float delay) {
  // The argument only chooses where the bubble hangs; the count, the kind and the cooking are
  // always those of WhichCharacter.
  const int player = WhichCharacter;
  if (!IsContestant(player) || kindOrder_.size() < At(8 + kKindsPerCook)) return;
  // The count is of kinds asked for, not brought. It reaches the limit when the last bubble opens,
  // so this branch is taken on the call after the cook has returned with that last ingredient.
  if (collected_[At(player)] >= kKindsPerCook) {
    startPlayerCooking();
    return;
  }
  const int n = ++collected_[At(player)];
  bubble_->setPosition(BubblePoint(contestant));
  bubble_->runAction(engine::Sequence::create(Wait(delay), engine::ScaleTo::create(0.3f, 1.5f)));
  // The first bubble has n = 1 and reads entry 8, the second reads entry 9, and so on.
  const int kind = kindOrder_[At(7 + n)];
  // This drops the previous item, so bubbleItem_ has to be pointed at a new sprite straight away,
  // before a touch reads its tag.
  bubble_->removeAllChildren();
  bubbleItem_ = SpriteOrEmpty(getFormatedString("Cooking_TableItem%d.png", kind));
  bubbleItem_->setScale(0.9f);
  bubbleItem_->setTag(kind);
  const engine::Size size = bubble_->getContentSize();
  bubbleItem_->setPosition(size.width / 2, size.height / 2 + 15);
  bubble_->addChild(bubbleItem_, 2);
  // The arrow waits the extra 0.3 s that the bubble takes to grow. It points at instance 1, while
  // the computer cooks fetch instance 0, so every kind needs at least two places.
  hint_->ShowArrowHint(getIngredient(kind, 1)->getPosition() + Vec2(10, -15), 131, delay + 0.3f, 6);
  // Kept until the next bubble, because both the walk to the table and the walk back read it.
  playerZone_ = KindZone(kind);
}

void CookingCompetition::startPlayerCooking() {
  // Once the competition is over, an ingredient still on its way starts no cooking.
  if (ended_) return;
  const size_t player = At(WhichCharacter);
  skeleton::SkeletonAnimation* cook = front_[player];
  ShowSlot(cook, "food");
  ShowSlot(cook, "oil");
  pans_[player]->setScale(0);
  // Leaving kAtDesk means further taps on ingredients send the cook nowhere; runIdleMoves also
  // reads this tag to choose the cooking animation.
  cook->setTag(kCooking);
  idle_[player].clear();
  ShowSlot(cook, "steem_1");
  idle_[player].push_back("9_Random_1");
  progressBacks_[player]->setVisible(true);
  bars_[player]->setVisible(true);
  const int contestant = WhichCharacter;
  bars_[player]->runAction(EveryStep([this, contestant] { Progress_Charcter(contestant); }));
}

bool CookingCompetition::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 point = recordTouch(touch);
  if (!bubbleItem_ || !IsContestant(WhichCharacter)) return true;
  const int player = WhichCharacter;
  skeleton::SkeletonAnimation* cook = front_[At(player)];
  for (int kind = 1; kind <= kCookingKinds; ++kind) {
    for (engine::Sprite* item : ingredients_[At(kind)]) {
      // Only the kind asked for reacts; a tap on any other ingredient passes without sound or
      // penalty.
      if (item->getTag() != bubbleItem_->getTag() || !item->getBoundingBox().containsPoint(point)) {
        continue;
      }
      TapButtonSound();
      hint_->HideHint();
      // A correct tap still clicks and hides the hint while the cook is away or cooking, but a
      // second fetch cannot start. This also stops a tap that lies on two overlapping sprites of
      // the kind from sending him twice.
      if (cook->getTag() != kAtDesk) continue;
      cook->setTag(kWalking);
      // A bubble still waiting to grow must not grow after the cook has gone for its kind.
      bubble_->stopAllActions();
      bubble_->runAction(engine::ScaleTo::create(0.2f, 0));
      cook->setLocalZOrder(2);
      const Vec2 spot = kPlayerSpots[playerZone_];
      cook->runAction(
          engine::Sequence::create(WalkTo(spot, kTableScale), TagChangeAction::create(kAtTable)));
      runAction(engine::Sequence::create(Wait(0.7f), SoundAction::create(kBasketSound, 0.34f, 0)));
      // Timed from the tap: the cook arrives after 0.15 s, the ingredient leaves at 0.5 s and
      // lands at 1.0 s, where its slot on the skeleton takes over from the shrunken sprite, and
      // the walk back begins at 2.0 s.
      item->runAction(engine::Sequence::create(
          Wait(0.5f),
          engine::Spawn::create(engine::JumpTo::create(0.5f, spot + kFetchLift, 120, 1),
                                engine::ScaleTo::create(0.5f, 0)),
          Call([cook, item] { ShowSlot(cook, TableItemSlot(item->getTag())); }), Wait(1.0f),
          Call([this] { CharacterReturnToDesk(WhichCharacter); })));
    }
  }
  return true;
}

void CookingCompetition::CharacterComeToTabele(int contestant) {
  if (!IsContestant(contestant)) return;
  skeleton::SkeletonAnimation* cook = front_[At(contestant)];
  cook->setTag(kWalking);
  cook->setLocalZOrder(2);
  // The same walk as after a correct tap, with no ingredient; the spot comes from playerZone_
  // whichever contestant is passed.
  cook->runAction(engine::Sequence::create(WalkTo(kPlayerSpots[playerZone_], kTableScale),
                                           TagChangeAction::create(kAtTable)));
}

void CookingCompetition::CharacterReturnToDesk(int contestant) {
  if (!IsContestant(contestant)) return;
  skeleton::SkeletonAnimation* front = front_[At(contestant)];
  skeleton::SkeletonAnimation* back = back_[At(contestant)];
  // Slot names made by TableItemSlot contain this text, so whichever kind was shown is hidden
  // without knowing its number.
  HideSlotSubStr(front, kTableItems);
  front->setLocalZOrder(1);
  front->setOpacity(0);
  // The front view jumps to the desk while invisible and the back view does the visible walk, so
  // the swap at the end happens in one place.
  front->setPosition(kHomes[contestant]);
  front->setScale(kDeskScale);
  back->setOpacity(255);
  back->setPosition(TableSpot(WhichCharacter, WhichCharacter, playerZone_) + kBackViewOffset);
  back->runAction(
      engine::Sequence::create(WalkTo(kHomes[contestant], kDeskScale), Call([this, front, back] {
                                 back->setOpacity(0);
                                 front->setOpacity(255);
                                 // The walk shrank the back view to desk scale; it is restored
                                 // here because the next walk starts without setting it.
                                 back->setScale(kTableScale);
                                 front->setTag(kAtDesk);
                                 // This closes the player's loop: the call opens the next bubble
                                 // or, once all kinds have been asked for, starts the cooking.
                                 PopupOpen(WhichCharacter, 2 + 2 * RandomFraction());
                               })));
}

// --- The computer cooks ------------------------------------------------------------------------

void CookingCompetition::ComputerPlay1(int contestant) {
  computerStep(contestant, true);
}

void CookingCompetition::ComputerPlay2(int contestant) {
  computerStep(contestant, false);
}

void CookingCompetition::OtherCharacterComeToTablePly1(int contestant) {
  comeToTable(contestant, true);
}

void CookingCompetition::OtherCharacterComeToTablePly2(int contestant) {
  comeToTable(contestant, false);
}

void CookingCompetition::OtherCharacterReturnToDeskPly1(int contestant) {
  returnToDesk(contestant, true);
}

void CookingCompetition::OtherCharacterReturnToDeskPly2(int contestant) {
  returnToDesk(contestant, false);
}

// Both computer cooks share this loop; the flag picks the table spots and the small differences in
// how each carries his item and begins cooking.
void CookingCompetition::computerStep(int contestant, bool first) {
  if (!IsContestant(contestant)) return;
  const size_t m = At(contestant);
  if (collected_[m] >= kKindsPerCook) {
    startComputerCooking(contestant, first);
    return;
  }
  // The trip is counted before it begins, so while it lasts collected_ - 1 is the index of the
  // kind being fetched: on the first trip n is 1 and entry 0 is used.
  const int n = ++collected_[m];
  cookZones_[m] = KindZone(computerKinds_[m][At(n - 1)]);
  runAction(
      engine::Sequence::create(Wait(5 + 5 * RandomFraction()), Call([this, contestant, first] {
                                 if (first) {
                                   OtherCharacterComeToTablePly1(contestant);
                                 } else {
                                   OtherCharacterComeToTablePly2(contestant);
                                 }
                               })));
}

void CookingCompetition::comeToTable(int contestant, bool first) {
  if (!IsContestant(contestant)) return;
  const size_t m = At(contestant);
  skeleton::SkeletonAnimation* cook = front_[m];
  if (!first) HideSlotSubStr(cook, kTableItems);
  cook->setLocalZOrder(2);
  const int zone = cookZones_[m];
  // Read now and captured by value, so the later steps of this walk keep the same kind.
  const int kind = computerKinds_[m][At(collected_[m] - 1)];
  const Vec2 spot = first ? kFirstSpots[zone] : kSecondSpots[zone];
  cook->runAction(engine::Sequence::create(
      {WalkTo(spot, kTableScale), TagChangeAction::create(kAtTable), Wait(1 + RandomFraction()),
       Call([this, cook, kind] {
         runAction(
             engine::Sequence::create(Wait(0.45f), SoundAction::create(kBasketSound, 0.34f, 0)));
         engine::Sprite* item = getIngredient(kind, 0);
         // Raised above the tables and the basket fronts so that the flying ingredient is not
         // hidden by them.
         item->setLocalZOrder(10);
         item->runAction(engine::Sequence::create(
             engine::Spawn::create(
                 engine::JumpTo::create(0.5f, cook->getPosition() + kFetchLift, 120, 1),
                 engine::ScaleTo::create(0.5f, 0)),
             Call([cook, kind] { ShowSlot(cook, TableItemSlot(kind)); })));
       }),
       Wait(1.0f), Call([this, contestant, first] {
         if (first) {
           OtherCharacterReturnToDeskPly1(contestant);
         } else {
           OtherCharacterReturnToDeskPly2(contestant);
         }
       })}));
}

void CookingCompetition::returnToDesk(int contestant, bool first) {
  if (!IsContestant(contestant)) return;
  const size_t m = At(contestant);
  skeleton::SkeletonAnimation* front = front_[m];
  skeleton::SkeletonAnimation* back = back_[m];
  // The second computer cook keeps what he fetched in view until his next walk.
  if (first) HideSlotSubStr(front, kTableItems);
  front->setLocalZOrder(1);
  front->setOpacity(0);
  front->setPosition(kHomes[contestant]);
  front->setScale(kDeskScale);
  back->setOpacity(255);
  const int zone = cookZones_[m];
  back->setPosition((first ? kFirstSpots[zone] : kSecondSpots[zone]) + kBackViewOffset);
  back->runAction(engine::Sequence::create(WalkTo(kHomes[contestant], kDeskScale),
                                           Call([this, front, back, contestant, first] {
                                             back->setOpacity(0);
                                             front->setOpacity(255);
                                             back->setScale(kTableScale);
                                             front->setTag(kAtDesk);
                                             if (first) {
                                               // Back to computerStep, which sends him on the next
                                               // trip or, when his count is full, starts his bar.
                                               ComputerPlay1(contestant);
                                             } else {
                                               ComputerPlay2(contestant);
                                             }
                                           })));
}

void CookingCompetition::startComputerCooking(int contestant, bool first) {
  const size_t m = At(contestant);
  skeleton::SkeletonAnimation* cook = front_[m];
  if (first) {
    pans_[m]->setScale(0);
    cook->setTag(kCooking);
    for (const char* slot : {"food", "oil", "steem_1"}) ShowSlot(cook, slot);
    // Besides the setup both cooks share, the first one switches to a cooking animation at once.
    cook->setAnimation(1, "9_Idle_EB", false);
    idle_[m] = {"9_Random_1"};
  } else {
    ShowSlot(cook, "food");
    ShowSlot(cook, "oil");
    pans_[m]->setScale(0);
    cook->setTag(kCooking);
    idle_[m].clear();
    ShowSlot(cook, "steem_1");
    idle_[m].push_back("9_Random_1");
  }
  progressBacks_[m]->setVisible(true);
  bars_[m]->setVisible(true);
  bars_[m]->runAction(EveryStep([this, contestant] { computerProgress(contestant); }));
}

void CookingCompetition::computerProgress(int contestant) {
  engine::ProgressTimer* bar = bars_[At(contestant)];
  bar->setPercentage(bar->getPercentage() + kStep);
  // A full computer bar does not end the contest. It only stops at 100, where it denies the player
  // the win if his own bar fills later.
  if (bar->getPercentage() <= 99) return;
  bar->stopAllActions();
  bar->setPercentage(100);
}

// --- The end -----------------------------------------------------------------------------------

void CookingCompetition::Progress_Charcter(int contestant) {
  if (ended_ || !IsContestant(contestant)) return;
  engine::ProgressTimer* bar = bars_[At(contestant)];
  bar->setPercentage(bar->getPercentage() + kStep);
  if (bar->getPercentage() <= 99) return;
  // Set before anything else is stopped, so neither a clock tick nor a late ingredient can begin
  // another ending or start the cooking.
  ended_ = true;
  bar->stopAllActions();
  bar->setPercentage(100);
  stopCooks();
  bool ahead = true;
  for (int other = 1; other <= kCookingContestants; ++other) {
    // The player's bar has just been set to 100, so only a rival also at 100 blocks the win. A
    // rival at 99 is still behind, and a tie at 100 counts as not ahead.
    if (other != contestant && bar->getPercentage() <= bars_[At(other)]->getPercentage()) {
      ahead = false;
    }
  }
  if (ahead) isWin = true;
  unschedule(kTimerKey);
  engine::Audio::instance().stopEffect(timerSound_);
  AddParticle(this, "ViewCmplt_StarParticle.plist", {WindowSize().width / 2, 100}, false, true,
              kStarsZ);
  engine::Audio::instance().playEffect("PARTICLE.mp3");
  endWithBoard(2.5f);
}

void CookingCompetition::Timer(float) {
  bool timeUp = false;
  // TickClock changes minutes_ and seconds_ through its references, so it must be called exactly
  // once per tick.
  clockLabel_->setString(TickClock(minutes_, seconds_, timeUp));
  if (!timeUp || ended_) return;
  ended_ = true;
  stopCooks();
  unschedule(kTimerKey);
  engine::Audio::instance().stopEffect(timerSound_);
  // Running out of time leaves isWin untouched, so the false set in init stands; with no star
  // burst to watch, the board comes after 1 s and not 2.5 s.
  endWithBoard(1.0f);
}

void CookingCompetition::stopCooks() {
  for (int c = 1; c <= kCookingContestants; ++c) {
    const size_t at = At(c);
    bars_[at]->stopAllActions();
    front_[at]->stopAllActions();
    back_[at]->stopAllActions();
    // A cook may be stopped halfway through a walk back, with his front view invisible; resetting
    // both opacities and the position puts each cook visibly at his desk.
    front_[at]->setOpacity(255);
    back_[at]->setOpacity(0);
    front_[at]->setPosition(kHomes[c]);
  }
}

void CookingCompetition::endWithBoard(float delay) {
  // Run on the screen itself, because stopCooks clears the actions of the cooks and bars.
  runAction(engine::Sequence::create(Wait(delay), Call([this] {
                                       WhichScoreBoard = kBoard;
                                       if (JudgeScoreView* board = JudgeScoreView::create()) {
                                         addChild(board, kBoardZ);
                                       }
                                     })));
}
