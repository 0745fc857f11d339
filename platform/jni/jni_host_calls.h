#pragma once
// Host calls into the Java host through JNI, on the calling thread (attached to the VM). The
// handle of a found method is a global reference to its class, dropped on release; a Java
// exception a call throws is described, cleared and logged (a float call then answers 0).

#include "platform/engine/host_calls.h"

namespace engine::jni {

class JniHostCalls : public HostCallBackend {
 public:
  /// The back end calls, as HostCallBackend describes them.
  bool find(HostMethod& method) override;
  void callVoid(const HostMethod& method, const std::vector<HostArg>& args) override;
  float callFloat(const HostMethod& method, const std::vector<HostArg>& args) override;
  void release(HostMethod& method) override;
};

}  // namespace engine::jni
