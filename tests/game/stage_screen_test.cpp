// The order in which each stage screen's frame reports itself, its introduction card and its music.

#include "game/stage/stage_screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/proposeview.h"
#include "game/stage/sports_anchor.h"
#include "game/stage/winner_announcement.h"
#include "platform/engine/audio_recorder.h"
#include "tests/game/stage_fixture.h"

namespace {

// Both names compared below start with this prefix; it is cut off again before a name is noted, so
// the expected lists hold only the short screen names.
constexpr const char* kPrefix = "Mr.Zentavo Competition Mr.Quorvane Contest : ";

struct Opening {
  const char* screen;
  engine::Scene* (*create)();
  std::vector<std::string> order;  // analytics names and "music", as they came
};

void PrintTo(const Opening& opening, std::ostream* os) {
  *os << opening.screen;
}

class StageScreenOrder : public StageTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(StageScreenOrder, ReportsTheScreenTheCardAndTheMusicInItsOwnOrder) {
  const Opening& opening = GetParam();
  std::vector<std::string> order;
  size_t seen = 0;
  // Copies the music events logged since the last call; `seen` stays on the first unread event, so
  // no event is noted twice.
  auto noteMusic = [&] {
    const auto& events = h_.audio().events();
    for (; seen < events.size(); ++seen) {
      if (events[seen].kind == "music") order.push_back("music");
    }
  };
  // Music that began before this report is noted first. That way two separate logs merge into one
  // order: for Sports1Anchor the music is already in the list when the screen's own name arrives.
  GoogleAnalytics::setScreenHook([&](const std::string& name) {
    noteMusic();
    // Only the screen and its card: the level-exit overlay reports itself too.
    if (name == kPrefix + std::string(opening.screen) ||
        name == kPrefix + std::string("IntroductionScreen")) {
      order.push_back(name.substr(std::string(kPrefix).size()));
    }
  });
  // Emptying the log before the screen is built keeps `seen`, still 0, in step with it and leaves
  // out earlier music.
  h_.audio().clearEvents();
  ASSERT_NE(opening.create(), nullptr);
  // Music that starts after the last report has no later report to bring it in, as with Catwalk,
  // whose list ends in "music".
  noteMusic();
  EXPECT_EQ(order, opening.order);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StageScreenOrder,
    ::testing::Values(
        Opening{"AnnoucementView",
                &AnnoucementView::createScene,
                {"AnnoucementView", "IntroductionScreen", "music"}},
        Opening{"Catwalk", &Catwalk::createScene, {"Catwalk", "IntroductionScreen", "music"}},
        Opening{"Sports1Anchor",
                &Sports1Anchor::createScene,
                {"IntroductionScreen", "music", "Sports1Anchor"}},
        Opening{"Sports2Anchor",
                &Sports2Anchor::createScene,
                {"IntroductionScreen", "music", "Sports2Anchor"}},
        Opening{"WinnerAnnouncement",
                &WinnerAnnouncement::createScene,
                {"WinnerAnnouncement", "music", "IntroductionScreen"}},
        Opening{"Proposeview",
                &Proposeview::createScene,
                {"Proposeview", "music", "IntroductionScreen"}}));

}  // namespace
