#pragma once
// Opens addresses with the desktop's xdg-open, started directly (no shell) with the address as
// its one argument. open() is called on the frame thread.

#include "platform/engine/url_opener.h"

namespace engine {

class XdgUrlOpener : public UrlOpenerBackend {
 public:
  /// With `waitForExit`, open() waits for xdg-open and reports its exit status; else it returns
  /// once xdg-open has started, and the child is reaped in the background.
  explicit XdgUrlOpener(bool waitForExit = false) : waitForExit_(waitForExit) {}
  /// False (logged) when xdg-open cannot be started, or, when waiting, when it exits with a
  /// failure.
  bool open(const std::string& url) override;

 private:
  bool waitForExit_;
};

}  // namespace engine
