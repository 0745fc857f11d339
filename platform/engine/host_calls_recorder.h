#pragma once
// The host-call back end for tests: a configurable set of methods that exist, and every call
// made to them in order. All on the frame thread.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/host_calls.h"

namespace engine {

class HostCallRecorder : public HostCallBackend {
 public:
  /// One call as the engine made it.
  struct Call {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<HostArg> args;
  };

  /// Makes the host have the method; a float method answers `result`.
  void addMethod(const std::string& className, const std::string& methodName,
                 const std::string& signature, float result = 0.0f);

  /// Every call made since the start or the last clearCalls(), oldest first.
  const std::vector<Call>& calls() const { return calls_; }
  /// Forgets the recorded calls (the methods stay).
  void clearCalls() { calls_.clear(); }
  /// Every lookup, found or not, as "Class.method signature".
  const std::vector<std::string>& lookups() const { return lookups_; }
  /// Lookups that found a method and were not released yet.
  int heldMethods() const { return held_; }

  /// The back end calls: a lookup finds a method added above, and a call is recorded.
  bool find(HostMethod& method) override;
  void callVoid(const HostMethod& method, const std::vector<HostArg>& args) override;
  float callFloat(const HostMethod& method, const std::vector<HostArg>& args) override;
  void release(HostMethod& method) override;

 private:
  std::map<std::string, float> methods_;  // by "Class.method signature"
  std::vector<Call> calls_;
  std::vector<std::string> lookups_;
  int held_ = 0;
};

}  // namespace engine
