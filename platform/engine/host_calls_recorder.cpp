/*
 * Plays a host for tests: lookups succeed for the methods added beforehand, and lookups and calls
 * are noted in order. describe() gives the key under which addMethod() stores a result and find()
 * looks for it.
 */
#include "platform/engine/host_calls_recorder.h"

namespace engine {

void HostCallRecorder::addMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature, float result) {
  methods_[describe(HostMethod{className, methodName, signature})] = result;
}

bool HostCallRecorder::find(HostMethod& method) {
  std::string name = describe(method);
  lookups_.push_back(name);
  auto found = methods_.find(name);
  if (found == methods_.end()) return false;
  // Points into the map, whose elements stay put as others are added, so callFloat() can read the
  // result through the handle.
  method.handle = &found->second;
  ++held_;
  return true;
}

void HostCallRecorder::callVoid(const HostMethod& method, const std::vector<HostArg>& args) {
  calls_.push_back({method.className, method.methodName, method.signature, args});
}

float HostCallRecorder::callFloat(const HostMethod& method, const std::vector<HostArg>& args) {
  calls_.push_back({method.className, method.methodName, method.signature, args});
  return *static_cast<const float*>(method.handle);
}

void HostCallRecorder::release(HostMethod& method) {
  method.handle = nullptr;
  --held_;
}

}  // namespace engine
