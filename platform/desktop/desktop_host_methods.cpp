/*
 * Answers host calls from a table keyed by the text that engine::describe makes of class, method
 * and signature. The constructor fills the table through add. A caller first uses find, which
 * stores the entry's address in the method's handle, and then callVoid or callFloat, which both go
 * through run to log the call and execute its function.
 */
#include "platform/desktop/desktop_host_methods.h"

#include "platform/engine/log.h"

namespace desktop {
namespace {

std::string argumentText(const std::vector<engine::HostArg>& args) {
  std::string text;
  for (const engine::HostArg& arg : args) {
    // Even an empty string argument adds its two quotes, so the text is empty only before the
    // first argument.
    if (!text.empty()) text += ", ";
    // The type is decayed because value is a const reference, which would match none of the tests.
    // Bools need their own branch, as std::to_string would print them as 1 or 0. The arguments
    // "a", 3 and true give "a", 3, true.
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>) {
            text += "\"" + value + "\"";
          } else if constexpr (std::is_same_v<T, bool>) {
            text += value ? "true" : "false";
          } else {
            text += std::to_string(value);
          }
        },
        arg);
  }
  return text;
}

}  // namespace

DesktopHostMethods::DesktopHostMethods() {
  const char* plain = "()V";
  // The title screen, full-screen ads, the more-apps offer and the back key on the title screen.
  add("AppActivity", "mainScreenTrue", plain);
  add("AppActivity", "mainScreenFalse", plain);
  // The function captures this, so the flag it sets belongs to the object that built the table.
  add("AppActivity", "getInstance", plain, [this](const std::vector<engine::HostArg>&) {
    leaveRequested_ = true;
    return 0.0f;
  });
  add("AppActivity", "MoreAppBTNOnClickListenerF", plain);
  add("BrivoActivity", "showInterstitialAd", plain);
  add(engine::kHostActivityClass, "showInterstitialAd", plain);
  // The rescale request that comes before any scene runs.
  add("AndroidJNI", "taskbarRemoveCallback", plain);
  // Host features the game keeps calls for but does not use.
  add("AppActivity", "signin", plain);
  add("AppActivity", "signout", plain);
  add("AppActivity", "submitScore", "(Ljava/lang/String;I)V");
  add("AppActivity", "showLeaderboard", "(Ljava/lang/String;)V");
  add("AppActivity", "adshow", plain);
  add("AppActivity", "adhide", plain);
  add("AndroidJNI", "rateThisApp", plain);
  add("BrivoActivity", "isInternetAvailable", plain);
  add("MediaManager", "getTotalDuration", "(Ljava/lang/String;)F");
  add(engine::kHostGLViewClass, "multitouchon", plain);
  add(engine::kHostGLViewClass, "multitouchoff", plain);
}

void DesktopHostMethods::add(const std::string& className, const std::string& methodName,
                             const std::string& signature, Function function) {
  // The key is made before method is moved into the entry.
  engine::HostMethod method{className, methodName, signature};
  std::string name = engine::describe(method);
  // Replacing an entry assigns to the same map node, so handles given out earlier stay valid and
  // reach the new function.
  methods_[name] = Entry{name, std::move(method), std::move(function)};
}

std::vector<engine::HostMethod> DesktopHostMethods::methods() const {
  std::vector<engine::HostMethod> all;
  for (const auto& [name, entry] : methods_) all.push_back(entry.method);
  return all;
}

bool DesktopHostMethods::has(const std::string& className, const std::string& methodName,
                             const std::string& signature) const {
  return methods_.count(engine::describe(engine::HostMethod{className, methodName, signature})) > 0;
}

bool DesktopHostMethods::find(engine::HostMethod& method) {
  auto found = methods_.find(engine::describe(method));
  if (found == methods_.end()) return false;
  // The address points into methods_. Map nodes do not move when others are added, so the handle
  // lasts as long as this object.
  method.handle = &found->second;
  return true;
}

// The handle must come from a successful find on this object and must not have been released,
// since it is dereferenced without a check.
float DesktopHostMethods::run(const engine::HostMethod& method,
                              const std::vector<engine::HostArg>& args) {
  const Entry& entry = *static_cast<const Entry*>(method.handle);
  engine::log("desktop host: %s (%s)", entry.name.c_str(), argumentText(args).c_str());
  // Methods added without a function answer 0, so getTotalDuration reports 0 here.
  return entry.function ? entry.function(args) : 0.0f;
}

void DesktopHostMethods::callVoid(const engine::HostMethod& method,
                                  const std::vector<engine::HostArg>& args) {
  run(method, args);
}

float DesktopHostMethods::callFloat(const engine::HostMethod& method,
                                    const std::vector<engine::HostArg>& args) {
  return run(method, args);
}

}  // namespace desktop
