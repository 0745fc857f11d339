#pragma once
// The desktop host's side of the host calls: a table of the static methods the game calls on its
// Android host, each of which logs its call.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/host_calls.h"

namespace desktop {

class DesktopHostMethods : public engine::HostCallBackend {
 public:
  /// What a method does with its arguments; float methods answer with the result.
  using Function = std::function<float(const std::vector<engine::HostArg>&)>;

  /// The table holds every method the game calls on the host, doing nothing but logging.
  DesktopHostMethods();

  /// Adds or replaces a method; the call is logged before `function` runs.
  void add(const std::string& className, const std::string& methodName,
           const std::string& signature, Function function = {});
  bool has(const std::string& className, const std::string& methodName,
           const std::string& signature) const;

  bool find(engine::HostMethod& method) override;
  void callVoid(const engine::HostMethod& method,
                const std::vector<engine::HostArg>& args) override;
  float callFloat(const engine::HostMethod& method,
                  const std::vector<engine::HostArg>& args) override;
  void release(engine::HostMethod& method) override { method.handle = nullptr; }

 private:
  struct Entry {
    std::string name;
    Function function;
  };
  float run(const engine::HostMethod& method, const std::vector<engine::HostArg>& args);

  std::map<std::string, Entry> methods_;  // by "Class.method signature"
};

}  // namespace desktop
