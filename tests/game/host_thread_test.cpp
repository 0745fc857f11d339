// The host calls the game's entry points from its own thread at any moment, frames running or
// not. This test does so while the game plays its frames; it runs in the thread-sanitizer build
// too, which reports any access the two threads share without ordering.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/foundation/host_entry.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "tests/harness/harness.h"

namespace {

TEST(HostThread, EntryPointsCalledWhileFramesRunAllTakeEffectInOrder) {
  constexpr int kRounds = 1000;
  harness::Harness h;
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  engine::setLogToStderr(false);
  engine::LogCapture log;

  std::atomic<bool> done{false};
  std::atomic<bool> running{false};
  std::thread host([&] {
    // The calls begin once frames are running, however the threads are scheduled.
    while (!running) std::this_thread::yield();
    for (int i = 0; i < kRounds; ++i) {
      HostEntry::getMorePath("more_" + std::to_string(i) + ".png");
      HostEntry::isMoreAppShowFromService(i % 2 == 0);
      HostEntry::isshowFullAdAtLevelScreenFromService(i % 3 == 0);
      HostEntry::FullAdClosedCallback(i % 5 == 0);
      HostEntry::PauseView();
      HostEntry::getMoreAppImgPath({"img_" + std::to_string(i)}, {"url_" + std::to_string(i)});
      HostEntry::getMoreAppBtnImgPath({"btn_" + std::to_string(i)}, {});
      HostEntry::getMoreAppExtras({i, i + 1, i + 2});
      ScaleMyView(std::to_string(50 + i % 50));
      HostEntry::ResumeView();
      HostEntry::InternetTrueCallback();
      HostEntry::InternetFalseCallback();
      HostEntry::SignInSuccessfully();
      HostEntry::SignOutSuccessfully();
    }
    done = true;
  });
  while (!done) {
    h.step();
    running = true;
  }
  host.join();
  h.step();  // the requests that came after the last frame
  engine::setLogToStderr(true);

  const int last = kRounds - 1;
  EXPECT_EQ(MoreAppPath, "more_" + std::to_string(last) + ".png");
  EXPECT_EQ(isMoreAppShowFromService, last % 2 == 0);
  EXPECT_EQ(isshowFullAdAtLevelScreenFromService, last % 3 == 0);
  EXPECT_EQ(FullAdClosed, last % 5 == 0);
  EXPECT_EQ(MoreAppImgPath, std::vector<std::string>{"img_" + std::to_string(last)});
  EXPECT_EQ(MoreAppBTNImgPath, std::vector<std::string>{"btn_" + std::to_string(last)});
  EXPECT_EQ(MoreAppExtras, (std::vector<int>{last, last + 1, last + 2}));
  EXPECT_EQ(MoreInterstitialRefreshRate, last + 1);
  EXPECT_FALSE(engine::Director::instance().isPaused());

  // Every request ran once, in the order the host made them.
  std::vector<std::string> paths;
  for (const std::string& line : log.lines()) {
    if (line.starts_with("MoreAppBTNImgPath : more_")) paths.push_back(line);
  }
  ASSERT_EQ(paths.size(), static_cast<size_t>(kRounds));
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_EQ(paths[static_cast<size_t>(i)],
              "MoreAppBTNImgPath : more_" + std::to_string(i) + ".png");
  }
  EXPECT_EQ(log.count("View Scale"), kRounds);
  EXPECT_EQ(log.count("Internet True Callback"), kRounds);
}

}  // namespace
