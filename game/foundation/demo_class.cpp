/*
 * Sends the game's requests to the host by looking up a static host method by class, name and
 * signature, then calling it. Requests with no result go through one shared helper, while the
 * sound length does its own lookup because it needs a value back. Several operations have empty
 * bodies or give a fixed answer, so calling them reaches no host method.
 */
#include "game/foundation/demo_class.h"

#include "platform/engine/host_calls.h"
#include "platform/engine/log.h"

namespace {
// Looks the method up and, when the host has it, calls it with `args` and releases it.
template <class... Args>
void callHost(const char* className, const char* methodName, const char* signature,
              const Args&... args) {
  engine::HostMethod method;
  // A failed lookup leaves before the call and the release, so only a method that was found is
  // ever called or released.
  if (!engine::findStaticMethod(method, className, methodName, signature)) return;
  engine::callStaticVoid(method, args...);
  engine::releaseMethod(method);
}

// In JNI notation this means no arguments and no result; the host method must be declared exactly
// so to be found.
constexpr const char* kPlain = "()V";
}  // namespace

void demoClass::BrivoPromotion_ShowHomeScreenPopup(bool isMainScreen) {
  // The flag travels in the method's name, since neither host method takes an argument.
  callHost("AppActivity", isMainScreen ? "mainScreenTrue" : "mainScreenFalse", kPlain);
}

void demoClass::ShowFullScreenAd() {
  callHost("BrivoActivity", "showInterstitialAd", kPlain);
}

void demoClass::getInstance() {
  callHost("AppActivity", "getInstance", kPlain);
}

void demoClass::MoreAppBTNOnClickListener(bool) {
  callHost("AppActivity", "MoreAppBTNOnClickListenerF", kPlain);
}

void demoClass::BrivoPromotion_HideMoreButton() {}

void demoClass::BrivoPromotion_ShowMoreButton() {}

void demoClass::LoadBrivoPromotion() {}

void demoClass::Initialize_AdmobBanner() {}

float demoClass::GetSoundDuration(const std::string& fileName) {
  engine::HostMethod method;
  // This stays the answer when the lookup fails.
  float duration = 0.0f;
  if (engine::findStaticMethod(method, "MediaManager", "getTotalDuration",
                               "(Ljava/lang/String;)F")) {
    duration = engine::callStaticFloat(method, fileName);
    engine::releaseMethod(method);
    engine::log("abc=======%f", duration);
  }
  return duration;
}

void demoClass::signIn() {
  callHost("AppActivity", "signin", kPlain);
}

void demoClass::signOut() {
  callHost("AppActivity", "signout", kPlain);
}

bool demoClass::isSignInLeaderboard() {
  return true;
}

void demoClass::submitScore(int score, const std::string& boardName) {
  // The signature puts the text before the int, so the board name goes first, the reverse of this
  // method's own parameters. Swapping them would break the match with the signature.
  callHost("AppActivity", "submitScore", "(Ljava/lang/String;I)V", boardName, score);
}

void demoClass::showLeaderboard(const std::string& boardName) {
  callHost("AppActivity", "showLeaderboard", "(Ljava/lang/String;)V", boardName);
}

void demoClass::rateThisApp() {
  callHost("AndroidJNI", "rateThisApp", kPlain);
}

void demoClass::Show_Banner() {
  callHost("AppActivity", "adshow", kPlain);
}

void demoClass::Hide_Banner() {
  callHost("AppActivity", "adhide", kPlain);
}

bool demoClass::CheckInternetConnection() {
  callHost("BrivoActivity", "isInternetAvailable", kPlain);
  return false;
}

void demoClass::setMultiTouchOn(bool enabled) {
  callHost(engine::kHostGLViewClass, enabled ? "multitouchon" : "multitouchoff", kPlain);
}

bool demoClass::isAdVisible() {
  return true;
}

bool demoClass::isGameAvailable(const std::string&) {
  return true;
}

std::string demoClass::addPath() {
  return {};
}

void demoClass::OpenCamera() {}

void demoClass::CloseCamera() {}

void demoClass::saveToGallry(const std::string&) {}

void demoClass::My_LanguageCodeIs(int) {}

void demoClass::Open_Share_Sheet() {}

void demoClass::StartAnimation() {}

void demoClass::StopAnimation() {}
