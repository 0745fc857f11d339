// The entry point the VM calls when the host loads the library.

#include <jni.h>

#include "platform/jni/jni_bridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  return engine::jni::onLibraryLoad(vm);
}
