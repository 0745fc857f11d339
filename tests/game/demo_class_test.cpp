/*
 * Checks how demoClass operations reach the host: which class, method and signature they ask for,
 * which arguments they pass and what they return. One table of cases feeds two parameterized
 * tests, the first with the method present on the harness's host and the second with it absent.
 * Each test builds its own Harness, so the recorded lookups and calls belong to that test alone.
 * Two plain tests at the end cover an answer that comes from the host and the operations that
 * never ask it for anything.
 */
#include "game/foundation/demo_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "platform/engine/log.h"
#include "tests/harness/harness.h"

namespace {
using engine::HostArg;

// One row of the table: call runs the operation, and the fields after it say what the host must
// see. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. args stand in the order of the host's signature, not of the C++ call.
struct HostCallCase {
  const char* name;
  std::function<void()> call;
  const char* className;
  const char* methodName;
  const char* signature;
  std::vector<HostArg> args;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const HostCallCase& c, std::ostream* out) {
  *out << c.name;
}

class DemoClassCalls : public ::testing::TestWithParam<HostCallCase> {};

TEST_P(DemoClassCalls, CallTheHostMethodWithItsArguments) {
  const HostCallCase& c = GetParam();
  harness::Harness h;
  // The method has to be there before the operation runs, since an absent one is looked up but not
  // called.
  h.hostCalls().addMethod(c.className, c.methodName, c.signature);
  c.call();
  // An ASSERT, because the next line reads element 0.
  ASSERT_EQ(h.hostCalls().calls().size(), 1u);
  const auto& call = h.hostCalls().calls()[0];
  EXPECT_EQ(call.className, c.className);
  EXPECT_EQ(call.methodName, c.methodName);
  EXPECT_EQ(call.signature, c.signature);
  EXPECT_EQ(call.args, c.args);
  // Whatever the lookup held must be released by the time the operation returns.
  EXPECT_EQ(h.hostCalls().heldMethods(), 0);
}

TEST_P(DemoClassCalls, AHostWithoutTheMethodIsSkipped) {
  // No method is added here, so the operation has to stop after its lookup.
  harness::Harness h;
  GetParam().call();
  EXPECT_TRUE(h.hostCalls().calls().empty());
  ASSERT_EQ(h.hostCalls().lookups().size(), 1u);
  // A lookup is recorded as class, dot, method, space, signature, for example "AppActivity.signin
  // ()V".
  EXPECT_EQ(h.hostCalls().lookups()[0], std::string(GetParam().className) + "." +
                                            GetParam().methodName + " " + GetParam().signature);
}

// Both tests run every row, so the expectations inside a lambda must hold with and without the
// host method: the internet check gives false and the sound duration 0 either way. The flag picks
// the method for the home screen and multi-touch, while MoreAppBTNOnClickListener calls the same
// one for true and false. submitScore(42, "weekly") reaches the host as "weekly", 42, because its
// signature takes the string first.
INSTANTIATE_TEST_SUITE_P(
    Operations, DemoClassCalls,
    ::testing::Values(
        HostCallCase{"HomeScreenShowing",
                     [] { demoClass::BrivoPromotion_ShowHomeScreenPopup(true); },
                     "AppActivity",
                     "mainScreenTrue",
                     "()V",
                     {}},
        HostCallCase{"HomeScreenHidden",
                     [] { demoClass::BrivoPromotion_ShowHomeScreenPopup(false); },
                     "AppActivity",
                     "mainScreenFalse",
                     "()V",
                     {}},
        HostCallCase{"FullScreenAd",
                     [] { demoClass::ShowFullScreenAd(); },
                     "BrivoActivity",
                     "showInterstitialAd",
                     "()V",
                     {}},
        HostCallCase{
            "BackKey", [] { demoClass::getInstance(); }, "AppActivity", "getInstance", "()V", {}},
        HostCallCase{"MoreAppsTap",
                     [] { demoClass::MoreAppBTNOnClickListener(true); },
                     "AppActivity",
                     "MoreAppBTNOnClickListenerF",
                     "()V",
                     {}},
        HostCallCase{"MoreAppsTapFalse",
                     [] { demoClass::MoreAppBTNOnClickListener(false); },
                     "AppActivity",
                     "MoreAppBTNOnClickListenerF",
                     "()V",
                     {}},
        HostCallCase{"SignIn", [] { demoClass::signIn(); }, "AppActivity", "signin", "()V", {}},
        HostCallCase{"SignOut", [] { demoClass::signOut(); }, "AppActivity", "signout", "()V", {}},
        HostCallCase{"SubmitScore",
                     [] { demoClass::submitScore(42, "weekly"); },
                     "AppActivity",
                     "submitScore",
                     "(Ljava/lang/String;I)V",
                     {std::string("weekly"), 42}},
        HostCallCase{"ShowLeaderboard",
                     [] { demoClass::showLeaderboard("weekly"); },
                     "AppActivity",
                     "showLeaderboard",
                     "(Ljava/lang/String;)V",
                     {std::string("weekly")}},
        HostCallCase{"RateThisApp",
                     [] { demoClass::rateThisApp(); },
                     "AndroidJNI",
                     "rateThisApp",
                     "()V",
                     {}},
        HostCallCase{
            "ShowBanner", [] { demoClass::Show_Banner(); }, "AppActivity", "adshow", "()V", {}},
        HostCallCase{
            "HideBanner", [] { demoClass::Hide_Banner(); }, "AppActivity", "adhide", "()V", {}},
        HostCallCase{"Internet",
                     [] { EXPECT_FALSE(demoClass::CheckInternetConnection()); },
                     "BrivoActivity",
                     "isInternetAvailable",
                     "()V",
                     {}},
        HostCallCase{"MultiTouchOn",
                     [] { demoClass::setMultiTouchOn(true); },
                     engine::kHostGLViewClass,
                     "multitouchon",
                     "()V",
                     {}},
        HostCallCase{"MultiTouchOff",
                     [] { demoClass::setMultiTouchOn(false); },
                     engine::kHostGLViewClass,
                     "multitouchoff",
                     "()V",
                     {}},
        HostCallCase{"SoundDuration",
                     [] { EXPECT_EQ(demoClass::GetSoundDuration("voice.mp3"), 0.0f); },
                     "MediaManager",
                     "getTotalDuration",
                     "(Ljava/lang/String;)F",
                     {std::string("voice.mp3")}}),
    [](const ::testing::TestParamInfo<HostCallCase>& info) { return info.param.name; });

TEST(DemoClass, SoundDurationIsTheHostsAnswer) {
  harness::Harness h;
  // The fourth argument is the answer the host method gives, which the operation must hand back
  // unchanged.
  h.hostCalls().addMethod("MediaManager", "getTotalDuration", "(Ljava/lang/String;)F", 2.5f);
  // The capture starts before the call so that the line logged during it is caught; 2.5 appears
  // there with six decimals.
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(demoClass::GetSoundDuration("voice.mp3"), 2.5f);
  EXPECT_TRUE(log.contains("abc=======2.500000"));
}

TEST(DemoClass, OperationsWithoutAHostSideCallNothing) {
  harness::Harness h;
  demoClass::BrivoPromotion_HideMoreButton();
  demoClass::BrivoPromotion_ShowMoreButton();
  demoClass::LoadBrivoPromotion();
  demoClass::Initialize_AdmobBanner();
  demoClass::OpenCamera();
  demoClass::CloseCamera();
  demoClass::saveToGallry("picture");
  demoClass::My_LanguageCodeIs(3);
  demoClass::Open_Share_Sheet();
  demoClass::StartAnimation();
  demoClass::StopAnimation();
  EXPECT_TRUE(demoClass::isSignInLeaderboard());
  EXPECT_TRUE(demoClass::isAdVisible());
  EXPECT_TRUE(demoClass::isGameAvailable("any"));
  EXPECT_EQ(demoClass::addPath(), "");
  // Checks lookups and not calls: no method was added, so calls would be empty even if an
  // operation had asked for one. The fixed answers above therefore come from demoClass itself.
  EXPECT_TRUE(h.hostCalls().lookups().empty());
}

}  // namespace
