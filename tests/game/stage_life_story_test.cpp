// Level 10, the winner's life story: the typed text's steps, cut on character boundaries and
// spread over the voice line; then the show from the card's close: the story screen waiting out
// the opening line, the zoom into it, three of the four chapters once each with their voices and
// typing, next stopping the voice and the typing at once, the zoom out, the stars and the wheel.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/skeleton_data_cache.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/shell/spin_the_wheel.h"
#include "game/stage/mr_zentavo_life_story.h"
#include "game/stage/typewriter.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

// Whether `text` is whole UTF-8: no character cut short at its end.
bool WholeCharacters(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (i + length > text.size()) return false;
    i += length;
  }
  return true;
}

TEST(TypewriterTest, StepsAreSpreadOverTheVoiceAndStartAQuarterSecondAhead) {
  const std::string chapter1 = MrZentavoLifeStory::ChapterText(1);
  const size_t n = chapter1.size();
  ASSERT_EQ(n, 101u);
  std::vector<TypedStep> steps = TypewriterSteps(chapter1, 6.39f, 0);
  ASSERT_EQ(steps.size(), n);
  // The first four fall before the start and show at once; the last shows about 6.08 s in.
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(steps[i].at, 0) << i;
  EXPECT_NEAR(steps[4].at, 4 * 6.39 / n - 0.25, 1e-4);
  EXPECT_NEAR(steps[n - 1].at, (n - 1) * 6.39 / n - 0.25, 1e-4);
  EXPECT_NEAR(steps[n - 1].at, 6.08, 0.01);
  EXPECT_EQ(steps[4].text, "Mr Ze");
  EXPECT_EQ(steps[n - 1].text, chapter1);

  // A later start moves every step; the lead still holds.
  std::vector<TypedStep> later = TypewriterSteps("abcd", 2.0f, 1.0f);
  ASSERT_EQ(later.size(), 4u);
  EXPECT_FLOAT_EQ(later[0].at, 0.75f);
  EXPECT_FLOAT_EQ(later[3].at, 2.25f);
  EXPECT_TRUE(TypewriterSteps("", 5.0f, 0).empty());
}

TEST(TypewriterTest, TextIsCutOnlyBetweenCharacters) {
  struct Case {
    const char* text;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"n\u00e9\u2714x", {"n", "n\u00e9", "n\u00e9\u2714", "n\u00e9\u2714x"}},
      {"You\u2019re", {"Y", "Yo", "You", "You\u2019", "You\u2019r", "You\u2019re"}},
      {"\U0001F339!", {"\U0001F339", "\U0001F339!"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    std::vector<TypedStep> steps = TypewriterSteps(each.text, 1.0f, 0);
    std::vector<std::string> shown;
    for (const TypedStep& step : steps) {
      EXPECT_TRUE(WholeCharacters(step.text));
      shown.push_back(step.text);
    }
    EXPECT_EQ(shown, each.shown);
    // The voice is shared between the characters, not the bytes.
    EXPECT_NEAR(steps.back().at, (each.shown.size() - 1) * 1.0 / each.shown.size() - 0.25, 1e-5);
  }
  // Stray continuation bytes stay with what comes before them; the whole text is the last step.
  std::vector<TypedStep> broken = TypewriterSteps(
      "\x80\x80"
      "a\xbf",
      1.0f, 0);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].text, "\x80\x80");
  EXPECT_EQ(broken[1].text,
            "\x80\x80"
            "a\xbf");
}

class LifeStoryTest : public StageTest {
 protected:
  void SetUp() override {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
  }

  MrZentavoLifeStory* openStory() {
    show_ = open<MrZentavoLifeStory>(&MrZentavoLifeStory::createScene, 18);
    return show_;
  }

  /// The shown chapter layers.
  std::vector<int> shownChapters() const {
    std::vector<int> shown;
    for (int c = 1; c <= 4; ++c) {
      if (show_->getChapterLayer(c)->getScale() == 1.0f) shown.push_back(c);
    }
    return shown;
  }

  MrZentavoLifeStory* show_ = nullptr;
  std::vector<std::string> screens_;
};

TEST_F(LifeStoryTest, TheStageTheWinnerAndTheHiddenChaptersAsTheStoryBegins) {
  engine::LogCapture log;
  Which_Char_Win = 3;
  openStory();
  ASSERT_NE(show_, nullptr);
  EXPECT_EQ(screens_.front(), "Mr.Zentavo Competition Mr.Quorvane Contest : MrZentavoLifeStory");
  EXPECT_EQ(h_.audio().music(), "2.Teacher In the School.mp3");
  EXPECT_FLOAT_EQ(show_->getScaleX(), 0.8f);
  EXPECT_EQ(show_->getIntroduction()->getTag(), 555);
  EXPECT_EQ(show_->getLevelExit()->getLocalZOrder(), 1000);
  EXPECT_EQ(show_->getWinner()->getSharedData(),
            SkeletonDataCache::loadData("Pose_3.json", "Pose_3.atlas", 1.0f));
  EXPECT_EQ(show_->getWinner()->getPosition(), engine::Vec2(411, 125));
  EXPECT_EQ(show_->getGirl()->getPosition(), engine::Vec2(605, 122));
  EXPECT_EQ(show_->getStoryScreen()->getOpacity(), 254);
  EXPECT_EQ(show_->getTalkingPanel()->getPosition(), engine::Vec2(100000, 100000));
  EXPECT_EQ(show_->getStoryLabel()->getOverflow(), engine::Label::Overflow::SHRINK);
  EXPECT_FLOAT_EQ(show_->getNextButton()->getScale(), 0.0f);
  EXPECT_EQ(show_->getNextButton()->getPosition(), engine::Vec2(1024 - 60 + 127, 768 - 60));
  EXPECT_TRUE(shownChapters().empty());
  std::set<int> order;
  for (int p = 1; p <= 4; ++p) order.insert(show_->chapterAt(p));
  EXPECT_EQ(order, (std::set<int>{1, 2, 3, 4}));
  int rain = 0;
  for (engine::Node* child : show_->getChapterLayer(2)->getChildren()) {
    rain += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
  }
  EXPECT_EQ(rain, 1);
  EXPECT_EQ(log.count("missing asset"), 0);
}

TEST_F(LifeStoryTest, ACrownedNumberOutsideTheContestantsShowsTheFirstAndSaysSo) {
  engine::LogCapture log;
  Which_Char_Win = 7;
  openStory();
  EXPECT_EQ(show_->getWinner()->getSharedData(),
            SkeletonDataCache::loadData("Pose_1.json", "Pose_1.atlas", 1.0f));
  EXPECT_EQ(log.count("Crowned contestant 7 is not 1 to 3"), 1);
  EXPECT_EQ(log.count("missing asset"), 0);
}

TEST_F(LifeStoryTest, ThreeChaptersPlayOnceEachTypedInStepWithTheirVoicesAndTheWheelCloses) {
  engine::LogCapture log;
  openStory();
  double start = skipCard(show_->getIntroduction());
  runTo(start + 1.05);
  EXPECT_NEAR(playedAt("All know that he's the Mr Zentavo.mp3"), start + 1.0, 0.03);

  // The story screen and the next button ignore taps until their time.
  runTo(start + 7.2);
  tapNode(show_->getStoryScreen());
  tapNode(show_->getNextButton());
  EXPECT_FLOAT_EQ(show_->getMainLayer()->getScale(), 1.0f);
  EXPECT_EQ(show_->getChapterPosition(), 1);
  runTo(start + 7.31);
  EXPECT_EQ(show_->getStoryScreen()->getOpacity(), 255);

  tapNode(show_->getStoryScreen());
  double zoom = h_.time();
  EXPECT_EQ(show_->getStoryScreen()->getOpacity(), 254);
  EXPECT_FALSE(show_->getGirl()->isVisible());
  EXPECT_FALSE(show_->getWinner()->isVisible());
  tapNode(show_->getStoryScreen());
  EXPECT_EQ(plays("common tap.mp3"), 1);

  std::vector<std::string> voices;
  double chapterStart = zoom + 1.0;
  for (int position = 1; position <= 3; ++position) {
    SCOPED_TRACE("position " + std::to_string(position));
    const int chapter = show_->chapterAt(position);
    const std::string text = MrZentavoLifeStory::ChapterText(chapter);
    const float seconds = MrZentavoLifeStory::ChapterSeconds(chapter);
    runTo(chapterStart + 0.02);
    EXPECT_FLOAT_EQ(show_->getMainLayer()->getScale(), 4.0f);
    EXPECT_FLOAT_EQ(show_->getNextButton()->getScale(), 1.0f);
    EXPECT_EQ(shownChapters(), std::vector<int>{chapter});
    EXPECT_EQ(show_->getStoryLabel()->getString(), "");

    // Half a second later the panel is in place, the voice starts and the typing with it.
    runTo(chapterStart + 0.5 + 0.01);
    const double voice = playedAt(MrZentavoLifeStory::ChapterVoice(chapter));
    EXPECT_NEAR(voice, chapterStart + 0.5, 0.03);
    voices.push_back(MrZentavoLifeStory::ChapterVoice(chapter));
    EXPECT_NE(show_->getTalkingPanel()->getPosition(), engine::Vec2(100000, 100000));
    std::vector<TypedStep> steps = TypewriterSteps(text, seconds, 0);
    const TypedStep& middle = steps[steps.size() / 2];
    runTo(voice + middle.at - 0.06);
    EXPECT_LT(show_->getStoryLabel()->getString().size(), middle.text.size());
    runTo(voice + middle.at + 0.04);
    EXPECT_GE(show_->getStoryLabel()->getString().size(), middle.text.size());

    if (position < 3) {
      // Next before the text is out: the voice stops, the label empties and stays empty.
      tapNode(show_->getNextButton());
      double next = h_.time();
      EXPECT_NEAR(stoppedAllAt(), next, 1e-6);
      EXPECT_EQ(show_->getStoryLabel()->getString(), "");
      EXPECT_EQ(show_->getChapterPosition(), position + 1);
      runTo(next + 0.9);
      EXPECT_EQ(show_->getStoryLabel()->getString(), "");
      chapterStart = next + 0.5;
    } else {
      runTo(voice + steps.back().at + 0.03);
      EXPECT_EQ(show_->getStoryLabel()->getString(), text);
      // The next button pulses once the line is out.
      runTo(voice + seconds + 0.3);
      EXPECT_GT(show_->getNextButton()->getScale(), 1.0f);
    }
  }

  tapNode(show_->getNextButton());
  double end = h_.time();
  runTo(end + 0.55);
  EXPECT_TRUE(shownChapters().empty());
  EXPECT_TRUE(show_->getGirl()->isVisible());
  EXPECT_TRUE(show_->getWinner()->isVisible());
  EXPECT_FLOAT_EQ(show_->getNextButton()->getScale(), 0.0f);
  runTo(end + 1.55);
  EXPECT_FLOAT_EQ(show_->getMainLayer()->getScale(), 1.0f);
  // The story is told once per visit.
  tapNode(show_->getStoryScreen());
  EXPECT_FLOAT_EQ(show_->getMainLayer()->getScale(), 1.0f);

  runTo(end + 0.5 + 1.25);
  EXPECT_EQ(plays("PARTICLE.mp3"), 1);
  runTo(end + 0.5 + 3.25);
  SpinTheWheel* wheel = nullptr;
  for (engine::Node* child : show_->getChildren()) {
    if (auto* found = dynamic_cast<SpinTheWheel*>(child)) wheel = found;
  }
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getLocalZOrder(), 10000);
  EXPECT_EQ(wheel->getTag(), 555);
  EXPECT_FLOAT_EQ(wheel->getScaleX(), 0.8f);

  // Three different chapters, each once; the fourth of the order is not told.
  EXPECT_EQ(std::set<std::string>(voices.begin(), voices.end()).size(), 3u);
  for (const std::string& voice : voices) EXPECT_EQ(plays(voice), 1) << voice;
  EXPECT_EQ(plays(MrZentavoLifeStory::ChapterVoice(show_->chapterAt(4))), 0);
  EXPECT_EQ(log.count("missing asset"), 0);
}

}  // namespace
