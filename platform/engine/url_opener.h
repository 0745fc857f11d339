#pragma once
// Opening web pages (the privacy page, the store page) in the user's browser. All on the frame
// thread.

#include <memory>
#include <string>

namespace engine {

/// Hands an address that passed the checks to the system.
class UrlOpenerBackend {
 public:
  virtual ~UrlOpenerBackend() = default;
  /// Opens `url`; false when it could not be handed over.
  virtual bool open(const std::string& url) = 0;
};

/// Chooses where addresses go, the engine owning `backend` from then on; null restores the
/// default (xdg-open on the desktop).
void setUrlOpener(std::unique_ptr<UrlOpenerBackend> backend);

/// Whether `url` is an http or https address (scheme in any case) with no control characters; a
/// pure function.
bool isWebAddress(const std::string& url);

/// Opens a web address and traces it as "url"; anything else is logged and refused. True when the
/// address was handed over.
bool openURL(const std::string& url);

}  // namespace engine
