// The entry point the VM calls when the host loads the library: the game's natives are added,
// and the game starts once they are registered.

#include <jni.h>

#include "app/contest.h"
#include "game/foundation/host_entry_jni.h"
#include "platform/jni/jni_bridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  RegisterHostEntryNatives();
  engine::jni::setLibraryLoadHandler(ContestLibraryLoaded);
  return engine::jni::onLibraryLoad(vm);
}
