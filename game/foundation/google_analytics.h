#pragma once
// The analytics interface every screen tells its name. No analytics service stands behind it:
// the operations do nothing but make the screen names observable (trace kind "analytics").

#include <cstdint>
#include <functional>
#include <string>

class GoogleAnalytics {
 public:
  /// Takes the tracker identifier handed over at launch; it is kept for trackingId().
  static void setTrackerWithTrackingId(const std::string& trackingId);
  /// Reports that a screen was built: traced as "analytics" with the name and passed to the hook.
  static void sendScreen(const std::string& screenName);
  static void sendEvent(const std::string& category, const std::string& action,
                        const std::string& label, std::int64_t value);
  static void setDispatchInterval(int seconds);
  static void setTrackUncaughtExceptions(bool enabled);
  static void setCustomDimension(int index, const std::string& value);

  /// The last tracker identifier handed over, or empty.
  static const std::string& trackingId();
  /// Receives every screen name sent from now on (tests); an empty function removes it.
  using ScreenHook = std::function<void(const std::string&)>;
  static void setScreenHook(ScreenHook hook);
};
