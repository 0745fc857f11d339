/*
 * Turns calls from the host into changes of the game's global state and of the director. Anything
 * that touches texts, lists or the director is packed into a task that owns its data and is queued
 * on the scheduler, so only the frame thread works on them. The three flags skip the queue and can
 * therefore change ahead of tasks that were queued earlier.
 */
#include "game/foundation/host_entry.h"

#include <utility>

#include "game/foundation/game_state.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"

namespace HostEntry {
namespace {
// The task runs after the caller has returned, so it must capture its data by value; a reference
// to a parameter would dangle.
template <class Task>
void onFrameThread(Task task) {
  engine::Director::instance().getScheduler().performInFrameThread(std::move(task));
}

// `format` has to hold exactly one %s, which receives the entry.
void replaceList(std::vector<std::string>& list, const std::vector<std::string>& entries,
                 const char* format) {
  list.clear();
  for (const std::string& entry : entries) {
    list.push_back(entry);
    engine::log(format, entry.c_str());
  }
}
}  // namespace

void getMorePath(std::string path) {
  onFrameThread([path = std::move(path)] {
    MoreAppPath = path;
    engine::log("MoreAppBTNImgPath : %s", MoreAppPath.c_str());
    engine::log("img Path 1");
  });
}

// The leading :: names the global flag; without it the name would mean this function.
void isMoreAppShowFromService(bool show) {
  ::isMoreAppShowFromService = show;
}

void isshowFullAdAtLevelScreenFromService(bool show) {
  ::isshowFullAdAtLevelScreenFromService = show;
}

void FullAdClosedCallback(bool closed) {
  FullAdClosed = closed;
}

void PauseView() {
  onFrameThread([] { engine::Director::instance().pause(); });
}

void ResumeView() {
  onFrameThread([] { engine::Director::instance().resume(); });
}

void getMoreAppImgPath(std::vector<std::string> paths, std::vector<std::string> urls) {
  onFrameThread([paths = std::move(paths), urls = std::move(urls)] {
    engine::log("img Path");
    replaceList(MoreAppImgPath, paths, "MoreAppImgPath : %s");
    engine::log("img Path 1");
    replaceList(MoreAppImgUrl, urls, "MoreAppImgPath : %s");
    engine::log("img Path over");
  });
}

void getMoreAppBtnImgPath(std::vector<std::string> paths, std::vector<std::string> urls) {
  onFrameThread([paths = std::move(paths), urls = std::move(urls)] {
    engine::log("img Path");
    replaceList(MoreAppBTNImgPath, paths, "MoreAppBTNImgPath : %s");
    engine::log("img Path 1");
    replaceList(MoreAppBTNImgUrl, urls, "MoreAppBTNImgUrl : %s");
    engine::log("img Path 2");
    engine::log("img Path over");
  });
}

void getMoreAppExtras(std::vector<int> extras) {
  onFrameThread([extras = std::move(extras)] {
    engine::log("img Path");
    MoreAppExtras.clear();
    for (int value : extras) {
      MoreAppExtras.push_back(value);
      engine::log("MoreAppExtras : %d", value);
    }
    // A short list leaves the remaining rates unchanged: {5, 3} sets the display rate to 5 and the
    // refresh rate to 3 and keeps the button rate. An empty list empties MoreAppExtras but changes
    // no rate.
    if (!MoreAppExtras.empty()) MoreInterstitialDisplayRate = MoreAppExtras[0];
    if (MoreAppExtras.size() >= 2) MoreInterstitialRefreshRate = MoreAppExtras[1];
    if (MoreAppExtras.size() >= 3) MoreBTNRefreshRate = MoreAppExtras[2];
    engine::log("img Path 2");
    engine::log("img Path over");
  });
}

void InternetTrueCallback() {
  onFrameThread([] { engine::log("Internet True Callback"); });
}

void InternetFalseCallback() {
  onFrameThread([] { engine::log("Internet False Callback"); });
}

void SignInSuccessfully() {}

void SignOutSuccessfully() {}

}  // namespace HostEntry
