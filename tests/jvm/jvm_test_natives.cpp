// Native methods of the JVM test's class: they drive the host calls from a thread of their own,
// as the frame thread would.

#include <jni.h>

#include <string>
#include <thread>

#include "platform/engine/host_calls.h"
#include "platform/jni/jni_bridge.h"

namespace {

bool libraryLoaded = false;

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
    JNIEnv* env = engine::jni::env();
    if (env && !env->ExceptionCheck()) result |= 16;
  }
  return result;
}

jint runHostCalls(JNIEnv*, jclass) {
  int result = 0;
  std::thread frameThread([&] { result = hostCalls("voix-\u00e9-\U0001f3b5.mp3"); });
  frameThread.join();
  return result;
}

jboolean libraryLoadRan(JNIEnv*, jclass) {
  return libraryLoaded ? JNI_TRUE : JNI_FALSE;
}

const bool registered = [] {
  engine::jni::addNativeMethods("HostBridgeTest",
                                {{const_cast<char*>("runHostCalls"), const_cast<char*>("()I"),
                                  reinterpret_cast<void*>(runHostCalls)},
                                 {const_cast<char*>("libraryLoadRan"), const_cast<char*>("()Z"),
                                  reinterpret_cast<void*>(libraryLoadRan)}});
  engine::jni::setLibraryLoadHandler([] { libraryLoaded = true; });
  return true;
}();

}  // namespace
