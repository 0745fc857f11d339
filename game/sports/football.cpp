/*
 * Runs a penalty-kick round on a Box2D world whose bodies drive the sprites. init builds the world
 * first, then the goal, the ball and its floors; from then on update steps the physics, copies
 * body positions to the nodes and looks for a goal. A swipe stores the kick speed, turns touch off
 * and enables a depth bar; 0.3 s later kick launches ball and keeper, and the keeper's action
 * sequence shows the outcome and calls ResetBall. ResetBall turns touch on again and ends the
 * round once the kicks are used up. The steps share state through kickSpeed_, flying_, the ball's
 * opacity and the enabled state of wallA_, so their order matters.
 */
#include "game/sports/football.h"

#include <box2d/box2d.h>

#include <cmath>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/physics_helpers.h"
#include "game/foundation/physics_sprite.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/skeleton_queries.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/toolkit_helpers.h"
#include "game/shell/level_screen.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/football_rules.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/actions.h"
#include "platform/engine/animate.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/node_grid.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {

constexpr float kFriction = 0.2f;
// In pixels. The ball's body keeps this radius for its whole life, while the sprite shrinks with
// height; only the shadow's offset follows the drawn scale.
constexpr float kBallRadius = 65.0f;
constexpr float kKeeperScale = 0.42f;
// The bodies whose contact with the ball counts as a goal, the same range FootballDepthBody
// chooses from.
constexpr int kFirstDepthBody = 3;
constexpr int kLastDepthBody = 11;
// The judges' score board over a sports screen.
constexpr int kBoardZ = 1000000;
constexpr int kBoardTag = 2001;
constexpr int kFootballBoard = 2;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
// The game-over card, which no flow opens.
constexpr int kGameOverZ = 101;
constexpr int kGameOverTag = 2373;
constexpr const char* kBestScoreKey = "FootballBestScore";

void Play(const std::string& file, bool loop = false) {
  engine::Audio::instance().playEffect(file, loop);
}

}  // namespace

engine::Scene* Football::createScene() {
  return createSceneWith<Football>();
}

Football* Football::create() {
  return engine::createAutoreleased<Football>();
}

Football::~Football() {
  // The sprites that stand for bodies destroy them while the world and its listener live.
  removeAllChildren();
  // The world holds a plain pointer to the listener, so the world has to go first.
  world_.reset();
  listener_.reset();
}

// Slot 0 holds body 2, so n = 7 reads slot 5. Null for a number out of range is relied on by
// EnableNext, which passes 0 when the speed falls in no band.
b2Body* Football::getGoalBody(int n) const {
  if (n < kFirstGoalBody || n > kLastGoalBody) return nullptr;
  return goalBodies_[static_cast<size_t>(n - kFirstGoalBody)];
}

// The upper catching floor doubles as the goal flag: runGoalTest enables it on a goal and
// ResetBall disables it. Enabling it for another purpose would count as a score and block the real
// one.
bool Football::hasScored() const {
  return wallA_ && wallA_->IsEnabled();
}

bool Football::init() {
  if (!initLayer()) return false;
  VarSport1View = 3;
  reportScreen();
  quietPromotion();
  playMusic("5.Sports competition1_music.mp3");
  velocityFactor_ = 5;

  createBackground(this, "FootBall_bg.png");
  levelExit_ = SettingPanelSports1::create();
  if (!levelExit_) return false;
  addChild(levelExit_, 999);

  // The shapes are loaded before buildGoal, which makes its bodies from them by name.
  AddGB2ShapeFile("Football.plist");
  listener_ = std::make_unique<MyContactListener>();
  // This is the world's gravity; the ball feels twice as much through its gravity scale, so -5
  // acts on it as -10 and -10 as -20.
  world_ = std::make_unique<b2World>(b2Vec2(0, isIphone5 ? -10.0f : -5.0f));
  world_->SetContactListener(listener_.get());
  // The box is 10 high either way from y 90, so its top is at 100. A ball centred at 165 with
  // radius 65 just rests on it.
  ground_ = addWall(1024, 10, 512, 90);

  buildGoal();

  ball_ = PhysicsSprite::create("FootBall.png");
  addChild(ball_, 10);
  ball_->setScale(0.8f);
  ball_->setPosition(DesignPoint(512, 165));
  ball_->setOpacity(255);
  shadow_ = createSprite(this, {"Ball_shadow.png", ball_->getPosition() - engine::Vec2(0, 65), 9});
  shadow_->setScale(1);

  // Two floors inside the goal, both off until a kick needs them. Their tops are at 364 and 294,
  // so a ball of radius 65 comes to rest with its centre near 429 on wallA_ or 359 on wallB_.
  wallA_ = addWall(1024, 10, 512, 354);
  wallA_->SetEnabled(false);
  wallB_ = addWall(1024, 10, 512, 284);
  wallB_->SetEnabled(false);
  defineBall();

  leg_ = createSprite(this, {"FootballLegAnim1.png", DesignPoint(841, 384), 50});
  leg_->setOpacity(0);
  std::vector<std::string> frames;
  for (int i = 1; i <= 7; ++i) frames.push_back(getFormatedString("FootballLegAnim%d.png", i));
  // Held by a RefPtr because every kick plays it again. Seven frames of 0.1 s make a swing of 0.7
  // s.
  legAnimation_ =
      engine::RefPtr<engine::Animation>(engine::Animation::createWithFiles(frames, 0.1f));

  goalTexts_ = {"GOOD!", "EXCELLENT!", "GREAT!"};
  savedTexts_ = {"SAVED"};
  outTexts_ = {"OUT"};
  buildLabels();

  scheduleOnce(&Football::show_Hint, 1.0f);
  lastBallPosition_ = ball_->getPosition();
  applyNarrowLayout();

  installKeyBack();
  installTouch();
  engine::Director::instance().getEventDispatcher().setEnabled(true);
  scheduleUpdate();
  return true;
}

void Football::buildGoal() {
  createSprite(this, {"basket_net_shadow.png", {528, 566}});
  for (int i = 1; i <= 2; ++i) {
    createSprite(this, {getFormatedString("basket_net_pipe_%d.png", i), {528, 566}, 2});
  }
  createSprite(this, {"RacketBackSide.png", {534, 697}});
  const engine::Vec2 nets[] = {{99, 554}, {524, 558}, {948, 549}};
  for (int i = 0; i < 3; ++i) {
    engine::NodeGrid* grid = engine::NodeGrid::create();
    addChild(grid, 1);
    const std::string file = getFormatedString("basket_net_%d.png", i + 1);
    if (i != 1) {
      createSprite(grid, {file, nets[i]});
      continue;
    }
    centreNet_ = PhysicsSprite::create(file);
    DesignFactors factors = CurrentDesignFactors();
    centreNet_->setScale(factors.sx, factors.sy);
    centreNet_->setPosition(nets[i]);
    grid->addChild(centreNet_);
  }

  DesignFactors factors = CurrentDesignFactors();
  keeper_ =
      createSkeletonAnimation(this, getFormatedString("goal_keeper_Boy_%d.json", WhichCharacter),
                              getFormatedString("goal_keeper_Boy_%d.atlas", WhichCharacter), 1.0f,
                              {512 * factors.sx, 23 * factors.sy + 270}, 3);
  keeper_->setScale(kKeeperScale);
  keeper_->setTimeScale(1.5f);
  keeper_->setAnimation(0, "Idle", false);
  PrintAllAnimation(keeper_);
  schedule(&Football::IdleAnimation);

  // The goal bodies start disabled, so a resting ball can score on nothing. The last one is then
  // switched on for the whole round, and ResetBall's loop stops short of it for that reason.
  for (int n = kFirstGoalBody; n <= kLastGoalBody; ++n) {
    b2Body* body = AddBodyUsingShapes(world_.get(), centreNet_, getFormatedString("basket (%d)", n),
                                      525, 558, false);
    body->SetEnabled(false);
    goalBodies_[static_cast<size_t>(n - kFirstGoalBody)] = body;
  }
  getGoalBody(kLastGoalBody)->SetEnabled(true);
}

void Football::buildLabels() {
  const std::string& first = goalTexts_[engine::Random::instance().next32() % goalTexts_.size()];
  outcomeLabel_ = engine::Label::createWithTTF(first, "Big_Bottom_Cartoon.ttf", 60);
  // Parked below the screen; showGoalText moves it through the view and puts it back at this
  // point.
  outcomeLabel_->setPosition(512, -200);
  outcomeLabel_->enableOutline(kBlack, 5);
  addChild(outcomeLabel_, 100);

  engine::Sprite* scorePlate = createSprite(this, {"LabelBG.png", {362, 740}, 50});
  engine::Sprite* movesPlate = createSprite(this, {"LabelBG.png", {662, 740}, 50});
  scoreLabel_ = engine::Label::createWithTTF(getFormatedString("Score : %d", score_),
                                             "Arial Rounded MT Bold.ttf", 28);
  movesLabel_ = engine::Label::createWithTTF(getFormatedString("Moves : %d/15", moves_),
                                             "Arial Rounded MT Bold.ttf", 24);
  for (engine::Label* label : {scoreLabel_, movesLabel_}) {
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setTextColor(kBlue);
  }
  scoreLabel_->setPosition(97, 48);
  movesLabel_->setPosition(100, 48);
  scorePlate->addChild(scoreLabel_);
  movesPlate->addChild(movesLabel_);

  arrowHint_ = createSprite(this, {"Arrow_Hint.png", kParkingPoint, 100});
  arrowHint_->setOpacity(0);

  hintLabel_ = engine::Label::createWithTTF("Swipe To Kick The Ball", "Big_Bottom_Cartoon.ttf", 30);
  hintLabel_->setPosition(DesignPoint(531, 289));
  hintLabel_->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  hintLabel_->enableShadow(kBlack, {2, -2});
  hintLabel_->setVisible(false);
  addChild(hintLabel_, 99);

  dust_ = AddParticle(this, "footballDust.plist", ball_->getPosition() - engine::Vec2(0, 70), true,
                      false, 9);
}

b2Body* Football::addWall(float width, float height, float x, float y) {
  return AddWall(world_.get(), width, height, x, y, kFriction);
}

// Needs the previous ball body to be destroyed already, since ballBody_ is simply overwritten. The
// sprite is placed first because the body takes its start position from it. CreateFixture copies
// the shape, so the local circle may go out of scope.
void Football::defineBall() {
  ball_->setPosition(DesignPoint(512, 165));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(ball_->getPositionX() / kPixelsPerMetre,
                   ball_->getPositionY() / kPixelsPerMetre);
  def.angularDamping = 5.0f;
  ballBody_ = world_->CreateBody(&def);
  ball_->attachBody(ballBody_);
  b2CircleShape circle;
  circle.m_radius = kBallRadius / kPixelsPerMetre;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.friction = 0.3f;
  fixture.restitution = 0.2f;
  fixture.density = 5.0f;
  ballBody_->CreateFixture(&fixture);
  ballBody_->SetGravityScale(2.0f);
}

// --- The frame's physics ------------------------------------------------------------------------

void Football::update(float dt) {
  world_->Step(dt, 10, 10);
  syncBodies();
  world_->ClearForces();
  applyPerspective();
  checkLanding();
  // A ball that climbs high enough gets the lower catching floor under it, which stays on until
  // ResetBall. It can then come down at the back of the goal instead of dropping to the ground.
  if (ball_->getPositionY() + ball_->getBoundingBox().size.height > 450) {
    wallB_->SetEnabled(true);
  }
  runGoalTest();
}

void Football::syncBodies() {
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    engine::Node* node = NodeOfBody(body);
    if (!node) continue;
    const b2Vec2& at = body->GetPosition();
    node->setPosition(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre);
    // Box2D angles are radians counterclockwise and node rotation is degrees clockwise, hence the
    // sign: a quarter turn of pi/2 becomes -90.
    node->setRotation(-body->GetAngle() * 180.0f / b2_pi);
  }
}

// Sets the scale from height alone on each frame, so a scale set elsewhere lasts until the next
// update. The shadow sits one drawn radius below the ball: 65 * 0.8 = 52 under it at y 165, but 65
// * 0.2 = 13 at y 475.
void Football::applyPerspective() {
  const float scale = BallScaleAt(ball_->getPositionY());
  ball_->setScale(scale);
  shadow_->setScale(scale);
  shadow_->setPosition(ball_->getPositionX(),
                       ball_->getPositionY() - kBallRadius * ball_->getScaleY());
}

// Compares the ball with its place one frame earlier, so the floor appears on the first frame that
// is both falling and below 354. Clearing flying_ keeps it to one floor a kick. With the ball at y
// 340 and drawn 50 high, the floor is centred at 340 - 50 - 60 = 230 and its top is at 240.
void Football::checkLanding() {
  if (!flying_) return;
  const engine::Vec2 at = ball_->getPosition();
  if (at.y < lastBallPosition_.y && at.y < 354) {
    flying_ = false;
    destroyLandingFloor();
    landingFloor_ = addWall(1024, 10, 512, at.y - ball_->getBoundingBox().size.height - 60);
    shadow_->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::Show::create()));
  } else {
    lastBallPosition_ = at;
  }
}

void Football::runGoalTest() {
  // A copy: destroying the landing floor ends its contacts, which changes the listener's list.
  walk_.assign(listener_->pairs().begin(), listener_->pairs().end());
  for (const MyContactListener::Pair& pair : walk_) {
    if (!pair.fixtureA || !ballBody_) continue;
    for (int n = kFirstDepthBody; n <= kLastDepthBody; ++n) {
      // hasScored is asked again for each bar and pair, because the first hit enables wallA_
      // within this same walk; without it one kick could add points several times.
      if (!pair.joins(getGoalBody(n), ballBody_) || hasScored()) continue;
      destroyLandingFloor();
      // Drops the ball from z 10 to 2, behind the keeper. With its speed cleared it then falls
      // straight down onto wallA_.
      ball_->setLocalZOrder(2);
      ballBody_->SetLinearVelocity(b2Vec2(0, 0));
      wallA_->SetEnabled(true);
      goalStep();
      world_->ClearForces();
      engine::log("INtersect %d", n - 2);
    }
    // The shadow is hidden at the kick and comes back when the ball touches either catching floor.
    if (pair.joins(wallB_, ballBody_) || pair.joins(wallA_, ballBody_)) {
      if (!shadow_->isVisible()) shadow_->setVisible(true);
    }
  }
}

// Must run outside Step. Clearing the pointer lets the landing check, the goal test and ResetBall
// each call it without knowing whether a floor exists.
void Football::destroyLandingFloor() {
  if (!landingFloor_) return;
  world_->DestroyBody(landingFloor_);
  landingFloor_ = nullptr;
}

// --- The swipe and the kick ---------------------------------------------------------------------

bool Football::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 at = recordTouch(touch);
  if (getChildByTag(kGameOverTag)) {
    if (isTouched(replayButton_)) {
      leaveGameOver(replayButton_, &Football::createScene);
    } else if (isTouched(levelButton_)) {
      leaveGameOver(levelButton_, &Level_Screen::createScene);
    }
    return true;
  }
  // Full opacity marks the ball as ready. onTouchEnded lowers it to 254, which the eye can't tell
  // from 255, and ResetBall restores it, so a ball in play can't be armed.
  if (isTouched(ball_) && ball_->getOpacity() == 255) {
    armed_ = true;
    swipeStart_ = at;
    keeper_->setLocalZOrder(10);
  }
  return true;
}

void Football::onTouchMoved(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 at = recordTouch(touch);
  if (armed_) lastMoved_ = at;
}

void Football::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 end = recordTouch(touch);
  if (!armed_) return;
  armed_ = false;
  // A short or downward swipe only disarms: a rise of exactly 20 does nothing, the ball stays
  // ready and no move is used up.
  if (end.y - swipeStart_.y <= 20) return;

  arrowHint_->stopAllActions();
  arrowHint_->setPosition(kParkingPoint);
  hintLabel_->setPosition(kParkingPoint);
  // At a design scale of 1, a rise of 200 gives 200 * 5 = 1000 pixels a second, then converted to
  // metres. EnableNext, kick, the dive and the outcome all read this value, so it is set before
  // any of them.
  kickSpeed_ = (end.y - swipeStart_.y) * DesignScaleY() * velocityFactor_ / kPixelsPerMetre;
  engine::log("Y Velocity changed: %f", kickSpeed_);
  // Touch stays off until ResetBall's keeper sequence ends, so kicks can't overlap.
  DisableTouch();
  EnableNext();

  leg_->runAction(engine::Sequence::create(
      engine::FadeIn::create(0.1f), engine::CallFunc::create([] { Play("ball throw1.mp3"); }),
      engine::Animate::create(legAnimation_.get()), engine::FadeOut::create(0.2f)));
  ball_->setOpacity(254);
  shadow_->setVisible(false);
  ++moves_;
  movesLabel_->setString(getFormatedString("Moves : %d/15", moves_));
  if (dust_) dust_->resetSystem();

  const float dx = end.x - swipeStart_.x;
  const engine::Vec2 ball = ball_->getPosition();
  const float lastMovedY = lastMoved_.y;
  // The swipe is captured by value and the ball is struck 0.3 s later, when the leg has faded in
  // and is 0.2 s into its swing.
  scheduleOnce([this, dx, ball, end, lastMovedY](float) { kick(dx, ball, end, lastMovedY); }, 0.3f,
               "Kick");
}

// A speed of 80 lies in the band from 76.5 to 83.2 and turns on body 7. The bar is live before the
// ball moves and goes off in ResetBall.
void Football::EnableNext() {
  if (b2Body* body = getGoalBody(FootballDepthBody(kickSpeed_))) body->SetEnabled(true);
}

// Sets the velocity outright, so the ball's mass has no part in the speed. For a ball at (512,
// 165) and a swipe ending at (600, 365), with the last move also at y 365, the height is 120 * 5 +
// 367 = 967 and the keeper goes to 512 + 88 / 200 * 967, that is 937: a dive to the right.
void Football::kick(float dx, engine::Vec2 ball, engine::Vec2 end, float lastMovedY) {
  Play("kick.mp3");
  world_->ClearForces();
  ballBody_->SetLinearVelocity(
      b2Vec2(dx * DesignScaleX() * velocityFactor_ / kPixelsPerMetre, kickSpeed_));
  ballBody_->SetAwake(true);

  playDefenceAnimation({static_cast<float>(KeeperTarget(ball, end, lastMovedY)), ball.y});
  // Starts the landing check, which ignores the ball until now.
  flying_ = true;
}

// This sequence is what carries a kick to its end; if it is stopped, ResetBall never runs and
// touch stays off. For an animation of 1.2 s the outcome comes at 1.5 s and the reset at 1.8 s.
void Football::playDefenceAnimation(engine::Vec2 target) {
  const KeeperDive dive = KeeperDiveFor(static_cast<int>(target.x), kickSpeed_);
  keeper_->setAnimation(0, dive.animation, false);
  if (dive.mirrored) keeper_->setScaleX(-kKeeperScale);
  for (const std::string& sound : dive.sounds) Play(sound);
  const float wait = GetAnimationDuration(keeper_, dive.animation) + 0.3f;
  keeper_->runAction(engine::Sequence::create(
      engine::DelayTime::create(wait), engine::CallFunc::create([this] { outcomeStep(); }),
      engine::FadeOut::create(0.2f), engine::DelayTime::create(0.1f),
      engine::CallFunc::create([this] { ResetBall(); })));
  engine::log("%s", dive.animation.c_str());
}

// Runs at the moment of contact, not after the dive. The remainder is 0 to 50, so a goal earns 50
// to 100 points.
void Football::goalStep() {
  Play("short cheer.mp3");
  showGoalText(1);
  score_ += 50 + static_cast<int>(engine::Random::instance().next32() % 51);
  scoreLabel_->setString(getFormatedString("Score : %d", score_));
}

// Judges by where the ball is now, not where it was aimed, and has to run before ResetBall clears
// the goal flag. Without a goal and with the ball in the span, speed 20 shows out, 40 shows saved
// and 60 shows no word.
void Football::outcomeStep() {
  switch (KickOutcomeFor(kickSpeed_, ball_->getPositionX(), hasScored())) {
    case KickOutcome::kOut:
      showGoalText(3);
      Play("goal save.mp3");
      break;
    case KickOutcome::kSaved:
      showGoalText(2);
      Play("crowd oh cheer.mp3");
      break;
    case KickOutcome::kNothing:
      break;
  }
}

void Football::showGoalText(int kind) {
  const std::vector<std::string>* words = nullptr;
  engine::Color4B colour;
  switch (kind) {
    case 1:
      words = &goalTexts_;
      colour = {255, 0, 0, 255};
      break;
    case 2:
      Play("goal save.mp3");
      words = &savedTexts_;
      colour = {255, 255, 255, 255};
      break;
    case 3:
      words = &outTexts_;
      colour = {255, 255, 0, 255};
      break;
    default:
      break;
  }
  if (words) {
    outcomeLabel_->setString((*words)[engine::Random::instance().next32() % words->size()]);
    outcomeLabel_->setTextColor(colour);
    outcomeLabel_->enableOutline(kBlack, 5);
  }
  // In view after 0.5 s, held for 0.5 s, gone in 0.3 s, then put back below the screen so that the
  // next word rises from there.
  outcomeLabel_->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::MoveTo::create(0.5f, {512, 524})),
      engine::DelayTime::create(0.5f), engine::MoveTo::create(0.3f, {512, 1200}),
      engine::Place::create({512, -200})));
}

// --- Between kicks and the end ------------------------------------------------------------------

void Football::ResetBall() {
  keeper_->setLocalZOrder(3);
  wallA_->SetEnabled(false);
  wallB_->SetEnabled(false);

  // The old body goes before defineBall makes the new one; otherwise it would stay in the world
  // with nothing here pointing to it. A fresh body also drops any leftover speed and spin.
  ball_->destroyBody(ballBody_);
  ballBody_ = nullptr;
  defineBall();
  ball_->setLocalZOrder(10);
  ball_->setScale(0.8f);
  ball_->setOpacity(255);
  destroyLandingFloor();

  // Switches off every bar, as the number of the live one isn't stored.
  for (int n = kFirstGoalBody; n < kLastGoalBody; ++n) getGoalBody(n)->SetEnabled(false);

  // Cancels a delayed Show that checkLanding may have left running.
  shadow_->stopAllActions();
  shadow_->setLocalZOrder(9);
  shadow_->setScale(1);
  shadow_->setVisible(true);
  flying_ = false;
  lastBallPosition_ = ball_->getPosition();

  keeper_->setScaleX(kKeeperScale);
  keeper_->setAnimation(0, "Idle", false);
  keeper_->addAnimation(0, "Idle", false);
  // The next swipe and the end test wait until the keeper is back in goal.
  keeper_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                              engine::FadeIn::create(0.3f),
                                              engine::CallFunc::create([this] {
                                                // Touch goes on before the end test, because
                                                // checkGameOver turns it off again after the last
                                                // kick. The other way round, the finished round
                                                // would still take swipes.
                                                EnableTouch();
                                                checkGameOver();
                                              })));
}

void Football::checkGameOver() {
  // moves_ goes up at the swipe, but is tested here, so the fifteenth kick plays out in full
  // before the round ends.
  if (moves_ < kKicks) return;
  DisableTouch();
  levelExit_->DisableTouch();
  ParticleSetup* stars = ParticleSetup::create();
  addChild(stars, 1000000);
  stars->ResetParticle(true, {WindowSize().width / 2, 100}, 0);
  scheduleOnce([this](float) { endRound(); }, 2.5f, "ScoreBoard");
}

void Football::endRound() {
  // These globals are written before the board is created, so a board that reads them while being
  // built finds football's values.
  WhichSubLevel[1] = 0;
  WhichScoreBoard = kFootballBoard;
  if (JudgeScoreView* board = JudgeScoreView::create()) addChild(board, kBoardZ, kBoardTag);
}

void Football::createGameOver() {
  engine::Settings& settings = engine::Settings::instance();
  int best = settings.getInt(kBestScoreKey);
  // Only a higher score is stored. With a best of 700 and a score of 812, 812 is saved and shown
  // on both lines; an equal score writes nothing.
  if (score_ > best) {
    best = score_;
    settings.setInt(kBestScoreKey, best);
    settings.flush();
  }
  gameOver_ = engine::Layer::create();
  // onTouchBegan finds the card by this tag and then tests both button pointers, so the tag and
  // the two buttons belong together.
  addChild(gameOver_, kGameOverZ, kGameOverTag);
  createPlainSprite(gameOver_, "Complete_PopupBg.png", {512, 384}, 0);
  createPlainSprite(gameOver_, "Common_gameover.jpg", {512, 420}, 1);
  auto line = [this](const std::string& text, float size, engine::Vec2 at) {
    engine::Label* label = engine::Label::createWithTTF(text, "Big_Bottom_Cartoon.ttf", size);
    label->setPosition(at);
    label->setTextColor(kBlue);
    gameOver_->addChild(label, 2);
    return label;
  };
  line("Game Over", 60, {512, 560});
  line(getFormatedString("Score : %d", score_), 40, {512, 450});
  bestScoreLabel_ = line(getFormatedString("Best Score : %d", best), 40, {512, 390});
  replayButton_ = createPlainSprite(gameOver_, "Setting_Reply.png", {412, 260}, 2);
  levelButton_ = createPlainSprite(gameOver_, "Level.png", {612, 260}, 2);
}

// Touch goes off first so that a second tap can't start another scene change. `next` is a plain
// function pointer called when the 0.5 s are over, so the new scene isn't built while the button
// is still moving.
void Football::leaveGameOver(engine::Sprite* button, engine::Scene* (*next)()) {
  DisableTouch();
  TapSound();
  BouncingJelly(button, 0.2f, 0);
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([next] {
                                 ReplaceScene(RoundFadeTransition::create(1.0f, next()));
                               })));
}

void Football::IdleAnimation(float) {
  // An empty track alone isn't enough: after a dive the keeper still waits and fades under his
  // action sequence, and rest animations must not start then.
  if (keeper_->getCurrent(0) || keeper_->getNumberOfRunningActions() > 0) return;
  keeper_->addAnimation(0, "Idle_EB", false);
  keeper_->addAnimation(0, "Idle", false);
  keeper_->addAnimation(0, "Idle", false);
}

// The crowd sound loops. One demonstration takes 0.1 + 1.0 + 0.1 + 1.0 = 2.2 s, so the three
// repeat every 6.6 s until the first kick stops them. The arrow is flipped for the swipe to the
// right and turned back for the last one.
void Football::show_Hint(float) {
  hintLabel_->setVisible(true);
  Play("referee whistle.mp3");
  Play("crowd ambience.mp3", true);
  engine::Sprite* arrow = arrowHint_;
  auto mirror = [arrow](float x) {
    return engine::CallFunc::create([arrow, x] { arrow->setScale(x, 1); });
  };
  auto swipe = [](engine::Vec2 from, engine::Vec2 to) {
    return engine::Sequence::create(engine::Place::create(from), engine::FadeIn::create(0.1f),
                                    engine::MoveTo::create(1.0f, to), engine::FadeOut::create(0.1f),
                                    engine::DelayTime::create(1.0f));
  };
  arrowHint_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(swipe(DesignPoint(488, 200), DesignPoint(261, 497)), mirror(-1),
                               swipe(DesignPoint(526, 200), DesignPoint(831, 522)), mirror(1),
                               swipe(DesignPoint(555, 200), DesignPoint(572, 491)))));
}
