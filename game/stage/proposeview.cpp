/*
 * Runs one proposal round as a chain of timed steps, each starting the next through an action or
 * callback. The stage is built hidden or off screen; once the introduction card closes, the lines
 * are shuffled and the contestants take the same loop of entry, panel, choice, proposal, answer
 * and exit. contestant_ says whose turn it is, and each row label's tag carries the line number it
 * offers. Row taps count only while the panel's tag is 1 and the background's opacity is 255, so
 * the steps that change those two values must stay in order. Thumb taps are outside that gate.
 */
#include "game/stage/proposeview.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/skeleton_queries.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/toolkit_helpers.h"
#include "game/stage/anchor_speech.h"
#include "game/stage/judge_score_view.h"
#include "game/stage/random_animation.h"
#include "game/stage/repeated_shuffle.h"
#include "game/stage/stage_cast.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr int kCard = 13;
constexpr int kHintZ = 100;
constexpr int kPanelZ = 50;
constexpr int kSidePanelZ = 10;
constexpr int kLoadingZ = 10000;
constexpr int kBoardZ = 1000;
// One below kPanelZ, so the petals fall behind the panel and do not cover the proposal lines.
constexpr int kShowerZ = 49;
constexpr int kStarsZ = 1000;
constexpr float kHintRotation = 131;
constexpr int kHintDirection = 6;
// Added to kOffStage's x of -230 this stops a contestant at x 370; walkOff subtracts the same
// distance and brings him back to -230.
constexpr float kWalk = 600;
constexpr float kWalkSeconds = 3.1f;
// The side panel moves in by I5_Width - 500 and out by 500 - I5_Width. The two moves cancel, so it
// starts every contestant's turn from the same place.
constexpr float kSidePanelTravel = 500;
constexpr engine::Vec2 kPanelDown{0, -1000};
// The panel leaves further down than it first started. Its way in is a MoveTo to {0, 0}, so it
// ends in place from either height.
constexpr engine::Vec2 kPanelGone{0, -1500};
constexpr engine::Vec2 kOffStage{-230, 140};
constexpr engine::Color3B kLineColor{0, 0, 255};
constexpr float kRowX = 519;
constexpr float kRowY[Proposeview::kRows] = {373, 275, 178};
constexpr float kCircleX = 859;
constexpr float kCircleY[Proposeview::kRows] = {371, 271, 171};
constexpr float kLabelX = 473;
// The row labels' box.
constexpr engine::Size kLabelBox{680, 100};
constexpr float kLabelY[Proposeview::kRows] = {356, 263, 163};
constexpr const char* kThumb[2] = {"Proposeview_PanelThumb1.png", "Proposeview_PanelThumb2.png"};
// Indexed together with kThumb and kShower: entry 0 of all three belongs to the first thumb, entry
// 1 to the second.
constexpr const char* kThumbLit[2] = {"Proposeview_PanelThumb1_1.png",
                                      "Proposeview_PanelThumb2_1.png"};
constexpr const char* kShower[2] = {"RingCeremonyYellowParticle.plist",
                                    "RingCeremonyRoseParticle.plist"};

struct Line {
  const char* text;
  const char* voice;
  float seconds;
};

constexpr Line kLineTable[Proposeview::kLines] = {
    {"Hey! Do you know, what? There are more than 7 billion peoples in the world. But, I am lucky "
     "and thankful to the dear lord, that I found you. Will you be my girlfriend?",
     "1. Hey! Do you know, what_.mp3", 10.49f},
    {"Listen, I am fallen in love with you from the first time I saw you. So will you my "
     "girlfriend?",
     "2. Listen, I am fallen in love with you from the first time I saw you.mp3", 6.06f},
    {"Hey, I found the reason of my smile, the day I found you. Will you let me be the reason for "
     "your smile?",
     "3. Hey, I found the reason of my smile, the day I found you.mp3", 6.08f},
    {"Girl, I am madly in love with you. Would you like to come on a date with me?",
     "4. Girl, I am madly in love with you.mp3", 4.52f},
    {"Listen, If I had to choose between breathing and loving you, I would use my last breath to "
     "say, I love you",
     "5. Listen, If I had to choose between breathing and loving you.mp3", 7.26f},
    {"Hey, I wanted to make you my girlfriend for lifelong. So would you allow me to be your "
     "boyfriend till last breath?",
     "6. Hey, I wanted to make you my girlfriend for lifelong.mp3", 6.29f},
    {"You\u2019re the only thing that exists in my world. Everything I do just to see a smile on "
     "your face. I love you.",
     "Youre the only thing that exists in my world.mp3", 7.31f},
    {"If eggs and bacon are made for each other, so are we. Do you think we can make a good "
     "breakfast duo forever?",
     "If eggs and bacon are made for each other, so are we.mp3", 7.26f},
};

// Turns a line number from 1 to 8 into its entry, or null outside that range. The callers turn
// null into empty text, 0 seconds or silence.
const Line* FindLine(int line) {
  return line >= 1 && line <= Proposeview::kLines ? &kLineTable[line - 1] : nullptr;
}

// Looks up a one-based number in a zero-based array: 1 gives items[0], while 0 or N + 1 gives
// null. T has to be a pointer type because of that null.
template <class T, size_t N>
T Pick(const std::array<T, N>& items, int oneBased) {
  return oneBased >= 1 && oneBased <= static_cast<int>(N) ? items[static_cast<size_t>(oneBased - 1)]
                                                          : nullptr;
}

// A node's position is relative to its parent, so a circle on the moving panel has to be converted
// before a hint on the screen can point at it.
engine::Vec2 WorldPosition(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

engine::Scene* Proposeview::createScene() {
  return createSceneWith<Proposeview>();
}

const char* Proposeview::LineText(int line) {
  const Line* found = FindLine(line);
  return found ? found->text : "";
}

const char* Proposeview::LineVoice(int line) {
  const Line* found = FindLine(line);
  return found ? found->voice : "";
}

float Proposeview::LineSeconds(int line) {
  const Line* found = FindLine(line);
  return found ? found->seconds : 0.0f;
}

// Deals the shuffled order out in threes. Contestant 2, row 3 gives 3 * 1 + 3 - 1 = 5, the sixth
// entry. Contestant 3, row 3 gives 8, which the remainder wraps to entry 0. One contestant's three
// rows always read three different entries.
int Proposeview::offeredLine(int contestant, int row) const {
  if (contestant < 1 || contestant > kContestants || row < 1 || row > kRows) return 0;
  return lineOrder_[static_cast<size_t>((kRows * (contestant - 1) + row - 1) % kLines)];
}

engine::Sprite* Proposeview::getRow(int row) const {
  return Pick(rows_, row);
}
engine::Sprite* Proposeview::getCircle(int row) const {
  return Pick(circles_, row);
}
engine::Sprite* Proposeview::getTick(int row) const {
  return Pick(ticks_, row);
}
engine::Label* Proposeview::getRowLabel(int row) const {
  return Pick(labels_, row);
}
engine::Sprite* Proposeview::getThumb(int thumb) const {
  return Pick(thumbs_, thumb);
}
// men_ is indexed by the contestant's number itself and its slot 0 stays null, so this does not go
// through Pick, which subtracts one.
skeleton::SkeletonAnimation* Proposeview::getContestantNode(int contestant) const {
  return contestant >= 1 && contestant <= kContestants ? men_[static_cast<size_t>(contestant)]
                                                       : nullptr;
}

// Fails only if the stage frame or the introduction cannot be set up. The round does not start
// here: it waits for IntroductionClosed.
bool Proposeview::init() {
  if (!initStageFrame("13.Girl Propose Competition.mp3", CardOrder::kByScreen)) {
    return false;
  }
  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, kHintZ);
  if (!addIntroduction()) return false;
  scheduleStartVocal();
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void Proposeview::Create_PlayArea() {
  contestant_ = 1;
  LightEffect();
  panel_ = engine::Layer::create();
  panel_->setPosition(kPanelDown);
  addChild(panel_, kPanelZ);
  for (size_t r = 0; r < kRows; ++r) {
    rows_[r] = createSprite(panel_, {"PrposePanel_Single.png", {kRowX, kRowY[r]}});
    engine::Sprite* circle =
        createSprite(panel_, {"Proposeview_circle.png", {kCircleX, kCircleY[r]}});
    circles_[r] = circle;
    engine::Size inside = circle->getContentSize();
    // The tick is a child of its circle, centred by half the circle's size, so it follows both the
    // circle's bounce and the panel's moves.
    engine::Sprite* tick =
        createSprite(circle, {"Proposeview_Done.png", {inside.width / 2, inside.height / 2}});
    // Scale 0 hides the tick; chooseRow grows it to 1 and DoPropose sets it back to 0 once the
    // panel has left.
    tick->setScale(0);
    ticks_[r] = tick;
    engine::Label* label = createLabel(panel_, {.font = "ahronbd_0.ttf",
                                                .position = {kLabelX, kLabelY[r]},
                                                .size = 25,
                                                .color = kLineColor});
    // Every line is set at one size, from the top of the box, over the row's plate.
    label->setDimensions(kLabelBox.width, kLabelBox.height);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    labels_[r] = label;
  }
  // Added to the screen, not to panel_, so it slides in and out on its own. The thumbs are its
  // children and travel with it.
  particlePanel_ = createSprite(this, {"Proposeview_ParticlePanel.png", {1461, 560}, kSidePanelZ});
  thumbs_[0] = createSprite(particlePanel_, {kThumb[0], {95, 215}, kSidePanelZ});
  thumbs_[1] = createSprite(particlePanel_, {kThumb[1], {95, 91}, kSidePanelZ});
}

void Proposeview::LightEffect() {
  // The leading :: reaches the free function; without it the name would find this member, which
  // takes no arguments. randomAnimation does the same.
  lights_ = ::LightEffect(this, StageLamps::Proposal);
  addAnchor(0.6f, {523, 291});
  girl_ = createSkeletonAnimation(this, "Dress_6 - Copy ANI.json", "Dress_6 - Copy ANI.atlas",
                                  0.46f, {622, 140}, 1);
  // She stays hidden during the anchor's line; CharacterCome shows her.
  girl_->setVisible(false);
  girl_->setAnimation(1, "Idle", false);
  for (int c = 1; c <= kContestants; ++c) {
    std::string name = getFormatedString("Pose_%d", c);
    men_[static_cast<size_t>(c)] =
        createSkeletonAnimation(this, name + ".json", name + ".atlas", 0.3f, kOffStage, 1);
  }
}

void Proposeview::IntroductionClosed(int card) {
  if (card == kCard) ViewStart();
}

void Proposeview::ViewStart() {
  loading_ = createSprite(this, {"Common_Loading Image.png", WindowCentre(), kLoadingZ});
  loading_->setVisible(false);
  schedule([this](float) { randomAnimation(); }, "randomAnimation");
  scheduleOnce([this](float) { Annouce(); }, 1.0f, "Annouce");
  // The order has to be ready before CharacterCome fills the labels, which cannot happen until
  // Annouce runs a second from now.
  std::vector<int> order = RepeatedShuffle(kLines, 20);
  // Bounded by both sizes: if fewer than eight numbers came back, the remaining entries would keep
  // their earlier values.
  for (size_t i = 0; i < order.size() && i < lineOrder_.size(); ++i) lineOrder_[i] = order[i];
  for (int line = 1; line <= kLines; ++line)
    seconds_[static_cast<size_t>(line)] = LineSeconds(line);
}

void Proposeview::randomAnimation() {
  ::randomAnimation({{girl_, {"Idle", "Idle_EB", "Idle_EB", "Idle"}}});
}

// CharacterCome is passed as a callback, so the first entrance follows from the speech and not
// from a timer kept here.
void Proposeview::Annouce() {
  AnchorSpeech(this, anchor_,
               {{{"Ladies and Gentleman, now our contestants.mp3", 8.87f}},
                false,
                1.5f,
                [this] { CharacterCome(); },
                {}});
}

// Runs once per contestant, first from Annouce and then from afterWalkOff, and reads contestant_
// to choose the man and his lines.
void Proposeview::CharacterCome() {
  const int m = contestant_;
  for (int row = 1; row <= kRows; ++row) {
    engine::Label* label = labels_[static_cast<size_t>(row - 1)];
    int line = offeredLine(m, row);
    label->setString(LineText(line));
    // The tag remembers which line the row shows; chooseRow reads it back as the player's choice.
    label->setTag(line);
  }
  girl_->setVisible(true);
  if (loading_) loading_->setVisible(false);
  anchor_->setVisible(false);

  skeleton::SkeletonAnimation* man = men_[static_cast<size_t>(m)];
  Walk(man,
       {"Walk_step_1_Flower", "Walk_step_2_Flower", "Walk_step_2_Flower", "Walk_step_3_Flower"});
  man->runAction(
      engine::Sequence::create(engine::MoveBy::create(kWalkSeconds, {kWalk, 0}), Call([this, man] {
                                 man->setAnimation(1, "Idle_Flower", false);
                                 man->addAnimation(1, "Idle_EB_Flower", true, 0);
                                 panelArrived();
                               })));
}

// The side panel slides in at once. The main panel waits 0.5 s and rises for 2 s, so rows can be
// chosen about 2.5 s after this call.
void Proposeview::panelArrived() {
  runAction(SoundAction::create("panel entry.mp3", 0.39f, 0));
  runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                     SoundAction::create("panel entry.mp3", 0.39f, 0)));
  particlePanel_->runAction(
      engine::MoveBy::create(0.5f, {static_cast<float>(I5_Width) - kSidePanelTravel, 0}));
  panel_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f),
      engine::EaseBackInOut::create(engine::MoveTo::create(2.0f, {0, 0})), Call([this] {
        // Opens the rows to taps only now that the panel is in place; onTouchBegan ignores them
        // while it is rising.
        panel_->setTag(1);
        // The remainder gives 0 to 2, a random row for the arrow. It is only a pointer: every row
        // can be chosen. The position is read after the panel has stopped, since it would be wrong
        // during the rise.
        engine::Sprite* circle = circles_[engine::Random::instance().next32() % kRows];
        engine::Vec2 at = WorldPosition(circle) + engine::Vec2(I5_Width / 2 + 20, -20);
        hint_->ShowArrowHint(at, kHintRotation, 2.0f, kHintDirection);
      })));
}

bool Proposeview::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  for (int row = 1; row <= kRows; ++row) {
    size_t r = static_cast<size_t>(row - 1);
    bool hit = isTouched(circles_[r]) || isTouched(rows_[r]);
    // chooseRow lowers the opacity to 254 at once, so the later rows in this loop fail the test
    // and one touch cannot choose two lines.
    if (hit && background_->getOpacity() == 255 && panel_->getTag() == 1) chooseRow(row);
  }
  if (isTouched(thumbs_[0])) {
    tapThumb(1);
  } else if (isTouched(thumbs_[1])) {
    tapThumb(2);
  }
  return true;
}

void Proposeview::chooseRow(int row) {
  size_t r = static_cast<size_t>(row - 1);
  hint_->HideHint();
  chosen_ = labels_[r]->getTag();
  TapEffect(rows_[r]);
  // This is the lock on the rows, a change too small to notice on screen. DoPropose lifts it when
  // the panel has gone.
  background_->setOpacity(254);
  BouncingJelly(circles_[r], 0.2f, 0);
  TapSound();
  ticks_[r]->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
  DoPropose();
}

// Lights the tapped thumb and resets the other, so at most one is lit; walkOff resets both. It
// touches neither the row lock nor the panel's tag, so it can run in the middle of a proposal.
void Proposeview::tapThumb(int thumb) {
  size_t t = static_cast<size_t>(thumb - 1);
  hint_->HideHint();
  Touch_Method(1.0f);
  BouncingJelly(thumbs_[t], 0.2f, 0);
  TapButtonSound();
  for (size_t i = 0; i < thumbs_.size(); ++i)
    thumbs_[i]->setTexture(i == t ? kThumbLit[i] : kThumb[i]);
  engine::Size window = WindowSize();
  AddParticle(this, kShower[t], {window.width / 2, window.height}, false, true, kShowerZ);
}

void Proposeview::DoPropose() {
  engine::Sprite* thumb = thumbs_[engine::Random::instance().next32() & 1u];
  engine::Vec2 at = WorldPosition(thumb) + engine::Vec2(static_cast<float>(I5_Width) + 20, -20);
  hint_->ShowArrowHint(at, kHintRotation, 3.0f, kHintDirection);

  skeleton::SkeletonAnimation* man = men_[static_cast<size_t>(contestant_)];
  // Copied because the steps below run seconds later; the whole sequence then works with the line
  // chosen at the tap.
  const int line = chosen_;
  const float wait = line >= 1 && line <= kLines ? seconds_[static_cast<size_t>(line)] : 0.0f;
  // Loads the voice during the one-second pause, ahead of RandomPrpose playing it.
  if (const Line* found = FindLine(line)) engine::Audio::instance().preloadEffect(found->voice);
  man->runAction(engine::Sequence::create(
      {engine::DelayTime::create(1.0f), Call([this, man, line] {
         RandomPrpose(line);
         runAction(engine::Sequence::create(engine::DelayTime::create(1.1f),
                                            SoundAction::create("panel exit.mp3", 0.52f, 0)));
         // The reset waits until the panel is out of sight, so the tick is not seen vanishing.
         // Lifting the opacity lock and clearing the tag belong together: with the tag at 0 the
         // rows stay closed until panelArrived sets it again.
         panel_->runAction(engine::Sequence::create(
             engine::EaseBackInOut::create(engine::MoveTo::create(2.0f, kPanelGone)), Call([this] {
               for (engine::Sprite* tick : ticks_) tick->setScale(0);
               background_->setOpacity(255);
               panel_->setTag(0);
             })));
         man->setAnimation(1, "Idle_to_propose", false);
         man->addAnimation(1, "Propose_Lipsing", true, 0);
       }),
       engine::DelayTime::create(wait), Call([this, man] { answer(man); }),
       engine::DelayTime::create(3.5f), Call([man] { man->setScale(-0.3f, 0.3f); }),
       Call([this, man] { walkOff(man); }), engine::DelayTime::create(5.0f),
       Call([this] { afterWalkOff(); })}));
}

// The man's part starts after a wait based on the girl's first pose. DoPropose does not wait for
// these animations: it turns him round a fixed 3.5 s after this call, so longer poses would run
// into the walk off.
void Proposeview::answer(skeleton::SkeletonAnimation* man) {
  girl_->setAnimation(1, "Pose_step_1", false);
  for (int i = 0; i < 3; ++i) girl_->addAnimation(1, "Pose_step_2", false, 0);
  runAction(After(AnimationWait(girl_, "Pose_step_1", 0.2f), [this, man] {
    // The handover is shown by hiding the rose on his skeleton; from here on he uses the
    // animations without a flower.
    HideSlotSubStr(man, "Rose");
    man->setAnimation(1, "Propose_Idle_EB", false);
    man->addAnimation(1, "Propose_to_Idle", false, 0);
    girl_->setAnimation(1, "Pose_step_2", false);
    girl_->addAnimation(1, "Pose_step_3", false, 0);
  }));
}

// Undoes the entrance for the next turn: the man and the side panel go back by the distances they
// came, an unused thumb hint is hidden and both thumbs get their plain pictures. The walk takes
// 3.1 s, within the 5 s DoPropose allows.
void Proposeview::walkOff(skeleton::SkeletonAnimation* man) {
  Walk(man, {"Walk_step_1", "Walk_step_2", "Walk_step_2", "Walk_step_3"});
  man->runAction(engine::MoveBy::create(kWalkSeconds, {-kWalk, 0}));
  hint_->HideHint();
  particlePanel_->runAction(
      engine::MoveBy::create(0.5f, {kSidePanelTravel - static_cast<float>(I5_Width), 0}));
  runAction(SoundAction::create("panel exit.mp3", 0.52f, 0));
  for (size_t i = 0; i < thumbs_.size(); ++i) thumbs_[i]->setTexture(kThumb[i]);
}

void Proposeview::afterWalkOff() {
  if (contestant_ < kContestants) {
    // Must come before CharacterCome, which reads the new number. After contestant 3 the test
    // above fails and the ending below runs instead.
    ++contestant_;
    CharacterCome();
    return;
  }
  AddParticle(this, "ViewCmplt_StarParticle.plist", {WindowSize().width / 2, 100}, false, true,
              kStarsZ);
  engine::Audio::instance().playEffect("PARTICLE.mp3");
  runAction(After(3.0f, [this] {
    // create() takes no argument, so the board number is set in this shared variable before the
    // view is made.
    WhichScoreBoard = kBoard;
    if (JudgeScoreView* board = JudgeScoreView::create()) addChild(board, kBoardZ);
  }));
}

// Nothing is random here: it plays the voice of the line it is given.
void Proposeview::RandomPrpose(int line) {
  if (const Line* found = FindLine(line)) engine::Audio::instance().playEffect(found->voice);
}
