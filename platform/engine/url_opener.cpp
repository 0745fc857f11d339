/*
 * Checks an address and passes it to one replaceable backend. openURL refuses what isWebAddress
 * turns down before the backend sees it, traces what passes, and reports the backend's own answer.
 * The backend sits in a function-local static, so it is made on first use and shared by the whole
 * process.
 */
#include "platform/engine/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"
#include "platform/engine/trace.h"
#include "platform/engine/url_opener_xdg.h"

namespace engine {
namespace {

std::unique_ptr<UrlOpenerBackend>& current() {
  static std::unique_ptr<UrlOpenerBackend> backend = std::make_unique<XdgUrlOpener>();
  return backend;
}

// Only the text is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == wanted;
         });
}

}  // namespace

void setUrlOpener(std::unique_ptr<UrlOpenerBackend> backend) {
  current() = backend ? std::move(backend) : std::make_unique<XdgUrlOpener>();
}

bool isWebAddress(const std::string& url) {
  size_t rest = 0;
  if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() == rest) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

bool openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    log("url: refusing to open \"%s\": not a web address", url.c_str());
    return false;
  }
  trace("url", url);
  if (!current()->open(url)) {
    log("url: could not open %s", url.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
