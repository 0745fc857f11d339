/*
 * Checks calls to static host methods against their JNI-style signatures before passing them to
 * the chosen back end. findStaticMethod() fills the HostMethod and its handle; the call functions
 * go through ready(), which refuses a null handle or arguments that do not fit; releaseMethod()
 * ends the handle's use. The back end is one object shared by the process, so a handle belongs to
 * the back end that was current at lookup.
 */
#include "platform/engine/host_calls.h"

#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

class NoHost : public HostCallBackend {
 public:
  bool find(HostMethod&) override { return false; }
  void callVoid(const HostMethod&, const std::vector<HostArg>&) override {}
  float callFloat(const HostMethod&, const std::vector<HostArg>&) override { return 0.0f; }
  void release(HostMethod& method) override { method.handle = nullptr; }
};

// Does not hold null: it starts as NoHost, and setHostCallBackend() puts NoHost in place of null,
// so callers dereference it unchecked.
std::unique_ptr<HostCallBackend>& current() {
  static std::unique_ptr<HostCallBackend> backend = std::make_unique<NoHost>();
  return backend;
}

// The argument kinds of a signature such as "(Ljava/lang/String;I)V" as HostArg indices, and its
// result; nothing when it has an argument we cannot pass.
struct Shape {
  std::vector<size_t> args;
  char result = 0;
};

// Each number pushed is the place of that type in the HostArg variant, so the order of its
// alternatives must match: string 0, int 1, bool 2, float 3.
std::optional<Shape> shapeOf(const std::string& signature) {
  Shape shape;
  if (signature.empty() || signature[0] != '(') return std::nullopt;
  size_t i = 1;
  while (i < signature.size() && signature[i] != ')') {
    static const std::string kString = "Ljava/lang/String;";
    if (signature.compare(i, kString.size(), kString) == 0) {
      shape.args.push_back(0);
      i += kString.size();
      continue;
    }
    switch (signature[i]) {
      case 'I':
        shape.args.push_back(1);
        break;
      case 'Z':
        shape.args.push_back(2);
        break;
      case 'F':
        shape.args.push_back(3);
        break;
      default:
        return std::nullopt;
    }
    ++i;
  }
  // Exactly one character must follow the closing bracket, which also rejects a signature without
  // one. For "(IF)V" the loop stops at i = 3, and 3 + 2 equals the length 5, so the result is at
  // index 4.
  if (i + 2 != signature.size()) return std::nullopt;
  shape.result = signature[i + 1];
  return shape;
}

bool ready(const HostMethod& method, const std::vector<HostArg>& args, char result) {
  if (!method.handle) return false;
  std::optional<Shape> shape = shapeOf(method.signature);
  bool matches = shape && shape->result == result && shape->args.size() == args.size();
  // Compares types by variant index with no conversion: an int passed for F is refused.
  for (size_t i = 0; matches && i < args.size(); ++i) matches = args[i].index() == shape->args[i];
  if (!matches) {
    log("host: not calling %s with %zu argument(s) for a %s result", describe(method).c_str(),
        args.size(), result == 'V' ? "void" : "float");
    return false;
  }
  trace("host", describe(method));
  return true;
}

}  // namespace

void setHostCallBackend(std::unique_ptr<HostCallBackend> backend) {
  current() = backend ? std::move(backend) : std::make_unique<NoHost>();
}

HostCallBackend& hostCallBackend() {
  return *current();
}

std::string describe(const HostMethod& method) {
  return method.className + "." + method.methodName + " " + method.signature;
}

bool findStaticMethod(HostMethod& method, const char* className, const char* methodName,
                      const char* signature) {
  method = HostMethod{className ? className : "", methodName ? methodName : "",
                      signature ? signature : "", nullptr};
  if (method.className.empty() || method.methodName.empty() || !shapeOf(method.signature) ||
      !current()->find(method)) {
    method.handle = nullptr;
    log("host: no method %s", describe(method).c_str());
    return false;
  }
  return true;
}

void callStaticVoidArgs(const HostMethod& method, const std::vector<HostArg>& args) {
  if (ready(method, args, 'V')) current()->callVoid(method, args);
}

float callStaticFloatArgs(const HostMethod& method, const std::vector<HostArg>& args) {
  return ready(method, args, 'F') ? current()->callFloat(method, args) : 0.0f;
}

void releaseMethod(HostMethod& method) {
  if (method.handle) current()->release(method);
  method.handle = nullptr;
}

}  // namespace engine
