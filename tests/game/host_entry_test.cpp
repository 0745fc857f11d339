/*
 * Calls HostEntry from a second thread and checks when its arguments reach the game's globals, the
 * log and the director. Lists, paths, pause and resume wait for the next h.step(), which runs them
 * in the order they were called, while the flags can be read as soon as the host thread has ended.
 * The tests therefore check the old state after fromHostThread, step, and then check the new one.
 */
#include "game/foundation/host_entry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <thread>
#include <vector>

#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/log.h"
#include "tests/harness/harness.h"

namespace {
using Texts = std::vector<std::string>;

engine::Director& director() {
  return engine::Director::instance();
}

// Runs `calls` on a thread of its own, as the host does, and waits for it.
template <class Calls>
void fromHostThread(Calls calls) {
  // The join makes the thread's writes visible to the test and fixes the order of calls. A
  // std::thread destroyed while still joinable would end the program.
  std::thread host(calls);
  host.join();
}

// A list from the host and the three rates expected after it is stored.
struct ExtrasCase {
  std::vector<int> extras;
  int displayRate, refreshRate, buttonRate;
};

void PrintTo(const ExtrasCase& c, std::ostream* out) {
  *out << c.extras.size() << " values";
}

class MoreAppExtrasTable : public ::testing::TestWithParam<ExtrasCase> {};

// The first three values give the display, refresh and button rates in that order, and a rate with
// no value reads 3. {5, 6} gives 5, 6, 3; a fourth value is kept in the list but sets no rate.
TEST_P(MoreAppExtrasTable, ReplaceTheListAndTheRatesTheyGive) {
  harness::Harness h;
  ::MoreAppExtras = {9, 9, 9, 9};
  engine::LogCapture log;
  // GetParam() is static, so the lambda can read the case on the other thread without capturing
  // anything.
  fromHostThread([] { HostEntry::getMoreAppExtras(GetParam().extras); });
  EXPECT_EQ(::MoreAppExtras.size(), 4u);  // stored on the frame thread
  h.step();

  EXPECT_EQ(::MoreAppExtras, GetParam().extras);
  EXPECT_EQ(MoreInterstitialDisplayRate, GetParam().displayRate);
  EXPECT_EQ(MoreInterstitialRefreshRate, GetParam().refreshRate);
  EXPECT_EQ(MoreBTNRefreshRate, GetParam().buttonRate);
  // An empty list still logs these three fixed lines, with one more line between them for each
  // value.
  Texts expected = {"img Path"};
  for (int value : GetParam().extras)
    expected.push_back("MoreAppExtras : " + std::to_string(value));
  expected.insert(expected.end(), {"img Path 2", "img Path over"});
  EXPECT_EQ(log.lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, MoreAppExtrasTable,
                         ::testing::Values(ExtrasCase{{}, 3, 3, 3}, ExtrasCase{{5}, 5, 3, 3},
                                           ExtrasCase{{5, 6}, 5, 6, 3},
                                           ExtrasCase{{5, 6, 7}, 5, 6, 7},
                                           ExtrasCase{{5, 6, 7, 8}, 5, 6, 7}));

// Both calls wait for the same step: each is logged, and the later path stays. The percent signs
// must come through unchanged, which shows that the path is not used as a format string.
TEST(HostEntry, MoreAppPathIsReplacedByTheNextOne) {
  harness::Harness h;
  engine::LogCapture log;
  fromHostThread([] {
    HostEntry::getMorePath("/data/more/first.png");
    HostEntry::getMorePath("/data/more/%s%n.png");
  });
  EXPECT_EQ(MoreAppPath, "");
  h.step();
  EXPECT_EQ(MoreAppPath, "/data/more/%s%n.png");
  EXPECT_EQ(log.lines(), (Texts{"MoreAppBTNImgPath : /data/more/first.png", "img Path 1",
                                "MoreAppBTNImgPath : /data/more/%s%n.png", "img Path 1"}));
}

TEST(HostEntry, MoreAppListsAreReplacedAndLogged) {
  harness::Harness h;
  // The old entries would survive if the new lists were appended, or if an empty list were
  // skipped.
  MoreAppImgPath = {"old"};
  MoreAppBTNImgUrl = {"old"};
  engine::LogCapture log;
  fromHostThread([] {
    HostEntry::getMoreAppImgPath({"a.png", "b.png"}, {"http://a"});
    HostEntry::getMoreAppBtnImgPath({"btn.png"}, {});
  });
  h.step();
  EXPECT_EQ(MoreAppImgPath, (Texts{"a.png", "b.png"}));
  EXPECT_EQ(MoreAppImgUrl, (Texts{"http://a"}));
  EXPECT_EQ(MoreAppBTNImgPath, (Texts{"btn.png"}));
  EXPECT_EQ(MoreAppBTNImgUrl, Texts{});
  EXPECT_EQ(log.lines(),
            (Texts{"img Path", "MoreAppImgPath : a.png", "MoreAppImgPath : b.png", "img Path 1",
                   "MoreAppImgPath : http://a", "img Path over", "img Path",
                   "MoreAppBTNImgPath : btn.png", "img Path 1", "img Path 2", "img Path over"}));

  // Empty lists must clear what the first round stored.
  fromHostThread([] { HostEntry::getMoreAppImgPath({}, {}); });
  h.step();
  EXPECT_TRUE(MoreAppImgPath.empty());
  EXPECT_TRUE(MoreAppImgUrl.empty());
}

// There is no step before the checks: the flags do not wait for the frame thread.
TEST(HostEntry, FlagsAreStoredAtOnce) {
  harness::Harness h;
  fromHostThread([] {
    HostEntry::isMoreAppShowFromService(true);
    HostEntry::isshowFullAdAtLevelScreenFromService(true);
    HostEntry::FullAdClosedCallback(true);
  });
  EXPECT_TRUE(isMoreAppShowFromService);
  EXPECT_TRUE(isshowFullAdAtLevelScreenFromService);
  EXPECT_TRUE(FullAdClosed);
  // Passing false must clear the flag, so the argument itself is stored.
  fromHostThread([] { HostEntry::isshowFullAdAtLevelScreenFromService(false); });
  EXPECT_FALSE(isshowFullAdAtLevelScreenFromService);
}

TEST(HostEntry, NetworkEventsAreLoggedAndSignInIgnored) {
  harness::Harness h;
  engine::LogCapture log;
  fromHostThread([] {
    HostEntry::InternetTrueCallback();
    HostEntry::InternetFalseCallback();
    HostEntry::SignInSuccessfully();
    HostEntry::SignOutSuccessfully();
  });
  h.step();
  EXPECT_EQ(log.lines(), (Texts{"Internet True Callback", "Internet False Callback"}));
  EXPECT_TRUE(h.hostCalls().calls().empty());
}

TEST(HostEntry, PauseAndResumeTakeEffectOnTheFrameThreadInOrder) {
  harness::Harness h;
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  h.step();
  engine::Scene* scene = director().getRunningScene();
  int updates = 0;
  // Counts the scene's updates, which stop while the director is paused.
  director().getScheduler().scheduleUpdate(scene, 0, [&](float) { ++updates; });

  fromHostThread([] { HostEntry::PauseView(); });
  EXPECT_FALSE(director().isPaused());
  h.step();
  EXPECT_TRUE(director().isPaused());
  // Read after the step that paused, since that step may itself have run an update.
  int whilePaused = updates;
  h.stepFrames(3);
  EXPECT_EQ(updates, whilePaused);

  // A rescale between pause and resume lands between them.
  fromHostThread([] {
    // The queue must run even while the director is paused, or this resume could never take
    // effect. The last call wins, so the game is running after one step.
    HostEntry::ResumeView();
    HostEntry::PauseView();
    ScaleMyView("50");
    HostEntry::ResumeView();
  });
  h.step();
  EXPECT_FALSE(director().isPaused());
  EXPECT_FLOAT_EQ(scene->getScaleY(), kBannerScaleY);
  // One more step, so that an update is seen after the resume whether or not the resuming step ran
  // one.
  h.step();
  EXPECT_GT(updates, whilePaused);
}

}  // namespace
