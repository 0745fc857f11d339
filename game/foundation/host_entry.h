#pragma once
// What the host's entry points do (the AndroidJNI natives), as plain functions. The host may call
// them from its own thread: flags are stored at once (atomics); texts, lists, log lines and the
// pause and resume requests are carried to the frame thread and take effect at the start of the
// next frame, in the order they arrived.

#include <string>
#include <vector>

namespace HostEntry {

/// The more-apps button's picture becomes `path` (MoreAppPath), logged.
void getMorePath(std::string path);
/// Enables or disables the more-apps button.
void isMoreAppShowFromService(bool show);
/// Asks for a full-screen ad when the title screen's Play leads on.
void isshowFullAdAtLevelScreenFromService(bool show);
void FullAdClosedCallback(bool closed);
/// Pause and resume the engine's frame loop.
void PauseView();
void ResumeView();
/// Replace MoreAppImgPath and MoreAppImgUrl with the given lists, each entry logged.
void getMoreAppImgPath(std::vector<std::string> paths, std::vector<std::string> urls);
/// Replace MoreAppBTNImgPath and MoreAppBTNImgUrl with the given lists, each entry logged.
void getMoreAppBtnImgPath(std::vector<std::string> paths, std::vector<std::string> urls);
/// Replaces MoreAppExtras; its first three values, where given, become the display, refresh and
/// button-refresh rates.
void getMoreAppExtras(std::vector<int> extras);
/// Network events: only logged.
void InternetTrueCallback();
void InternetFalseCallback();
/// Sign-in events: ignored.
void SignInSuccessfully();
void SignOutSuccessfully();

}  // namespace HostEntry
