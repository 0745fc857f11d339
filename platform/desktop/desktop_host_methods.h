#pragma once
// The desktop host's side of the host calls: a table of the static methods the game calls on its
// Android host, each of which logs its call. The back key's call on the title screen, which
// leaves the app on a phone, asks the desktop host to close the game. All on the frame thread.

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

  /// The table holds every method the game calls on the host, doing nothing but logging, except
  /// AppActivity.getInstance, which also marks that the game wants to leave.
  DesktopHostMethods();

  /// Whether the game has asked to leave (the host then closes it).
  bool leaveRequested() const { return leaveRequested_; }

  /// Adds or replaces a method; the call is logged before `function` runs.
  void add(const std::string& className, const std::string& methodName,
           const std::string& signature, Function function = {});
  /// Whether the table holds the method.
  bool has(const std::string& className, const std::string& methodName,
           const std::string& signature) const;
  /// Every method the table holds (without handles), so another host can offer the same ones.
  std::vector<engine::HostMethod> methods() const;

  /// The back end calls: a lookup finds a method of the table, and a call logs itself and runs its
  /// function.
  bool find(engine::HostMethod& method) override;
  void callVoid(const engine::HostMethod& method,
                const std::vector<engine::HostArg>& args) override;
  float callFloat(const engine::HostMethod& method,
                  const std::vector<engine::HostArg>& args) override;
  void release(engine::HostMethod& method) override { method.handle = nullptr; }

 private:
  struct Entry {
    std::string name;
    engine::HostMethod method;
    Function function;
  };
  float run(const engine::HostMethod& method, const std::vector<engine::HostArg>& args);

  std::map<std::string, Entry> methods_;  // by "Class.method signature"
  bool leaveRequested_ = false;
};

}  // namespace desktop
