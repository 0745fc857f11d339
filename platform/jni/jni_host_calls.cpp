/*
 * Looks up static Java methods and calls them with arguments converted from HostArg values. find()
 * stores a heap-allocated Handle in the HostMethod, the two call methods read it and release()
 * frees it, so a call is valid only between a successful find() and release(). A Java exception
 * thrown by a call is logged and cleared before control returns to the C++ caller, and callFloat
 * then answers 0.
 */
#include "platform/jni/jni_host_calls.h"

#include "platform/engine/log.h"
#include "platform/jni/jni_bridge.h"

namespace engine::jni {
namespace {

// The method ID stays valid only while its class is loaded, which the global reference ensures.
struct Handle {
  jclass hostClass;  // global reference
  jmethodID method;
};

// Java strings are UTF-16; our text is UTF-8 (a bad byte becomes U+FFFD).
std::u16string toUtf16(const std::string& text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of bytes to follow; 4 marks a byte that cannot
    // start a sequence.
    size_t extra = lead < 0x80             ? 0
                   : (lead & 0xe0) == 0xc0 ? 1
                   : (lead & 0xf0) == 0xe0 ? 2
                   : (lead & 0xf8) == 0xf0 ? 3
                                           : 4;
    bool good = extra < 4 && i + extra < text.size();
    // The mask drops the length bits. For the bytes C3 A9, 0xc3 & 0x3f is 3 and the next byte adds
    // 0x29, giving (3 << 6) | 0x29 = 0xe9.
    char32_t code = good ? lead & (0x7f >> extra) : 0;
    for (size_t k = 1; good && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      good = (next & 0xc0) == 0x80;
      code = (code << 6) | (next & 0x3f);
    }
    // The smallest code for each length: a lower one is an overlong form, refused like surrogates
    // and codes past U+10FFFF.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    good = good && code >= kSmallest[extra] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    if (!good) {
      out.push_back(u'\xfffd');
      // Skips one byte only, so valid text right after a bad byte is still read.
      ++i;
      continue;
    }
    i += extra + 1;
    if (code >= 0x10000) {
      // A code beyond 16 bits becomes a surrogate pair: U+1F600 leaves 0xf600, which splits into
      // 0xd83d and 0xde00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

// The arguments as JNI values; strings become local references, deleted with the list.
class Arguments {
 public:
  Arguments(JNIEnv* env, const std::vector<HostArg>& args) : env_(env) {
    for (const HostArg& arg : args) {
      jvalue value{};
      if (const auto* text = std::get_if<std::string>(&arg)) {
        std::u16string wide = toUtf16(*text);
        jstring string = env->NewString(reinterpret_cast<const jchar*>(wide.data()),
                                        static_cast<jsize>(wide.size()));
        // The Java call is then skipped, and the caller's clearException clears what NewString
        // threw.
        if (!string) ok_ = false;
        strings_.push_back(string);
        value.l = string;
      } else if (const int* number = std::get_if<int>(&arg)) {
        value.i = *number;
      } else if (const bool* flag = std::get_if<bool>(&arg)) {
        value.z = *flag ? JNI_TRUE : JNI_FALSE;
      } else {
        value.f = std::get<float>(arg);
      }
      values_.push_back(value);
    }
  }
  ~Arguments() {
    // A natively attached thread does not return to Java between calls, so undeleted local
    // references would pile up.
    for (jstring string : strings_) {
      if (string) env_->DeleteLocalRef(string);
    }
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  bool ok() const { return ok_; }
  const jvalue* values() const { return values_.data(); }

 private:
  JNIEnv* env_;
  std::vector<jvalue> values_;
  std::vector<jstring> strings_;
  bool ok_ = true;
};

}  // namespace

bool JniHostCalls::find(HostMethod& method) {
  JNIEnv* e = env();
  if (!e) return false;
  jclass hostClass = findClass(e, method.className);
  if (!hostClass) return false;
  jmethodID id =
      e->GetStaticMethodID(hostClass, method.methodName.c_str(), method.signature.c_str());
  if (clearException(e) || !id) {
    e->DeleteLocalRef(hostClass);
    return false;
  }
  method.handle = new Handle{static_cast<jclass>(e->NewGlobalRef(hostClass)), id};
  e->DeleteLocalRef(hostClass);
  return true;
}

void JniHostCalls::callVoid(const HostMethod& method, const std::vector<HostArg>& args) {
  JNIEnv* e = env();
  if (!e) return;
  const auto& handle = *static_cast<const Handle*>(method.handle);
  Arguments values(e, args);
  if (values.ok()) e->CallStaticVoidMethodA(handle.hostClass, handle.method, values.values());
  if (clearException(e)) log("jni: %s threw", describe(method).c_str());
}

float JniHostCalls::callFloat(const HostMethod& method, const std::vector<HostArg>& args) {
  JNIEnv* e = env();
  if (!e) return 0.0f;
  const auto& handle = *static_cast<const Handle*>(method.handle);
  Arguments values(e, args);
  float result = 0.0f;
  if (values.ok())
    result = e->CallStaticFloatMethodA(handle.hostClass, handle.method, values.values());
  if (clearException(e)) {
    log("jni: %s threw", describe(method).c_str());
    return 0.0f;
  }
  return result;
}

void JniHostCalls::release(HostMethod& method) {
  auto* handle = static_cast<Handle*>(method.handle);
  method.handle = nullptr;
  if (JNIEnv* e = env()) e->DeleteGlobalRef(handle->hostClass);
  delete handle;
}

}  // namespace engine::jni
