/*
 * Tests calls from the game into static methods of its host, which are found by class, name and
 * JNI signature. A caller looks a method up into a HostMethod, calls through it and releases it;
 * the back end behind these functions is global and replaceable. Most tests use a recorder that
 * knows only the methods added to it and keeps each lookup and call. Others run with no back end
 * or with the desktop host, and these clean up for themselves as they have no fixture.
 */
#include "platform/engine/host_calls.h"

#include <gtest/gtest.h>

#include "platform/desktop/desktop_host_methods.h"
#include "platform/engine/application.h"
#include "platform/engine/host_calls_recorder.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace {
using engine::HostArg;
using engine::HostMethod;

class HostCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<engine::HostCallRecorder>();
    // Kept for the questions the tests ask; the unique_ptr gives up the recorder on the next line.
    host_ = recorder.get();
    engine::setHostCallBackend(std::move(recorder));
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    engine::setHostCallBackend(nullptr);
    engine::setTraceSink({});
    engine::setLogToStderr(true);
  }
  engine::HostCallRecorder* host_ = nullptr;
};

TEST_F(HostCallsTest, MissingMethodIsSkipped) {
  engine::LogCapture log;
  HostMethod method;
  EXPECT_FALSE(engine::findStaticMethod(method, "BrivoActivity", "showInterstitialAd", "()V"));
  // After a failed lookup the method stays empty, and calling or releasing it does nothing. A
  // float call still has to answer something, which is 0.
  engine::callStaticVoid(method);
  EXPECT_EQ(engine::callStaticFloat(method, std::string("a.mp3")), 0.0f);
  engine::releaseMethod(method);
  EXPECT_TRUE(host_->calls().empty());
  // The recorder notes a lookup even when it fails, so a test can see what was asked for.
  EXPECT_EQ(host_->lookups(), std::vector<std::string>{"BrivoActivity.showInterstitialAd ()V"});
  EXPECT_TRUE(log.contains("no method BrivoActivity.showInterstitialAd ()V"));
}

TEST_F(HostCallsTest, FoundMethodsAreCalledWithTheirArgumentsAndTraced) {
  host_->addMethod("AppActivity", "mainScreenTrue", "()V");
  host_->addMethod("AppActivity", "submitScore", "(Ljava/lang/String;I)V");
  // The last argument is the answer the recorder gives when this method is called.
  host_->addMethod("MediaManager", "getTotalDuration", "(Ljava/lang/String;)F", 2.5f);
  std::vector<std::string> traced;
  engine::setTraceSink([&](std::string_view kind, std::string_view detail) {
    if (kind == "host") traced.emplace_back(detail);
  });

  HostMethod screen, score, duration;
  ASSERT_TRUE(engine::findStaticMethod(screen, "AppActivity", "mainScreenTrue", "()V"));
  ASSERT_TRUE(
      engine::findStaticMethod(score, "AppActivity", "submitScore", "(Ljava/lang/String;I)V"));
  ASSERT_TRUE(engine::findStaticMethod(duration, "MediaManager", "getTotalDuration",
                                       "(Ljava/lang/String;)F"));
  engine::callStaticVoid(screen);
  engine::callStaticVoid(score, std::string("board"), 12);
  EXPECT_FLOAT_EQ(engine::callStaticFloat(duration, std::string("voice.mp3")), 2.5f);
  // Each found method is held until it is released: three lookups, three held, and none after the
  // loop.
  EXPECT_EQ(host_->heldMethods(), 3);
  for (HostMethod* method : {&screen, &score, &duration}) engine::releaseMethod(*method);
  EXPECT_EQ(host_->heldMethods(), 0);
  engine::callStaticVoid(screen);  // released: no call

  // Three and not four, because the call through the released method never reached the host.
  ASSERT_EQ(host_->calls().size(), 3u);
  EXPECT_EQ(host_->calls()[1].methodName, "submitScore");
  EXPECT_EQ(host_->calls()[1].args, (std::vector<HostArg>{std::string("board"), 12}));
  EXPECT_EQ(host_->calls()[2].args, std::vector<HostArg>{std::string("voice.mp3")});
  EXPECT_EQ(traced,
            (std::vector<std::string>{"AppActivity.mainScreenTrue ()V",
                                      "AppActivity.submitScore (Ljava/lang/String;I)V",
                                      "MediaManager.getTotalDuration (Ljava/lang/String;)F"}));
}

TEST_F(HostCallsTest, CallsThatDoNotMatchTheSignatureAreRefused) {
  host_->addMethod("AppActivity", "showLeaderboard", "(Ljava/lang/String;)V");
  host_->addMethod("AppActivity", "adshow", "()V");
  HostMethod board, ad;
  ASSERT_TRUE(
      engine::findStaticMethod(board, "AppActivity", "showLeaderboard", "(Ljava/lang/String;)V"));
  ASSERT_TRUE(engine::findStaticMethod(ad, "AppActivity", "adshow", "()V"));
  // Starts after the lookups, so only the refused calls are counted.
  engine::LogCapture log;
  engine::callStaticVoid(board);                       // too few
  engine::callStaticVoid(board, 3);                    // wrong type
  engine::callStaticVoid(board, std::string("a"), 1);  // too many
  // A method that returns nothing cannot answer a float, so it is not called and the result is 0.
  EXPECT_EQ(engine::callStaticFloat(ad), 0.0f);        // not a float method
  EXPECT_TRUE(host_->calls().empty());
  EXPECT_EQ(log.count("not calling"), 4);
  // Malformed or unsupported signatures fail at the lookup, although the method name exists:
  // nothing at all, no parentheses, an unclosed list, no return type, an argument class other than
  // String, and text after the return type.
  for (const char* bad : {"", "V", "(", "()", "(Ljava/lang/Object;)V", "(I)VV"}) {
    HostMethod method;
    EXPECT_FALSE(engine::findStaticMethod(method, "AppActivity", "adshow", bad)) << bad;
  }
}

// A plain test, since the fixture would install a recorder.
TEST(HostCallsDefault, WithoutAHostEveryLookupFails) {
  engine::setHostCallBackend(nullptr);
  HostMethod method;
  EXPECT_FALSE(engine::findStaticMethod(method, "AppActivity", "mainScreenTrue", "()V"));
  // A failed lookup leaves the handle null.
  EXPECT_EQ(method.handle, nullptr);
}

// The contract with the host: every method the game calls exists on the desktop host.
TEST(DesktopHostMethods, HoldsEveryMethodTheGameCallsAndLogsEachCall) {
  struct Wanted {
    const char* className;
    const char* methodName;
    const char* signature;
  };
  const Wanted wanted[] = {
      {"AppActivity", "mainScreenTrue", "()V"},
      {"AppActivity", "mainScreenFalse", "()V"},
      {"BrivoActivity", "showInterstitialAd", "()V"},
      {"AppActivity", "getInstance", "()V"},
      {"AppActivity", "MoreAppBTNOnClickListenerF", "()V"},
      {"AndroidJNI", "taskbarRemoveCallback", "()V"},
      {"MediaManager", "getTotalDuration", "(Ljava/lang/String;)F"},
      {"AppActivity", "submitScore", "(Ljava/lang/String;I)V"},
      {engine::kHostGLViewClass, "multitouchon", "()V"},
  };
  engine::setLogToStderr(false);
  engine::setHostCallBackend(std::make_unique<desktop::DesktopHostMethods>());
  engine::LogCapture log;
  for (const Wanted& w : wanted) {
    HostMethod method;
    ASSERT_TRUE(engine::findStaticMethod(method, w.className, w.methodName, w.signature))
        << w.className << "." << w.methodName;
    // The signature picks the call: one ending in F returns a float and here takes a file name,
    // "()V" takes nothing. The method with a string and a number fits neither branch and is only
    // looked up and released.
    if (std::string(w.signature).back() == 'F') {
      engine::callStaticFloat(method, std::string("voice.mp3"));
    } else if (std::string(w.signature) == "()V") {
      engine::callStaticVoid(method);
    }
    engine::releaseMethod(method);
  }
  EXPECT_TRUE(log.contains("desktop host: AppActivity.mainScreenTrue ()V ()"));
  EXPECT_TRUE(log.contains(
      "desktop host: MediaManager.getTotalDuration (Ljava/lang/String;)F (\"voice.mp3\")"));
  // The name alone is not enough: the same method asked for with an int argument is not found.
  HostMethod wrongSignature;
  EXPECT_FALSE(engine::findStaticMethod(wrongSignature, "AppActivity", "mainScreenTrue", "(I)V"));
  // The back end is global, so the desktop host is removed before other tests run.
  engine::setHostCallBackend(nullptr);
  engine::setLogToStderr(true);
}

TEST_F(HostCallsTest, TheApplicationsAdRequestCallsTheEnginesActivityOnlyWhenItHasTheMethod) {
  // The smallest application that can be created; it is never launched, as the ad request needs
  // only the host back end.
  struct App : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
  } app;
  // No method has been added yet, so the request must pass without a call.
  app.showInterstitialAd();
  EXPECT_TRUE(host_->calls().empty());

  host_->addMethod(engine::kHostActivityClass, "showInterstitialAd", "()V");
  // The same object now succeeds, so the earlier failed lookup was not remembered.
  app.showInterstitialAd();
  ASSERT_EQ(host_->calls().size(), 1u);
  EXPECT_EQ(host_->calls()[0].className, engine::kHostActivityClass);
  EXPECT_EQ(host_->calls()[0].methodName, "showInterstitialAd");
  EXPECT_TRUE(host_->calls()[0].args.empty());
}

}  // namespace
