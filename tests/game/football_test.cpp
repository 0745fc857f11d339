#include "game/sports/football.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/physics_sprite.h"
#include "game/foundation/scene_registry.h"
#include "game/shell/setting_panel_sports.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/engine/view.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/pixel_probes.h"
#include "tests/harness/harness.h"

namespace {

using engine::Vec2;

// The ball's spot: every swipe starts on it.
constexpr Vec2 kSpot{512, 165};
// The white border of the score and move plates.
constexpr float kPlateBorder = 6;

// The round opened on its own, its shape list found first in `paths`.
class FootballScreen : public ::testing::Test {
 protected:
  explicit FootballScreen(engine::Size frame = {1024, 768}) : h_(frame) {}

  void open(std::vector<std::string> paths) {
    engine::Files::instance().setSearchPaths(std::move(paths));
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    isIphone5 = true;
    engine::Director::instance().runWithScene(Football::createScene());
    h_.step();
    football_ = dynamic_cast<Football*>(
        engine::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(football_, nullptr);
  }

  // Points in the layer's space, touched where the narrowed layer draws them.
  Vec2 onScreen(Vec2 layerPoint) const { return football_->convertToWorldSpace(layerPoint); }

  // A swipe from the ball's spot up by (dx, dy), passing through `through` (layer space).
  void swipe(float dx, float dy, Vec2 through) {
    h_.touchDown(onScreen(kSpot));
    h_.touchMove(onScreen(through));
    h_.touchUp(onScreen(kSpot + Vec2(dx, dy)));
  }
  void swipe(float dx, float dy) { swipe(dx, dy, kSpot + Vec2(dx / 2, dy / 2)); }

  // A swipe as a finger makes it: down, a move every frame for `seconds`, up at `to` (layer space).
  void drag(Vec2 from, Vec2 to, float seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    h_.touchDown(onScreen(from));
    for (int i = 1; i < frames; ++i) {
      h_.step();
      h_.touchMove(onScreen(from + (to - from) * (static_cast<float>(i) / frames)));
    }
    h_.step();
    h_.touchUp(onScreen(to));
  }

  // Runs until the ball is back on its spot and the keeper back in goal after a kick (at most
  // 10 s).
  void runUntilReady() {
    const double until = h_.time() + 10;
    do {
      h_.step();
    } while (h_.time() < until && (football_->getBall()->getOpacity() != 255 ||
                                   football_->getKeeper()->getNumberOfRunningActions() > 0));
  }

  int played(const std::string& file) {
    return static_cast<int>(
        std::count_if(h_.audio().events().begin(), h_.audio().events().end(),
                      [&file](const auto& e) { return e.kind == "play" && e.file == file; }));
  }

  harness::Harness h_;
  Football* football_ = nullptr;
  std::vector<std::string> screens_;
};

class FootballTest : public FootballScreen {
 protected:
  FootballTest() { open({ZEN_ASSET_PACK_DIR}); }
};

TEST_F(FootballTest, OpensOnAWorldWithTheGroundTheFrameAndABallAtItsSpot) {
  EXPECT_EQ(VarSport1View, 3);
  EXPECT_EQ(screens_, (std::vector<std::string>{
                          "Mr.Zentavo Competition Mr.Quorvane Contest : Football",
                          "Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanelSports1"}));
  ASSERT_NE(football_->getLevelExit(), nullptr);
  EXPECT_EQ(football_->getLevelExit()->getLocalZOrder(), 999);
  EXPECT_TRUE(football_->getLevelExit()->isTouchEnabled());
  EXPECT_EQ(h_.audio().music(), "5.Sports competition1_music.mp3");
  b2World* world = football_->getWorld();
  EXPECT_FLOAT_EQ(world->GetGravity().y, -10.0f);
  EXPECT_TRUE(football_->getGround()->IsEnabled());
  EXPECT_FALSE(football_->getWallA()->IsEnabled());
  EXPECT_FALSE(football_->getWallB()->IsEnabled());
  EXPECT_EQ(football_->getLandingFloor(), nullptr);
  for (int n = 2; n <= 13; ++n) {
    b2Body* body = football_->getGoalBody(n);
    ASSERT_NE(body, nullptr) << n;
    EXPECT_EQ(body->IsEnabled(), n == 13) << n;
    EXPECT_NE(body->GetFixtureList(), nullptr) << n;
    EXPECT_EQ(NodeOfBody(body), football_->getCentreNet()) << n;
  }
  // The goal bodies hold the centre net where they stand.
  EXPECT_FLOAT_EQ(football_->getCentreNet()->getPositionX(), 525);
  EXPECT_FLOAT_EQ(football_->getCentreNet()->getPositionY(), 558);
  EXPECT_NEAR(football_->getBall()->getPositionX(), 512, 1e-3);
  EXPECT_NEAR(football_->getBall()->getPositionY(), 165, 0.5);
  EXPECT_FLOAT_EQ(football_->getBall()->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(football_->getBallBody()->GetGravityScale(), 2.0f);
  EXPECT_FLOAT_EQ(football_->getBallBody()->GetFixtureList()->GetShape()->m_radius, 65.0f / 32);
  EXPECT_FLOAT_EQ(football_->getScaleX(), 0.8f);  // the narrow layout

  // The hint comes after a second with the whistle and the crowd.
  EXPECT_FALSE(football_->getHintLabel()->isVisible());
  h_.runFor(1.0);
  EXPECT_TRUE(football_->getHintLabel()->isVisible());
  EXPECT_EQ(played("referee whistle.mp3"), 1);
  EXPECT_EQ(played("crowd ambience.mp3"), 1);
  EXPECT_GT(football_->getArrowHint()->getNumberOfRunningActions(), 0u);
}

TEST_F(FootballTest, DrawsTheBallOnItsSpotBeforeTheNet) {
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  auto near = [](engine::Color4B seen, int r, int g, int b) {
    return std::abs(seen.r - r) < 24 && std::abs(seen.g - g) < 24 && std::abs(seen.b - b) < 24;
  };
  EXPECT_TRUE(near(picture.at(onScreen(kSpot)), 0xfa, 0xfa, 0xfa));       // the ball
  EXPECT_TRUE(near(picture.at(onScreen({300, 600})), 0xd6, 0xde, 0xe6));  // the net
}

TEST_F(FootballTest, TheSwimmingRaceOpensItByName) {
  engine::Scene* scene = MakeScene("Football");
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(dynamic_cast<Football*>(scene->getChildren().front()), nullptr);
}

TEST_F(FootballTest, AKickInABandScoresOnItsBarOnceAndShowsOnlyTheGoal) {
  engine::LogCapture log;
  swipe(0, 400);  // v = 400 * 5 / 32 = 62.5: "basket (4)"
  EXPECT_FLOAT_EQ(football_->getKickSpeed(), 62.5f);
  EXPECT_TRUE(log.contains("Y Velocity changed: 62.500000"));
  EXPECT_TRUE(football_->getGoalBody(4)->IsEnabled());
  EXPECT_FALSE(football_->isTouchEnabled());
  EXPECT_EQ(football_->getBall()->getOpacity(), 254);
  EXPECT_EQ(football_->getMoves(), 1);
  EXPECT_EQ(football_->getMovesLabel()->getString(), "Moves : 1/15");

  h_.runFor(0.8);
  EXPECT_TRUE(football_->hasScored());
  EXPECT_EQ(log.count("INtersect 2"), 1);
  EXPECT_GE(football_->getScore(), 50);
  EXPECT_LE(football_->getScore(), 100);
  EXPECT_EQ(football_->getScoreLabel()->getString(),
            "Score : " + std::to_string(football_->getScore()));
  EXPECT_EQ(played("kick.mp3"), 1);
  EXPECT_EQ(played("short cheer.mp3"), 1);
  const std::string word = football_->getOutcomeLabel()->getString();
  EXPECT_TRUE(word == "GOOD!" || word == "EXCELLENT!" || word == "GREAT!") << word;
  // The straight kick sends the keeper to the middle (v 62.5 is no jump).
  EXPECT_TRUE(log.contains("Center"));
  EXPECT_EQ(played("Center.mp3"), 1);

  runUntilReady();
  EXPECT_EQ(football_->getOutcomeLabel()->getString(), word);
  EXPECT_EQ(played("goal save.mp3"), 0);
  EXPECT_EQ(played("short cheer.mp3"), 1);
  // Back at the spot for the next kick, with nothing live.
  EXPECT_EQ(football_->getMoves(), 1);
  EXPECT_FALSE(football_->hasScored());
  EXPECT_FALSE(football_->getGoalBody(4)->IsEnabled());
  EXPECT_TRUE(football_->getGoalBody(13)->IsEnabled());
  EXPECT_NEAR(football_->getBall()->getPositionY(), 165, 0.5);
  EXPECT_EQ(football_->getBall()->getLocalZOrder(), 10);
  EXPECT_FALSE(football_->isFlying());
}

TEST_F(FootballTest, AGoalAtTheSavedBandsEdgeShowsNoSavedWord) {
  swipe(0, 319);  // v = 49.84: the lowest bar is live, and the saved band reaches 50
  EXPECT_TRUE(football_->getGoalBody(3)->IsEnabled());
  runUntilReady();
  EXPECT_GE(football_->getScore(), 50);
  EXPECT_NE(football_->getOutcomeLabel()->getString(), "SAVED");
  EXPECT_EQ(played("crowd oh cheer.mp3"), 0);
  EXPECT_EQ(played("goal save.mp3"), 0);
}

TEST_F(FootballTest, SlowKicksAreSavedOrOutAndNeverScore) {
  struct Case {
    float dy;
    const char* word;
    int groans;   // "goal save.mp3"
    int ohs;      // "crowd oh cheer.mp3"
    bool caught;  // back down on the high floor before the reset
  } cases[] = {{256, "SAVED", 1, 1, true}, {150, "OUT", 1, 0, false}};
  for (const Case& c : cases) {
    h_.audio().clearEvents();
    swipe(0, c.dy);
    // The ball rises above 450, so the high floor comes on and catches it when it falls.
    float lowest = 1e9f;
    const double until = h_.time() + 10;
    while (h_.time() < until && football_->getBall()->getOpacity() != 255) {
      if (football_->getWallB()->IsEnabled()) {
        lowest = std::min(lowest, football_->getBall()->getPositionY());
      }
      h_.step();
    }
    EXPECT_GT(lowest, 284 + 10 + 65 - 3) << c.word;
    if (c.caught) {
      EXPECT_LT(lowest, 284 + 10 + 65 + 3) << c.word;
    }
    EXPECT_EQ(football_->getScore(), 0) << c.word;
    EXPECT_EQ(football_->getOutcomeLabel()->getString(), c.word);
    EXPECT_EQ(played("goal save.mp3"), c.groans) << c.word;
    EXPECT_EQ(played("crowd oh cheer.mp3"), c.ohs) << c.word;
    runUntilReady();
  }
  EXPECT_FALSE(football_->getWallB()->IsEnabled());  // until the next high ball
}

TEST_F(FootballTest, AKickAboveTheTopBandHitsTheFrameAndCannotScore) {
  swipe(0, 720);  // v = 112.5
  for (int n = 2; n <= 12; ++n) EXPECT_FALSE(football_->getGoalBody(n)->IsEnabled()) << n;
  runUntilReady();
  EXPECT_EQ(football_->getScore(), 0);
  EXPECT_EQ(football_->getMoves(), 1);
}

TEST_F(FootballTest, TheKeeperDivesAlongTheSwipe) {
  struct Case {
    float dx, dy;
    const char* animation;
    float scaleX;
    const char* sound;
  } cases[] = {
      {0, 560, "Jump", -0.42f, "Jump.mp3"},  // t = 512, v = 87.5: a mirrored jump
      {200, 560, "Right", 0.42f, nullptr},   // t = 512 + 200 / 560 * 967 = 857
      {-200, 300, "Left_Down", 0.42f, "Left_down.mp3"},
  };
  for (const Case& c : cases) {
    h_.audio().clearEvents();
    swipe(c.dx, c.dy, kSpot + Vec2(0, 300));
    h_.runFor(0.35);
    const skeleton::TrackEntry* entry = football_->getKeeper()->getCurrent(0);
    ASSERT_NE(entry, nullptr) << c.animation;
    EXPECT_EQ(entry->name(), c.animation);
    EXPECT_FLOAT_EQ(football_->getKeeper()->getScaleX(), c.scaleX) << c.animation;
    if (c.sound) {
      EXPECT_EQ(played(c.sound), 1) << c.animation;
    }
    runUntilReady();
    EXPECT_FLOAT_EQ(football_->getKeeper()->getScaleX(), 0.42f) << c.animation;
  }
}

TEST_F(FootballTest, OnlyASwipeUpFromTheReadyBallKicks) {
  struct Case {
    Vec2 from, to;
    bool arms;
  } cases[] = {
      {kSpot, kSpot + Vec2(0, 20), true},    // 20 up is no kick
      {kSpot, kSpot + Vec2(0, -200), true},  // nor is a swipe down
      {{900, 165}, {900, 600}, false},       // off the ball
  };
  for (const Case& c : cases) {
    h_.touchDown(onScreen(c.from));
    EXPECT_EQ(football_->isArmed(), c.arms) << c.from.x;
    h_.touchUp(onScreen(c.to));
    EXPECT_FALSE(football_->isArmed());
    EXPECT_EQ(football_->getMoves(), 0);
    EXPECT_EQ(football_->getBall()->getOpacity(), 255);
  }
  // While the ball is busy it cannot be armed, even were the touch on.
  swipe(0, 400);
  football_->EnableTouch();
  h_.touchDown(onScreen(kSpot));
  EXPECT_FALSE(football_->isArmed());
  h_.touchUp(onScreen(kSpot + Vec2(0, 400)));
  EXPECT_EQ(football_->getMoves(), 1);
}

TEST_F(FootballTest, AGoalAfterALandingDestroysTheFloorOnceAndTheResetLeavesItAlone) {
  swipe(0, 64);  // v = 10: the ball hops and lands on a floor made under it
  h_.runFor(1.0);
  ASSERT_NE(football_->getLandingFloor(), nullptr);
  b2World* world = football_->getWorld();
  const int bodies = world->GetBodyCount();
  // The ball is carried under a live bar while the floor is there.
  football_->getGoalBody(5)->SetEnabled(true);
  football_->getBallBody()->SetTransform(b2Vec2(512.0f / 32, 400.0f / 32), 0);
  football_->getBallBody()->SetLinearVelocity(b2Vec2(0, 30));
  h_.runFor(0.2);
  EXPECT_TRUE(football_->hasScored());
  EXPECT_EQ(football_->getLandingFloor(), nullptr);
  EXPECT_EQ(world->GetBodyCount(), bodies - 1);
  runUntilReady();
  EXPECT_EQ(world->GetBodyCount(), bodies - 1);  // ground, two floors, twelve goal bodies, ball
  EXPECT_EQ(world->GetBodyCount(), 16);
}

// A kick takes 1.4 s and the dive from its release until the keeper is back in goal: only then
// does the ball take a swipe again, and only then does the fifteenth kick end the round.
TEST_F(FootballTest, TheNextSwipeAndTheEndWaitUntilTheKeeperIsBack) {
  auto stars = [this] {
    for (engine::Node* child : football_->getChildren()) {
      if (dynamic_cast<ParticleSetup*>(child) && child->getLocalZOrder() == 1000000) return true;
    }
    return false;
  };
  struct Case {
    float dy;
    const char* dive;
    double seconds;
  } cases[] = {{400, "Center", 0.8}, {560, "Jump", 1.0}};
  for (int kick = 1; kick <= Football::kKicks; ++kick) {
    const Case& c = cases[kick % 2];
    SCOPED_TRACE(kick);
    swipe(0, c.dy);
    const double released = h_.time();
    h_.runFor(0.35);
    ASSERT_EQ(football_->getKeeper()->getCurrent(0)->name(), c.dive);
    h_.runUntil(released + 1.4 + c.seconds - 0.05);
    EXPECT_EQ(football_->getBall()->getOpacity(), 255);
    EXPECT_LT(football_->getKeeper()->getOpacity(), 255);
    EXPECT_FALSE(football_->isTouchEnabled());
    EXPECT_FALSE(stars());
    h_.touchDown(onScreen(kSpot));
    EXPECT_FALSE(football_->isArmed());
    h_.touchUp(onScreen(kSpot + Vec2(0, 400)));
    h_.runUntil(released + 1.4 + c.seconds + 0.05);
    EXPECT_EQ(football_->getKeeper()->getOpacity(), 255);
    EXPECT_EQ(football_->getMoves(), kick);
    EXPECT_EQ(football_->isTouchEnabled(), kick < Football::kKicks);
    EXPECT_EQ(stars(), kick == Football::kKicks);
  }
}

TEST_F(FootballTest, FifteenKicksEndOnTheFootballScoreBoard) {
  for (int kick = 1; kick <= Football::kKicks; ++kick) {
    swipe(0, 400);
    runUntilReady();
    if (kick < Football::kKicks) {
      ASSERT_TRUE(football_->isTouchEnabled()) << kick;
    }
  }
  EXPECT_EQ(football_->getMoves(), 15);
  // The longest count stays inside its plate's border.
  EXPECT_EQ(football_->getMovesLabel()->getString(), "Moves : 15/15");
  const engine::Rect caption = football_->getMovesLabel()->getBoundingBox();
  const float plate = football_->getMovesLabel()->getParent()->getContentSize().width;
  EXPECT_GE(caption.minX(), kPlateBorder);
  EXPECT_LE(caption.maxX(), plate - kPlateBorder);
  EXPECT_GE(football_->getScore(), 750);
  EXPECT_LE(football_->getScore(), 1500);
  EXPECT_FALSE(football_->isTouchEnabled());
  EXPECT_FALSE(football_->getLevelExit()->isTouchEnabled());
  bool stars = false;
  for (engine::Node* child : football_->getChildren()) {
    stars = stars || (dynamic_cast<ParticleSetup*>(child) && child->getLocalZOrder() == 1000000);
  }
  EXPECT_TRUE(stars);

  WhichSubLevel[1] = 2;
  h_.runFor(2.4);
  EXPECT_EQ(football_->getChildByTag(2001), nullptr);
  h_.runFor(0.2);
  EXPECT_EQ(WhichScoreBoard, 2);
  EXPECT_EQ(WhichSubLevel[1], 0);
  auto* board = dynamic_cast<JudgeScoreView*>(football_->getChildByTag(2001));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getLocalZOrder(), 1000000);

  // The sixteenth swipe never comes.
  swipe(0, 400);
  EXPECT_EQ(football_->getMoves(), 15);
}

// The round with stand-ins for the game-over card's pictures that the pack may not hold yet.
class FootballGameOverTest : public FootballScreen {
 protected:
  FootballGameOverTest() {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("zen_football_game_over_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    const fs::path pack = ZEN_ASSET_PACK_DIR;
    fs::copy_file(pack / "Level.png", dir_ / "Setting_Reply.png",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(pack / "email_popup_bg.jpg", dir_ / "Common_gameover.jpg",
                  fs::copy_options::overwrite_existing);
    open({dir_.string(), ZEN_ASSET_PACK_DIR});
  }
  ~FootballGameOverTest() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

// The game-over card no flow opens: its pictures, the best score kept when beaten, and its two
// buttons, each to its scene through a round fade half a second after the tap.
TEST_F(FootballGameOverTest, KeepsTheBestScoreAndItsButtonsReplayOrGoToTheMap) {
  // The best score kept before, against this round's score.
  enum class Stored { kNone, kBelow, kEqual, kAbove };
  struct Case {
    Stored stored;
    bool saved;
    const char* button;
    const char* next;
  };
  const Case cases[] = {
      {Stored::kNone, true, "replay", "Football"},
      {Stored::kBelow, true, "map", "Level_Screen"},
      {Stored::kEqual, false, "replay", "Football"},
      {Stored::kAbove, false, "map", "Level_Screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    swipe(0, 400);  // a goal: 50 to 100 points
    runUntilReady();
    const int score = football_->getScore();
    ASSERT_GE(score, 50);
    engine::MemorySettingsStore& store = engine::Settings::instance().useMemoryStore();
    engine::Settings& settings = engine::Settings::instance();
    int best = score;
    if (c.stored == Stored::kBelow) settings.setInt("FootballBestScore", score - 1);
    if (c.stored == Stored::kEqual) settings.setInt("FootballBestScore", score);
    if (c.stored == Stored::kAbove) settings.setInt("FootballBestScore", best = 5000);
    settings.flush();
    const int saves = store.saveCount();
    football_->createGameOver();
    engine::Layer* card = football_->getGameOver();
    ASSERT_EQ(football_->getChildByTag(2373), card);
    EXPECT_EQ(card->getLocalZOrder(), 101);
    EXPECT_EQ(settings.getInt("FootballBestScore"), best);
    EXPECT_EQ(store.saveCount() > saves, c.saved);
    std::vector<std::string> texts, pictures;
    for (engine::Node* child : card->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTexture()) pictures.push_back(sprite->getTexture()->getPath());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Game Over", "Score : " + std::to_string(score),
                                               "Best Score : " + std::to_string(best)}));
    for (const std::string file :
         {"Complete_PopupBg.png", "Common_gameover.jpg", "Setting_Reply.png", "Level.png"}) {
      EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
        return p.ends_with("/" + file);
      })) << file;
    }

    // While the card is open the ball cannot be armed; a button leaves after 0.5 s.
    h_.touchDown(onScreen(kSpot));
    EXPECT_FALSE(football_->isArmed());
    h_.touchUp(onScreen(kSpot));
    engine::Sprite* button = std::string(c.button) == "replay" ? football_->getReplayButton()
                                                               : football_->getLevelButton();
    const int taps = played("Other button.mp3");
    const engine::Rect box = button->getBoundingBox();
    h_.tap(card->convertToWorldSpace({box.midX(), box.midY()}));
    EXPECT_EQ(played("Other button.mp3"), taps + 1);
    h_.runFor(0.45);
    EXPECT_FALSE(engine::Director::instance().getRunningScene()->isTransition());
    h_.runFor(0.1);
    EXPECT_TRUE(engine::Director::instance().getRunningScene()->isTransition());
    h_.runFor(1.2);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_EQ(engine::className(scene->getChildren().front()), c.next);
    // A new round for the next case.
    engine::Director::instance().replaceScene(Football::createScene());
    h_.step();
    football_ = dynamic_cast<Football*>(
        engine::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(football_, nullptr);
    h_.runFor(1.0);
  }
}

// The round on the desktop's 5:3 frame, with the design resolution start-up sets.
class FootballWideTest : public FootballScreen {
 protected:
  FootballWideTest() : FootballScreen({1280, 768}) {
    engine::Director::instance().getView()->setDesignResolutionSize(
        1024, 768, engine::ResolutionPolicy::ExactFit);
    open({ZEN_ASSET_PACK_DIR});
  }
};

TEST_F(FootballWideTest, AtTheLevelScriptsRhythmTheKeeperComesBackForEachKick) {
  // The level's script kicks 1.5 s after the round opens, then every 2.5 s: each next swipe begins
  // just after the keeper is back from his 0.8 s dive.
  const double start = h_.time() + 1.5;
  skeleton::SkeletonAnimation* keeper = football_->getKeeper();
  for (int kick = 0; kick <= Football::kKicks; ++kick) {
    const double at = start + 2.5 * kick;
    h_.runUntil(at);
    if (kick < Football::kKicks) drag(kSpot, kSpot + Vec2(0, 400), 0.2f);
    // Just before this swipe's dive, the last one's keeper has faded back in where he stands.
    h_.runUntil(at + 0.45);
    EXPECT_TRUE(keeper->isVisible()) << kick;
    EXPECT_EQ(static_cast<int>(keeper->getOpacity()), 255) << kick;
    EXPECT_FLOAT_EQ(keeper->getScaleX(), 0.42f) << kick;
    harness::Picture picture = h_.drawFrame();
    // His face, drawn over the net inside the picture.
    EXPECT_TRUE(Near(picture.at(Inside(keeper, {0, 335})), {0xe0, 0xac, 0x69})) << kick;
  }
  EXPECT_EQ(football_->getMoves(), Football::kKicks);
  EXPECT_GE(football_->getScore(), 750);  // every kick a goal
}

class FootballShapesTest : public FootballScreen {
 protected:
  FootballShapesTest() { open({std::string(ZEN_TEST_FIXTURES) + "/football", ZEN_ASSET_PACK_DIR}); }
};

TEST_F(FootballShapesTest, ADepthBodyScoresOnAnyOfItsFixtures) {
  // The ball meets only the wide part of each bar: listed second in "basket (4)", first in (5).
  for (float dy : {400.0f, 430.0f}) {
    const int before = football_->getScore();
    swipe(0, dy);
    runUntilReady();
    EXPECT_GT(football_->getScore(), before) << dy;
  }
}

}  // namespace
