#pragma once
// Host calls into the Java host through JNI, on the calling thread (attached to the VM).

#include "platform/engine/host_calls.h"

namespace engine::jni {

class JniHostCalls : public HostCallBackend {
 public:
  bool find(HostMethod& method) override;
  void callVoid(const HostMethod& method, const std::vector<HostArg>& args) override;
  float callFloat(const HostMethod& method, const std::vector<HostArg>& args) override;
  void release(HostMethod& method) override;
};

}  // namespace engine::jni
