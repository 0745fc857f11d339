// Native methods of the JVM tests' classes: they drive the host calls and the game's frame loop
// from threads of their own, as the frame thread would, and report the game's state.

#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>

#include "game/foundation/game_state.h"
#include "game/foundation/more_app_btn_common.h"
#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/host_calls.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "platform/jni/jni_bridge.h"

namespace {

// Returns one bit for each check that passes, so a failure shows which one it was: 1 for a void
// call, 2 for a string argument with a float result, 4 for an unknown method, 8 for an unknown
// class and 16 for a call that leaves no Java exception. All five together give 31. Only a method
// that was found is released.
int hostCalls(const std::string& name) {
  int result = 0;
  engine::HostMethod screen;
  if (engine::findStaticMethod(screen, "AppActivity", "mainScreenTrue", "()V")) {
    engine::callStaticVoid(screen);
    engine::releaseMethod(screen);
    result |= 1;
  }
  engine::HostMethod duration;
  if (engine::findStaticMethod(duration, "MediaManager", "getTotalDuration",
                               "(Ljava/lang/String;)F")) {
    // 2.5 is exact in binary, so comparing floats with == is sound here.
    if (engine::callStaticFloat(duration, name) == 2.5f) result |= 2;
    engine::releaseMethod(duration);
  }
  engine::HostMethod missing;
  if (!engine::findStaticMethod(missing, "AppActivity", "noSuchMethod", "()V")) result |= 4;
  engine::HostMethod noClass;
  if (!engine::findStaticMethod(noClass, "NoSuchClass", "mainScreenTrue", "()V")) result |= 8;
  engine::HostMethod board;
  if (engine::findStaticMethod(board, "AppActivity", "showLeaderboard", "(Ljava/lang/String;)V")) {
    engine::callStaticVoid(board, std::string("weekly"));
    engine::releaseMethod(board);
    // A Java exception is pending on one thread only, so the check runs on the thread that made
    // the call.
    JNIEnv* env = engine::jni::env();
    if (env && !env->ExceptionCheck()) result |= 16;
  }
  return result;
}

jint runHostCalls(JNIEnv*, jclass) {
  int result = 0;
  // The name holds an accented letter and a character beyond U+FFFF, which Java stores as two
  // UTF-16 units and which JNI's modified UTF-8 encodes differently from standard UTF-8. The join
  // below makes `result` ready to read.
  std::thread frameThread([&] { result = hostCalls("voix-\u00e9-\U0001f3b5.mp3"); });
  frameThread.join();
  return result;
}

// The library load made the game's application.
jboolean libraryLoadRan(JNIEnv*, jclass) {
  return engine::Application::getInstance() ? JNI_TRUE : JNI_FALSE;
}

// Runs the work on a new thread and waits for it, so lambdas may capture the caller's locals by
// reference. Every call gets a different thread: nothing thread-local carries over from one call
// to the next.
template <class Work>
void onFrameThread(Work work) {
  std::thread frameThread(work);
  frameThread.join();
}

jboolean launchGame(JNIEnv*, jclass) {
  bool launched = false;
  onFrameThread([&] {
    // Chosen before the launch, so that the game's start already works on the in-memory store.
    // Without an application the launch reports false.
    engine::Settings::instance().useMemoryStore();
    engine::Application* app = engine::Application::getInstance();
    if (!app) return;
    app->initGLContextAttrs();
    launched = app->applicationDidFinishLaunching();
  });
  return launched ? JNI_TRUE : JNI_FALSE;
}

void runFrames(JNIEnv*, jclass, jint frames) {
  onFrameThread([frames] {
    for (jint i = 0; i < frames; ++i) engine::Director::instance().mainLoop(1.0f / 60);
  });
}

// Joins without quoting: two entries a and b give [a,b], an empty list gives [].
std::string listText(const std::vector<std::string>& list) {
  std::string text = "[";
  for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + list[i];
  return text + "]";
}

// Packs the state into one line of key=value fields, so a test gets it in a single call. The field
// names and their order are part of what the Java side receives. The scene's scale has two
// decimals, such as 1.00, or reads "none" without a running scene.
jstring gameState(JNIEnv* env, jclass) {
  std::string extras = "[";
  for (size_t i = 0; i < MoreAppExtras.size(); ++i) {
    extras += (i ? "," : "") + std::to_string(MoreAppExtras[i]);
  }
  extras += "]";
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  char sceneScale[32] = "none";
  if (scene) std::snprintf(sceneScale, sizeof sceneScale, "%.2f", scene->getScaleY());
  std::string state =
      "more=" + std::to_string(isMoreAppShowFromService.load()) +
      " fullAd=" + std::to_string(isshowFullAdAtLevelScreenFromService.load()) +
      " adClosed=" + std::to_string(FullAdClosed.load()) + " img=" + listText(MoreAppImgPath) +
      " imgUrl=" + listText(MoreAppImgUrl) + " btn=" + listText(MoreAppBTNImgPath) +
      " btnUrl=" + listText(MoreAppBTNImgUrl) + " extras=" + extras +
      " rates=" + std::to_string(MoreInterstitialDisplayRate) + "," +
      std::to_string(MoreInterstitialRefreshRate) + "," + std::to_string(MoreBTNRefreshRate) +
      " scalePixels=" + std::to_string(static_cast<int>(ScalePixels)) +
      " paused=" + std::to_string(engine::Director::instance().isPaused()) + " scene=" + sceneScale;
  return env->NewStringUTF(state.c_str());
}

// Compares on the native side, so the check is on the bytes the game holds and the path makes no
// second trip through a Java string.
jboolean morePathIsTestPath(JNIEnv*, jclass) {
  return MoreAppPath == "/data/more-\u00e9-\U0001f3b5.png" ? JNI_TRUE : JNI_FALSE;
}

// Null until addMoreAppsButton finds a running scene. The button is a child of that scene, so the
// pointer is of use only while the scene keeps it.
MoreAppBTNCommon* moreAppsButton = nullptr;

void addMoreAppsButton(JNIEnv*, jclass) {
  onFrameThread([] {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    moreAppsButton = MoreAppBTNCommon::create();
    scene->addChild(moreAppsButton, 100);
    moreAppsButton->imgMoreAppBTN->setPosition(512, 384);
  });
}

// Visibility alone is not enough: the picture must also be exactly 100 wide, so a visible button
// of another size counts as not shown.
jboolean moreAppsButtonShown(JNIEnv*, jclass) {
  return moreAppsButton && moreAppsButton->imgMoreAppBTN->isVisible() &&
                 moreAppsButton->imgMoreAppBTN->getContentSize().width == 100
             ? JNI_TRUE
             : JNI_FALSE;
}

// Takes a design point and sends the touch's begin and end with no frame between them.
void tap(JNIEnv*, jclass, jfloat x, jfloat y) {
  onFrameThread([x, y] {
    engine::Director& director = engine::Director::instance();
    engine::Vec2 point(x, y);
    director.getEventDispatcher().touchBegan(point, director.convertToUI(point));
    director.getEventDispatcher().touchEnded(point, director.convertToUI(point));
  });
}

// The JNI header may declare these fields as plain char*, hence the casts. The strings passed in
// are literals, which last as long as the library.
JNINativeMethod native(const char* name, const char* signature, void* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// The initializer runs while the library loads, which puts the methods on the list before a test
// can call them. The casts to void* hide the function types from the compiler, so each signature
// must be matched to its function by hand: (FF)V stands for tap's two jfloats and no result, ()Z
// for a jboolean without arguments.
const bool registered = [] {
  engine::jni::addNativeMethods(
      "HostBridgeTest", {native("runHostCalls", "()I", reinterpret_cast<void*>(runHostCalls)),
                         native("libraryLoadRan", "()Z", reinterpret_cast<void*>(libraryLoadRan))});
  engine::jni::addNativeMethods(
      "HostEntryTest",
      {native("launchGame", "()Z", reinterpret_cast<void*>(launchGame)),
       native("runFrames", "(I)V", reinterpret_cast<void*>(runFrames)),
       native("gameState", "()Ljava/lang/String;", reinterpret_cast<void*>(gameState)),
       native("morePathIsTestPath", "()Z", reinterpret_cast<void*>(morePathIsTestPath)),
       native("addMoreAppsButton", "()V", reinterpret_cast<void*>(addMoreAppsButton)),
       native("moreAppsButtonShown", "()Z", reinterpret_cast<void*>(moreAppsButtonShown)),
       native("tap", "(FF)V", reinterpret_cast<void*>(tap))});
  return true;
}();

}  // namespace
