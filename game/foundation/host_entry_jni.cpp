/*
 * Connects the Java classes AndroidJNI and AnalyticsJNI to native code. Each AndroidJNI native
 * copies its Java arguments into C++ values on the calling thread and passes them to HostEntry or
 * ScaleMyView, so no Java reference is kept after the call returns. RegisterHostEntryNatives hands
 * the tables of names, signatures and functions to the JNI bridge and has to run before Java's
 * calls can reach these functions through them.
 */
#include "game/foundation/host_entry_jni.h"

#include <jni.h>

#include <string>
#include <vector>

#include "game/foundation/host_entry.h"
#include "game/foundation/scene_replacement.h"
#include "platform/jni/jni_bridge.h"

namespace {

// Writes one code point as one to four bytes, with the lead byte telling the length and each
// further byte carrying six bits. U+20AC takes the three-byte branch and gives e2 82 ac. The
// caller must not pass surrogates, which toText has already joined or replaced.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
  }
}

// A Java string as UTF-8 (an unpaired surrogate becomes U+FFFD); null reads as empty.
std::string toText(JNIEnv* env, jstring string) {
  std::string out;
  if (!string) return out;
  // Counts UTF-16 units, not characters. JNI's own UTF functions deliver modified UTF-8, which
  // writes characters above U+FFFF as two surrogates; encoding from the units gives standard
  // UTF-8.
  jsize length = env->GetStringLength(string);
  std::u16string wide(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(wide.data()));
  // Most JNI calls are not allowed while an exception is pending, so it is cleared before going
  // on, and the text reads as empty.
  if (engine::jni::clearException(env)) return {};
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t unit = wide[i];
    // A high surrogate counts only with a low one right after it; the length check covers a high
    // one at the very end. The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
    if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < wide.size() && wide[i + 1] >= 0xdc00 &&
        wide[i + 1] <= 0xdfff) {
      appendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (wide[i + 1] - 0xdc00));
      // Steps over the low half, which would otherwise be read again as an unpaired surrogate.
      ++i;
    } else if (unit >= 0xd800 && unit <= 0xdfff) {
      appendUtf8(out, 0xfffd);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

// A Java String[] as texts; a null array reads as empty, a null element as an empty text.
std::vector<std::string> toTexts(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  if (!array) return out;
  jsize length = env->GetArrayLength(array);
  out.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // A failed read ends the loop, and the caller gets the elements read up to then.
    if (engine::jni::clearException(env)) break;
    out.push_back(toText(env, element));
    // Local references otherwise last until the native returns, so a long array could fill the
    // local reference table.
    if (element) env->DeleteLocalRef(element);
  }
  return out;
}

// A Java int[]; a null array reads as empty.
std::vector<int> toInts(JNIEnv* env, jintArray array) {
  std::vector<int> out;
  if (!array) return out;
  std::vector<jint> values(static_cast<size_t>(env->GetArrayLength(array)));
  env->GetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
  // After a failed copy the result is empty rather than a row of zeros from the buffer.
  if (engine::jni::clearException(env)) return out;
  out.assign(values.begin(), values.end());
  return out;
}

// --- AndroidJNI --------------------------------------------------------------------------------
// The natives may be static or instance methods of the host class: the second argument is unused.

void getMorePath(JNIEnv* env, jobject, jstring path) {
  // The qualifier is needed: inside this function the bare name means the native itself. The same
  // holds for the natives below that share their name with a HostEntry function.
  HostEntry::getMorePath(toText(env, path));
}

void isMoreAppShowFromService(JNIEnv*, jobject, jboolean show) {
  // Only JNI_TRUE counts as true; any other value reads as false.
  HostEntry::isMoreAppShowFromService(show == JNI_TRUE);
}

void isshowFullAdAtLevelScreenFromService(JNIEnv*, jobject, jboolean show) {
  HostEntry::isshowFullAdAtLevelScreenFromService(show == JNI_TRUE);
}

void FullAdClosedCallback(JNIEnv*, jobject, jboolean closed) {
  HostEntry::FullAdClosedCallback(closed == JNI_TRUE);
}

void PauseView(JNIEnv*, jobject) {
  HostEntry::PauseView();
}

void ResumeView(JNIEnv*, jobject) {
  HostEntry::ResumeView();
}

void getMoreAppImgPath(JNIEnv* env, jobject, jobjectArray paths, jobjectArray urls) {
  HostEntry::getMoreAppImgPath(toTexts(env, paths), toTexts(env, urls));
}

void getMoreAppBtnImgPath(JNIEnv* env, jobject, jobjectArray paths, jobjectArray urls) {
  HostEntry::getMoreAppBtnImgPath(toTexts(env, paths), toTexts(env, urls));
}

void getMoreAppExtras(JNIEnv* env, jobject, jintArray extras) {
  HostEntry::getMoreAppExtras(toInts(env, extras));
}

// Passes the text on unparsed, so ScaleMyView has to deal with null from Java as an empty text.
void scaleMyView(JNIEnv* env, jobject, jstring percent) {
  ScaleMyView(toText(env, percent));
}

void InternetTrueCallback(JNIEnv*, jobject) {
  HostEntry::InternetTrueCallback();
}

void InternetFalseCallback(JNIEnv*, jobject) {
  HostEntry::InternetFalseCallback();
}

void SignInSuccessfully(JNIEnv*, jobject) {
  HostEntry::SignInSuccessfully();
}

void SignOutSuccessfully(JNIEnv*, jobject) {
  HostEntry::SignOutSuccessfully();
}

// --- AnalyticsJNI: no analytics service stands behind these -----------------------------------

void setTrackUncaughtExceptionsJni(JNIEnv*, jobject, jboolean) {}
// These do nothing but are still registered below, so a Java call to one finds an implementation
// instead of failing with an UnsatisfiedLinkError.
void setDispatchIntervalJni(JNIEnv*, jobject, jint) {}
void setTrackerWithTrackingIdJni(JNIEnv*, jobject, jstring) {}
void sendScreenJni(JNIEnv*, jobject, jstring) {}
void sendEventJni(JNIEnv*, jobject, jstring, jstring, jstring, jlong) {}
void setCustomDimensionJni(JNIEnv*, jobject, jint, jstring) {}

template <class Function>
JNINativeMethod native(const char* name, const char* signature, Function* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

void RegisterHostEntryNatives() {
  // Later calls return at once, so each table is added a single time.
  static bool added = false;
  if (added) return;
  added = true;
  // Two String arrays in, nothing out; shared by the two natives that take paths and URLs.
  const char* strings = "([Ljava/lang/String;[Ljava/lang/String;)V";
  engine::jni::addNativeMethods(
      "AndroidJNI",
      {native("getMorePath", "(Ljava/lang/String;)V", getMorePath),
       native("isMoreAppShowFromService", "(Z)V", isMoreAppShowFromService),
       native("isshowFullAdAtLevelScreenFromService", "(Z)V", isshowFullAdAtLevelScreenFromService),
       native("FullAdClosedCallback", "(Z)V", FullAdClosedCallback),
       native("PauseView", "()V", PauseView), native("ResumeView", "()V", ResumeView),
       native("getMoreAppImgPath", strings, getMoreAppImgPath),
       native("getMoreAppBtnImgPath", strings, getMoreAppBtnImgPath),
       native("getMoreAppExtras", "([I)V", getMoreAppExtras),
       native("ScaleMyView", "(Ljava/lang/String;)V", scaleMyView),
       native("InternetTrueCallback", "()V", InternetTrueCallback),
       native("InternetFalseCallback", "()V", InternetFalseCallback),
       native("SignInSuccessfully", "()V", SignInSuccessfully),
       native("SignOutSuccessfully", "()V", SignOutSuccessfully)});
  // The names here must equal those of the Java methods, including the Jni ending.
  engine::jni::addNativeMethods(
      "AnalyticsJNI",
      {native("setTrackUncaughtExceptionsJni", "(Z)V", setTrackUncaughtExceptionsJni),
       native("setDispatchIntervalJni", "(I)V", setDispatchIntervalJni),
       native("setTrackerWithTrackingIdJni", "(Ljava/lang/String;)V", setTrackerWithTrackingIdJni),
       native("sendScreenJni", "(Ljava/lang/String;)V", sendScreenJni),
       native("sendEventJni", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
              sendEventJni),
       native("setCustomDimensionJni", "(ILjava/lang/String;)V", setCustomDimensionJni)});
}
