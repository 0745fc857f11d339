/*
 * Holds the process-wide JNI state and the calls that fill and use it. Native methods gather in a
 * map by class name until onLibraryLoad stores the VM, registers them class by class and keeps the
 * class loader of the first class found. From then on env() gives a thread its environment,
 * attaching it if needed, and findClass looks classes up through the kept loader, or through
 * FindClass when none was kept.
 */
#include "platform/jni/jni_bridge.h"

#include <map>
#include <memory>

#include "platform/engine/host_calls.h"
#include "platform/engine/log.h"
#include "platform/jni/jni_host_calls.h"

namespace engine::jni {
namespace {

struct State {
  JavaVM* vm = nullptr;
  jobject classLoader = nullptr;  // global reference to the loader of the host's classes
  jmethodID loadClass = nullptr;
  std::map<std::string, std::vector<JNINativeMethod>> natives;
  std::function<void()> loadHandler;
};

// A function-local static is built on first use, so static initialisers in other files can add
// methods whatever order they run in.
State& state() {
  static State current;
  return current;
}

// Detaches a thread that we attached, when it ends.
struct Attachment {
  // Set only by env() after it has attached the thread itself; threads the VM already knew are
  // left attached.
  bool attached = false;
  ~Attachment() {
    if (attached && state().vm) state().vm->DetachCurrentThread();
  }
};

// Threads attached from native code see only the system class loader, so the loader of the
// first host class found while loading is kept for later lookups.
void keepClassLoader(JNIEnv* env, jclass hostClass) {
  State& s = state();
  if (s.classLoader) return;
  jclass classClass = env->FindClass("java/lang/Class");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  if (!classClass || !loaderClass) {
    clearException(env);
    return;
  }
  jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  s.loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  jobject loader = getLoader && s.loadClass ? env->CallObjectMethod(hostClass, getLoader) : nullptr;
  // clearException comes first so that it runs whether or not there is a loader, as few JNI calls
  // are allowed while an exception is pending. The global reference outlives this call, unlike the
  // local one.
  if (!clearException(env) && loader) s.classLoader = env->NewGlobalRef(loader);
  if (loader) env->DeleteLocalRef(loader);
  env->DeleteLocalRef(classClass);
  env->DeleteLocalRef(loaderClass);
}

}  // namespace

void addNativeMethods(const std::string& className, std::vector<JNINativeMethod> methods) {
  auto& list = state().natives[className];
  list.insert(list.end(), methods.begin(), methods.end());
}

void setLibraryLoadHandler(std::function<void()> handler) {
  state().loadHandler = std::move(handler);
}

jint onLibraryLoad(JavaVM* vm) {
  State& s = state();
  // env() reads the stored VM, so this must come before the first call to it.
  s.vm = vm;
  JNIEnv* e = env();
  if (!e) {
    log("jni: no environment for the loading thread");
    return JNI_ERR;
  }
  for (auto& [className, methods] : s.natives) {
    std::string name = qualifiedName(className);
    jclass hostClass = e->FindClass(name.c_str());
    if (!hostClass) {
      clearException(e);
      log("jni: no class %s for native methods", name.c_str());
      // A class that is not found costs only its own methods; the load goes on.
      continue;
    }
    keepClassLoader(e, hostClass);
    if (e->RegisterNatives(hostClass, methods.data(), static_cast<jint>(methods.size())) != 0) {
      clearException(e);
      log("jni: cannot register the native methods of %s", name.c_str());
    }
    e->DeleteLocalRef(hostClass);
  }
  setHostCallBackend(std::make_unique<JniHostCalls>());
  // Last, so the handler can already make host calls.
  if (s.loadHandler) s.loadHandler();
  return JNI_VERSION_1_6;
}

JavaVM* vm() {
  return state().vm;
}

JNIEnv* env() {
  JavaVM* current = state().vm;
  if (!current) return nullptr;
  JNIEnv* e = nullptr;
  jint status = current->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  if (status == JNI_OK) return e;
  if (status != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
  // Android's jni.h declares the first parameter as JNIEnv**, the desktop JDK's as void**.
  if (current->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
#else
  if (current->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
#endif
  thread_local Attachment attachment;
  attachment.attached = true;
  return e;
}

std::string qualifiedName(const std::string& className) {
  std::string package = ZEN_JAVA_PACKAGE;
  return package.empty() ? className : package + "/" + className;
}

jclass findClass(JNIEnv* env, const std::string& className) {
  std::string name = qualifiedName(className);
  State& s = state();
  if (s.classLoader) {
    std::string dotted = name;
    // ClassLoader.loadClass wants dots where FindClass wants slashes: "a/b/Host" becomes
    // "a.b.Host".
    for (char& c : dotted) {
      if (c == '/') c = '.';
    }
    jstring text = env->NewStringUTF(dotted.c_str());
    auto found = static_cast<jclass>(text ? env->CallObjectMethod(s.classLoader, s.loadClass, text)
                                          : nullptr);
    if (text) env->DeleteLocalRef(text);
    return clearException(env) ? nullptr : found;
  }
  jclass found = env->FindClass(name.c_str());
  return clearException(env) ? nullptr : found;
}

bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

}  // namespace engine::jni
