#pragma once
// Calls to static methods of the host's classes (the Java side on Android), through a back end
// chosen at start: JNI, the desktop host's table of methods, or a recorder for tests. All on the
// frame thread (JNI wants the thread the host attached).

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The engine's own host-side classes, by simple name.
inline constexpr const char* kHostActivityClass = "ZenActivity";
inline constexpr const char* kHostGLViewClass = "ZenGLSurfaceView";

/// A static host method: its simple class name, method name and JNI-style signature, and the
/// back end's handle (null until a lookup finds the method, and again after release).
struct HostMethod {
  std::string className;
  std::string methodName;
  std::string signature;
  void* handle = nullptr;
};

/// One argument of a host call: Ljava/lang/String; I Z F in the signature.
using HostArg = std::variant<std::string, int, bool, float>;

/// What a host-call back end does; the engine checks signatures and arguments before calling.
class HostCallBackend {
 public:
  virtual ~HostCallBackend() = default;
  /// Looks the method up and sets its handle; false (handle left null) when the host lacks it.
  virtual bool find(HostMethod& method) = 0;
  /// Calls a found method with arguments that match its signature.
  virtual void callVoid(const HostMethod& method, const std::vector<HostArg>& args) = 0;
  /// Calls a found method that answers a float, with arguments that match its signature.
  virtual float callFloat(const HostMethod& method, const std::vector<HostArg>& args) = 0;
  /// Drops what the lookup holds and clears the handle.
  virtual void release(HostMethod& method) = 0;
};

/// Chooses the back end, which the engine owns from then on; null means a host without methods
/// (every lookup fails).
void setHostCallBackend(std::unique_ptr<HostCallBackend> backend);
/// The back end in use, owned by the engine until the next setHostCallBackend().
HostCallBackend& hostCallBackend();

/// "Class.method signature", as traced.
std::string describe(const HostMethod& method);

/// Looks up a static method of the host class `className`. False when the host lacks it; then
/// the calls below do nothing.
bool findStaticMethod(HostMethod& method, const char* className, const char* methodName,
                      const char* signature);

/// Calls a found method with `args`, traced as "host". Nothing happens when the method was not
/// found or released, or when the arguments or result do not match its signature (logged).
void callStaticVoidArgs(const HostMethod& method, const std::vector<HostArg>& args);
/// As callStaticVoidArgs for a method that answers a float; 0 when nothing was called.
float callStaticFloatArgs(const HostMethod& method, const std::vector<HostArg>& args);

template <class... Args>
/// callStaticVoidArgs() with the arguments written out.
void callStaticVoid(const HostMethod& method, const Args&... args) {
  callStaticVoidArgs(method, {HostArg(args)...});
}

template <class... Args>
/// callStaticFloatArgs() with the arguments written out.
float callStaticFloat(const HostMethod& method, const Args&... args) {
  return callStaticFloatArgs(method, {HostArg(args)...});
}

/// Releases the references the lookup holds; the method must be found again before the next call.
void releaseMethod(HostMethod& method);

}  // namespace engine
