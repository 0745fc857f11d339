/*
 * Tells the story chapters on a screen within the screen: once the introduction card is closed and
 * the opening line is over, a tap zooms the main layer in, and each chapter then shows its own
 * layer, a text panel, a voice and typed text. Next advances position_, and ChangeLayer either
 * plays the following chapter or ends the story, zooms out and opens the wheel. Chapters run in a
 * shuffled order, so position_ is a place in order_ and must go through chapterAt to become a
 * chapter number. Layers and the next button are hidden by scale 0, the panel by parking it.
 */
#include "game/stage/mr_zentavo_life_story.h"

#include <utility>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/image_change_action.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/stage_lights.h"
#include "game/foundation/toolkit_helpers.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/shell/spin_the_wheel.h"
#include "game/stage/repeated_shuffle.h"
#include "game/stage/typewriter.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr int kCard = 18;
constexpr int kParticlesZ = 100;
constexpr int kHintZ = 100;
constexpr int kLevelExitZ = 1000;
// The panel and the next button lie above the main and chapter layers, which are at 1, and below
// the hint at 100; the wheel goes over everything.
constexpr int kPanelZ = 10;
constexpr int kNextZ = 10;
constexpr int kStarsZ = 100;
constexpr int kWheelZ = 10000;
constexpr int kWheelTag = 555;
constexpr float kZoom = 4;
constexpr engine::Vec2 kStoryScreen{511, 557};
constexpr engine::Color3B kTextColor{0, 0, 255};
constexpr float kTextSize = 35;

// The panel's two points are in the window, while labelPoint is inside the panel, because the
// label is the panel's child. The seconds are the time over which the text is typed alongside the
// voice.
struct Chapter {
  engine::Vec2 panelStart;
  engine::Vec2 panelPlace;
  engine::Vec2 labelPoint;
  const char* text;
  const char* voice;
  float seconds;
};

constexpr Chapter kChapterTable[MrZentavoLifeStory::kChapters] = {
    {{314, 2000},
     {314, 262},
     {287, 85},
     "Mr Zentavo belonged to the poor family. So he used to do some really hard work to fulfill "
     "his dreams.",
     "Mr Zentavo belonged to the poor family.mp3",
     6.39f},
    {{530, 2000},
     {530, 680},
     {293, 85},
     "When he was a little boy, he used to play with his friends and had lots of fun with them.",
     "When he was a little boy.mp3",
     4.7f},
    {{530, 2000},
     {530, 680},
     {293, 85},
     "The Mr Zentavo was so passionate about studies that he used to study under the night lamp "
     "of the footpath when there's no scope for the study.",
     "The Mr Zentavo was so passionate about studies.mp3",
     8.14f},
    {{314, 2000},
     {314, 262},
     {287, 85},
     "His father loves bodybuilding. So our Mr Zentavo also likes bodybuilding from the very "
     "young age.",
     "His father loves bodybuilding.mp3",
     6.29f},
};

const Chapter* FindChapter(int chapter) {
  return chapter >= 1 && chapter <= MrZentavoLifeStory::kChapters ? &kChapterTable[chapter - 1]
                                                                  : nullptr;
}

}  // namespace

engine::Scene* MrZentavoLifeStory::createScene() {
  return createSceneWith<MrZentavoLifeStory>();
}

const char* MrZentavoLifeStory::ChapterText(int chapter) {
  const Chapter* found = FindChapter(chapter);
  return found ? found->text : "";
}

const char* MrZentavoLifeStory::ChapterVoice(int chapter) {
  const Chapter* found = FindChapter(chapter);
  return found ? found->voice : "";
}

float MrZentavoLifeStory::ChapterSeconds(int chapter) {
  const Chapter* found = FindChapter(chapter);
  return found ? found->seconds : 0.0f;
}

// Positions count from 1 and element 0 of order_ is not used. With the order 3, 1, 4, 2 position 1
// gives chapter 3; a position out of range gives 0, which the chapter lookups answer with null or
// an empty value.
int MrZentavoLifeStory::chapterAt(int position) const {
  return position >= 1 && position <= kChapters ? order_[static_cast<size_t>(position)] : 0;
}

engine::Layer* MrZentavoLifeStory::getChapterLayer(int chapter) const {
  return chapter >= 1 && chapter <= kChapters ? chapters_[static_cast<size_t>(chapter)] : nullptr;
}

bool MrZentavoLifeStory::init() {
  if (!initLayer()) return false;
  openScreen();
  playMusic("2.Teacher In the School.mp3");
  particles_ = ParticleSetup::create();
  if (particles_) addChild(particles_, kParticlesZ);
  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, kHintZ);
  introduction_ = IntroductionScreen::AddTo(this, kKeepIntroduction);
  levelExit_ = SettingPanel::create();
  if (levelExit_) addChild(levelExit_, kLevelExitZ);
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  Create_PlayArea();
  // Comes last, after everything the layout may have to adjust has been built.
  applyNarrowLayout();
  return true;
}

void MrZentavoLifeStory::Create_PlayArea() {
  position_ = 1;
  std::vector<int> order = RepeatedShuffle(kChapters, 20);
  // Shifted by one so that order_ can be read with the 1-based position_.
  for (size_t i = 0; i < order.size() && i < kChapters; ++i) order_[i + 1] = order[i];

  panel_ = createPlainSprite(this, "LS_TalkingPanel.png", kParkingPoint, kPanelZ);
  label_ = createLabel(
      panel_,
      {.font = "ahronbd_0.ttf", .position = {293, 85}, .size = kTextSize, .color = kTextColor});
  label_->setLocalZOrder(kPanelZ);
  label_->setAnchorPoint({0.5f, 0.5f});
  label_->setDimensions(510, 150);
  label_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  // SHRINK makes the label reduce its font until the text fits 510 by 150; StartStory relies on
  // this to find the size for each chapter.
  label_->setOverflow(engine::Label::Overflow::SHRINK);

  main_ = engine::Layer::create();
  main_->setPosition(0, 0);
  addChild(main_, 1);
  createPlainSprite(main_, "LS_MainBg.png", WindowCentre(), 0);
  screen_ = createPlainSprite(main_, "LS_Story_Screen.png", kStoryScreen, 0);
  // 254 looks the same as 255 but marks the screen as not yet tappable: onTouchBegan wants exactly
  // 255, which ViewStart sets after the opening line.
  screen_->setOpacity(254);
  createPlainSprite(main_, "LS_Story_ScreenLight.png", kStoryScreen, 0);
  AddStageLights(main_, 4);
  girl_ = createSkeletonAnimation(main_, "Dress_6 - Copy ANI.json", "Dress_6 - Copy ANI.atlas",
                                  0.45f, {605, 122}, 1);
  girl_->setAnimation(1, "Idle", false);
  // The number becomes part of a file name, so anything outside 1 to 3 is replaced by 1 before the
  // pose is loaded.
  int crowned = Which_Char_Win >= 1 && Which_Char_Win <= 3 ? Which_Char_Win : 1;
  if (crowned != Which_Char_Win)
    engine::log("Crowned contestant %d is not 1 to 3: showing 1", Which_Char_Win);
  std::string winner = getFormatedString("Pose_%d", crowned);
  winner_ =
      createSkeletonAnimation(main_, winner + ".json", winner + ".atlas", 0.3f, {411, 125}, 1);

  // Built after main_, and with the same order 1, so that a chapter layer covers the zoomed main
  // layer when it is shown.
  buildChapters();
  engine::Size window = WindowSize();
  next_ = createPlainSprite(this, "Setting_Next.png",
                            {window.width - 60 + static_cast<float>(I5_Width), window.height - 60},
                            kNextZ);
  next_->setScale(0);
}

void MrZentavoLifeStory::addFigure(engine::Layer* layer, const std::string& picture,
                                   const std::string& blink, engine::Vec2 at) {
  engine::Sprite* figure = createPlainSprite(layer, picture, at, 0);
  // The anchor near the feet keeps the figure standing in place while it breathes; a figure 500
  // high grows by about 2 at the top.
  figure->setAnchorPoint({0.5f, 0.1f});
  // Breathing and blinking are two separate endless actions with their own drawn waits, so neither
  // delays the other and the figures of a chapter do not move in step.
  float breath = 2.0f + RandomFraction();
  float wink = 2.0f + 2.0f * RandomFraction();
  figure->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(breath), engine::ScaleTo::create(0.5f, 1.0f, 1.004f),
      engine::ScaleTo::create(0.5f, 1.0f, 1.0f))));
  figure->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(wink), ImageChangeAction::create(blink, 0.1f),
      engine::DelayTime::create(0.15f), ImageChangeAction::create(picture))));
}

void MrZentavoLifeStory::buildChapters() {
  engine::Size window = WindowSize();
  for (int c = 1; c <= kChapters; ++c) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(0, 0);
    // Scale 0 hides the whole chapter with its figures; zoomIn and ChangeLayer show it again by
    // setting the scale to 1.
    layer->setScale(0);
    addChild(layer, 1);
    chapters_[static_cast<size_t>(c)] = layer;
    createPlainSprite(layer, getFormatedString("LS_Story%d_Bg.png", c), WindowCentre(), 0);
  }
  engine::Layer* one = chapters_[1];
  addFigure(one, "LS_Story1_Boy1.png", "LS_Story1_Boy1_1.png", {762, 148});

  engine::Layer* two = chapters_[2];
  const engine::Vec2 boys[3] = {{235, 272}, {773, 202}, {532, 309}};
  for (int b = 1; b <= 3; ++b) {
    addFigure(two, getFormatedString("LS_Story2_Boy%d.png", b),
              getFormatedString("LS_Story2_Boy%d_1.png", b), boys[b - 1]);
  }
  createPlainSprite(two, "LS_Story2_Football.png", {503, 205}, 0);
  AddParticle(two, "RainParticle.plist", {window.width / 2, window.height}, false, false, 10);

  engine::Layer* three = chapters_[3];
  addFigure(three, "LS_Story3_Boy1.png", "LS_Story3_Boy1_1.png", {504, 180});
  createPlainSprite(three, "LS_Story3_Light.png", {524, 557}, 0);

  engine::Layer* four = chapters_[4];
  createPlainSprite(four, "LS_Story4_Shdw.png", {816, 195}, 0);
  addFigure(four, "LS_Story4_Dad.png", "LS_Story4_Dad_1.png", {746, 142});
  addFigure(four, "LS_Story4_Son.png", "LS_Story4_Son_1.png", {847, 138});
  createPlainSprite(four, "LS_Story4_Dumbles.png", {403, 158}, 0);
}

void MrZentavoLifeStory::IntroductionClosed(int card) {
  // The story starts only for this screen's own card; the closing of another card is ignored.
  if (card == kCard) ViewStart();
}

void MrZentavoLifeStory::ViewStart() {
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f),
      SoundAction::create("All know that he's the Mr Zentavo.mp3", 7.28f, 0)));
  // Runs beside the sequence above, not after it, so the 7.28 s count from this call and include
  // the 1 s before the voice.
  runAction(engine::Sequence::create(engine::DelayTime::create(7.28f), Call([this] {
                                       screen_->setOpacity(255);
                                       hint_->ShowArrowHint({517, 608}, 131, 2.0f, 6);
                                     })));
}

bool MrZentavoLifeStory::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // The point has to be recorded first, since the isTouched tests below are given only the sprite.
  recordTouch(touch);
  if (isTouched(next_) && next_->getOpacity() == 255) {
    tapNext();
  } else if (isTouched(screen_) && main_->getScale() == 1.0f && screen_->getOpacity() == 255) {
    zoomIn();
  }
  return true;
}

void MrZentavoLifeStory::tapNext() {
  // Advanced now but used half a second later, when ChangeLayer looks up the chapter for the new
  // position.
  ++position_;
  Touch_Method(1.0f);
  // Ends the effect StoryPlay put on the button, so that it does not work against the bounce.
  next_->stopAllActions();
  BouncingJelly(next_, 0.2f, 0);
  // Silences the chapter's voice, and must come before TapSound or the tap would be cut off as
  // well.
  engine::Audio::instance().stopAllEffects();
  TapSound();
  // The typed steps still waiting on the label are dropped before the text is cleared; otherwise
  // the next one would write the old chapter back.
  label_->stopAllActions();
  label_->setString("");
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.5f), Call([this] { ChangeLayer(); })));
}

void MrZentavoLifeStory::zoomIn() {
  TapButtonSound();
  // Closes the screen to further taps. Nothing in the story sets it to 255 again, so the zoom
  // happens once even though endStory returns the main layer to scale 1.
  screen_->setOpacity(254);
  hint_->HideHint();
  girl_->setVisible(false);
  winner_->setVisible(false);
  engine::Size window = WindowSize();
  // The anchor is the fixed point of the zoom, given as a fraction of the window. At scale 4 the
  // story screen's centre (511, 557) moves to 518 - 4 * 7 = 490 and 620 - 4 * 63 = 368, about the
  // middle of a 1024 by 768 window.
  main_->setAnchorPoint({518 / window.width, 620 / window.height});
  main_->runAction(engine::Sequence::create(engine::ScaleTo::create(1.0f, kZoom), Call([this] {
                                              // The button and the chapter appear only when the
                                              // zoom is complete, so the chapter layer replaces a
                                              // main layer that already fills the view.
                                              next_->setScale(1);
                                              int chapter = chapterAt(position_);
                                              if (engine::Layer* layer = getChapterLayer(chapter)) {
                                                layer->setScale(1);
                                              }
                                              StoryPlay(chapter);
                                            })));
}

// Brings in the panel for one chapter and hands its text, voice and length to StartStory. An
// unknown chapter, such as the 0 from chapterAt, only stops the layer's actions.
void MrZentavoLifeStory::StoryPlay(int chapter) {
  stopAllActions();
  const Chapter* found = FindChapter(chapter);
  if (!found) return;
  engine::Audio::instance().preloadEffect(found->voice);
  panel_->setPosition(found->panelStart);
  panel_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f),
      engine::EaseBackInOut::create(engine::MoveTo::create(0, found->panelPlace)),
      Call([this, found] {
        label_->setPosition(found->labelPoint);
        ScaleInOutEffect(next_, found->seconds);
        text_ = found->text;
        seconds_ = found->seconds;
        voice_ = found->voice;
        StartStory(0);
      })));
}

// Plays the voice and types the text side by side, both timed from this call. Everything pending
// from an earlier start is stopped first, so it can be called again for a new chapter.
void MrZentavoLifeStory::StartStory(float delay) {
  stopAllActions();
  label_->stopAllActions();
  // The whole text is fitted into the panel once, so that it does not shrink as it is typed.
  label_->setSystemFontSize(kTextSize);
  label_->setString(text_);
  // The rendered size must be read while the whole text is in the label; after the clearing below
  // there would be nothing to measure.
  label_->setSystemFontSize(label_->getRenderedFontSize());
  label_->setString("");
  engine::Audio& audio = engine::Audio::instance();
  // 0 stands for no voice playing, so the id is reset once the old voice has been stopped.
  if (voiceId_ != 0) audio.stopEffect(voiceId_);
  voiceId_ = 0;
  runAction(engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, delay)), Call([this] {
                                       voiceId_ = engine::Audio::instance().playEffect(voice_);
                                     })));
  // Each step is an action of its own with its time counted from now, and its string replaces the
  // label's whole content. All of them run on the label, so one stopAllActions on it ends the
  // typing.
  for (TypedStep& step : TypewriterSteps(text_, seconds_, delay)) {
    label_->runAction(engine::Sequence::create(
        engine::DelayTime::create(step.at),
        Call([this, text = std::move(step.text)] { label_->setString(text); })));
  }
}

void MrZentavoLifeStory::ChangeLayer() {
  label_->setString("");
  panel_->setPosition(kParkingPoint);
  // All chapters are hidden, not just the last one shown, so this needs no record of which layer
  // was open.
  for (int c = 1; c <= kChapters; ++c) chapters_[static_cast<size_t>(c)]->setScale(0);
  // Positions 1 to kShown are played; the first tap on next beyond that leads to the ending.
  if (position_ > kShown) {
    endStory();
    return;
  }
  int chapter = chapterAt(position_);
  if (engine::Layer* layer = getChapterLayer(chapter)) layer->setScale(1);
  StoryPlay(chapter);
}

void MrZentavoLifeStory::endStory() {
  girl_->setVisible(true);
  winner_->setVisible(true);
  panel_->setPosition(kParkingPoint);
  label_->setPosition(kParkingPoint);
  engine::Size window = WindowSize();
  main_->setAnchorPoint({518 / window.width, 600 / window.height});
  // At scale 1 the anchor no longer shifts anything, so the main layer ends exactly where it was
  // before the zoom.
  main_->runAction(engine::ScaleTo::create(1.0f, 1.0f));
  position_ = 1;
  // Stopped before it is hidden, since an action still running on the button could scale it up
  // again.
  next_->stopAllActions();
  next_->setScale(0);
  // The zoom out takes 1 s, so the stars at 1.2 s rise over the settled scene; the wheel follows 2
  // s later, 3.2 s after the ending began.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), Call([this] {
                                       AddParticle(this, "ViewCmplt_StarParticle.plist",
                                                   {WindowSize().width / 2, 100}, false, true,
                                                   kStarsZ);
                                       engine::Audio::instance().playEffect("PARTICLE.mp3");
                                     }),
                                     engine::DelayTime::create(2.0f), Call([this] {
                                       if (SpinTheWheel* wheel = SpinTheWheel::create()) {
                                         addChild(wheel, kWheelZ, kWheelTag);
                                         wheel->setScaleX(0.8f);
                                       }
                                     })));
}
