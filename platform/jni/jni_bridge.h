#pragma once
// The Java side of the engine on Android: the VM, the frame thread's attachment to it, the host's
// classes, and the native methods registered when the library is loaded. The registration calls
// come before the load, on the loading thread; the rest may be called on any thread.

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::jni {

/// Adds native methods of the host class `className` (a simple name in the host's package) to be
/// registered when the library loads. Call before the load, e.g. from a static initialiser.
void addNativeMethods(const std::string& className, std::vector<JNINativeMethod> methods);

/// Sets the function that runs once the library is loaded and its native methods registered.
void setLibraryLoadHandler(std::function<void()> handler);

/// Runs the library load: keeps the VM, registers the native methods of every class added so far,
/// installs the JNI host calls and runs the load handler. Answers the JNI version needed.
jint onLibraryLoad(JavaVM* vm);

/// The VM the library was loaded into, or null.
JavaVM* vm();

/// The current thread's JNI environment, attaching the thread to the VM (until it ends) when it is
/// not attached yet; null when there is no VM.
JNIEnv* env();

/// The slash-form name of the host class `className` in the host's package.
std::string qualifiedName(const std::string& className);

/// A local reference to the host class `className`, found through the host's class loader; null
/// (with no exception left pending) when there is none.
jclass findClass(JNIEnv* env, const std::string& className);

/// Describes and clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);

}  // namespace engine::jni
