/*
 * Keeps a tracking id and an optional screen hook for the whole process. A screen name goes to the
 * trace first, then to the hook if one is set; events and the remaining settings are accepted and
 * dropped.
 */
#include "game/foundation/google_analytics.h"

#include "platform/engine/trace.h"

namespace {
// Built on first use, so it is ready even for a caller running during static initialisation.
std::string& storedTrackingId() {
  static std::string id;
  return id;
}

GoogleAnalytics::ScreenHook& screenHook() {
  static GoogleAnalytics::ScreenHook hook;
  return hook;
}
}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
  storedTrackingId() = trackingId;
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
  engine::trace("analytics", screenName);
  if (screenHook()) screenHook()(screenName);
}

void GoogleAnalytics::sendEvent(const std::string&, const std::string&, const std::string&,
                                std::int64_t) {}

void GoogleAnalytics::setDispatchInterval(int) {}

void GoogleAnalytics::setTrackUncaughtExceptions(bool) {}

void GoogleAnalytics::setCustomDimension(int, const std::string&) {}

const std::string& GoogleAnalytics::trackingId() {
  return storedTrackingId();
}

void GoogleAnalytics::setScreenHook(ScreenHook hook) {
  // An empty hook replaces the old one and turns forwarding off.
  screenHook() = std::move(hook);
}
