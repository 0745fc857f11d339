#include "game/shell/write_a_review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/particle_setup.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/audio.h"
#include "tests/game/screen_fixture.h"

namespace {

// One start or stop of an effect, at the simulated time of the frame that made it.
struct Heard {
  double at;
  std::string kind;  // "play" or "stop"
  std::string file;
  bool loop;
};

class ReviewPage : public ScreenTest {
 protected:
  WriteAReview* openPage() {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    opened_ = h_.time();
    return open<WriteAReview>(&WriteAReview::createScene);
  }

  // Steps until `sinceOpening`, noting when each effect started and stopped.
  void listenUntil(double sinceOpening) {
    while (h_.time() < opened_ + sinceOpening) {
      h_.step();
      const auto& events = h_.audio().events();
      for (; seen_ < events.size(); ++seen_) {
        const auto& event = events[seen_];
        if (event.kind == "play") {
          files_[event.id] = event.file;
          heard_.push_back({h_.time() - opened_, "play", event.file, event.loop});
        } else if (event.kind == "stop" || event.kind == "finished") {
          heard_.push_back({h_.time() - opened_, "stop", files_[event.id], false});
        } else if (event.kind == "stop-all") {
          heard_.push_back({h_.time() - opened_, "stop", "*", false});
        }
      }
    }
  }

  // When `file` was first started (or stopped), since the page opened; -1 when it never was.
  double firstTime(const std::string& kind, const std::string& file) const {
    for (const Heard& heard : heard_) {
      if (heard.kind == kind && heard.file == file) return heard.at;
    }
    return -1;
  }

  int urlCount() { return static_cast<int>(h_.urls().urls().size()); }

  double opened_ = 0;
  std::vector<std::string> screens_;
  std::vector<Heard> heard_;
  std::map<unsigned, std::string> files_;
  size_t seen_ = 0;
};

TEST_F(ReviewPage, TheMapOpensItAsLevelElevenWithoutACard) {
  const LevelEntry* entry = FindLevel(10);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->introduction, kKeepIntroduction);
  WhichIntroduction = 7;
  ReplaceScene(MakeLevelScene(10));
  h_.step();
  EXPECT_NE(screen<WriteAReview>(), nullptr);
  EXPECT_EQ(WhichIntroduction, 7);
}

TEST_F(ReviewPage, TheVoiceLinesFollowOneAnotherFromTheFirstSecond) {
  ASSERT_NE(openPage(), nullptr);
  listenUntil(12.0);
  constexpr double kFrame = 1.5 / 60;
  EXPECT_NEAR(firstTime("play", WriteAReview::kPromotionLine), 1.0, kFrame);
  EXPECT_NEAR(firstTime("play", WriteAReview::kFirstLine), 1.0, kFrame);
  EXPECT_NEAR(firstTime("stop", WriteAReview::kFirstLine), 7.21, kFrame);
  EXPECT_NEAR(firstTime("play", WriteAReview::kSecondLine), 7.21, kFrame);
  EXPECT_NEAR(firstTime("stop", WriteAReview::kSecondLine), 10.89, kFrame);
  int plays = 0;
  for (const Heard& heard : heard_) {
    if (heard.kind != "play") continue;
    ++plays;
    // The two feedback lines loop within their steps; the promotion line plays once.
    EXPECT_EQ(heard.loop, heard.file != WriteAReview::kPromotionLine) << heard.file;
  }
  EXPECT_EQ(plays, 3);
  EXPECT_EQ(h_.audio().music(), "");
}

TEST_F(ReviewPage, TheStoreOpensHalfASecondAfterATapAndASecondTapWithinASecondIsIgnored) {
  WriteAReview* page = openPage();
  ASSERT_NE(page, nullptr);
  listenUntil(2.0);
  double tapped = h_.time();
  tapNode(page->getReviewButton());
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);
  EXPECT_FALSE(page->isTouchEnabled());
  EXPECT_EQ(page->getReviewButton()->getOpacity(), 254);

  h_.runUntil(tapped + 0.48);
  EXPECT_EQ(urlCount(), 0);
  h_.runUntil(tapped + 0.52);
  ASSERT_EQ(urlCount(), 1);
  EXPECT_EQ(h_.urls().urls()[0], ZEN_STORE_URL);
  EXPECT_TRUE(page->isTouchEnabled());

  // Touch is back, but the button stays busy until a second after the first tap.
  h_.runUntil(tapped + 0.8);
  tapNode(page->getReviewButton());
  h_.runUntil(tapped + 1.5);
  EXPECT_EQ(urlCount(), 1);
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);

  tapNode(page->getReviewButton());
  h_.runUntil(tapped + 2.1);
  EXPECT_EQ(urlCount(), 2);
  EXPECT_EQ(effectPlays("Other button.mp3"), 2);
}

// A tap on the button stops what plays; the voice-over goes on, each line still to come starting
// at its time.
struct Tap {
  double at;
  std::vector<std::pair<std::string, double>> later;  // the lines that start after the tap
};

void PrintTo(const Tap& tap, std::ostream* os) {
  *os << "a tap at " << tap.at << " s";
}

class ReviewPageTap : public ReviewPage, public ::testing::WithParamInterface<Tap> {};

TEST_P(ReviewPageTap, StopsWhatPlaysAndTheVoiceOverGoesOn) {
  const Tap& tap = GetParam();
  WriteAReview* page = openPage();
  ASSERT_NE(page, nullptr);
  listenUntil(tap.at);
  tapNode(page->getReviewButton());
  EXPECT_TRUE(h_.audio().playingEffects().size() <= 1u);  // the tap sound alone
  listenUntil(12.0);
  std::vector<std::pair<std::string, double>> later;
  for (const Heard& heard : heard_) {
    if (heard.kind == "play" && heard.at > tap.at && heard.file != "Other button.mp3") {
      later.emplace_back(heard.file, heard.at);
    }
  }
  // Lines that start in one frame, in the order of their names.
  std::vector<std::pair<std::string, double>> expected = tap.later;
  for (auto* lines : {&later, &expected}) {
    std::sort(lines->begin(), lines->end(), [](const auto& a, const auto& b) {
      return std::make_pair(std::lround(a.second * 10), a.first) <
             std::make_pair(std::lround(b.second * 10), b.first);
    });
  }
  ASSERT_EQ(later.size(), expected.size());
  for (size_t i = 0; i < later.size(); ++i) {
    EXPECT_EQ(later[i].first, expected[i].first);
    EXPECT_NEAR(later[i].second, expected[i].second, 1.5 / 60) << later[i].first;
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, ReviewPageTap,
                         ::testing::Values(
                             // Before any voice line: all three still come.
                             Tap{0.5,
                                 {{WriteAReview::kPromotionLine, 1.0},
                                  {WriteAReview::kFirstLine, 1.0},
                                  {WriteAReview::kSecondLine, 7.21}}},
                             // During the first line: the second still starts at 7.21 s.
                             Tap{3.0, {{WriteAReview::kSecondLine, 7.21}}},
                             // During the second line: nothing is left to come.
                             Tap{8.0, {}}));

TEST_F(ReviewPage, ItsStartAndCompletionCallsPlayTheFanfareAndTheStarsASecondLater) {
  WriteAReview* page = openPage();
  ASSERT_NE(page, nullptr);
  page->DisableTouch();
  page->View_Start();
  page->CompletePhase();
  EXPECT_TRUE(page->isTouchEnabled());
  double called = h_.time();
  h_.runUntil(called + 0.95);
  EXPECT_EQ(effectPlays("WellDone_39.mp3"), 0);
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 0);
  h_.runUntil(called + 1.05);
  EXPECT_EQ(effectPlays("WellDone_39.mp3"), 1);
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 1);
}

TEST_F(ReviewPage, ReportsItselfCarriesTheLevelExitAndIgnoresTheBackKeyAndOtherTaps) {
  WriteAReview* page = openPage();
  ASSERT_NE(page, nullptr);
  ASSERT_GE(screens_.size(), 1u);
  EXPECT_EQ(screens_.front(), "Mr.Zentavo Competition Mr.Quorvane Contest : WriteAReview");
  ASSERT_NE(page->getLevelExit(), nullptr);
  EXPECT_EQ(page->getLevelExit()->getLocalZOrder(), 1000);
  EXPECT_EQ(page->getParticles()->getLocalZOrder(), 1000);
  EXPECT_FLOAT_EQ(page->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(page->getBackground()->getScaleX(), 1.26f);

  h_.runFor(1.5);
  h_.back();
  h_.tap({512, 400});  // on the text, above the button
  tapNode(page->getIcon());
  h_.runFor(1.0);
  EXPECT_EQ(screen<WriteAReview>(), page);
  EXPECT_EQ(urlCount(), 0);
  EXPECT_EQ(effectPlays("Other button.mp3"), 0);
  EXPECT_EQ(effectPlays(WriteAReview::kFirstLine), 1);
}

}  // namespace
