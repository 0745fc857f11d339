#pragma once
// The URL opener for tests: keeps every address it is given and opens nothing. All on the frame
// thread.

#include <string>
#include <vector>

#include "platform/engine/url_opener.h"

namespace engine {

class UrlOpenerRecorder : public UrlOpenerBackend {
 public:
  /// Keeps `url` and answers as setResult() said.
  bool open(const std::string& url) override {
    urls_.push_back(url);
    return result_;
  }
  /// Every address given to open(), oldest first.
  const std::vector<std::string>& urls() const { return urls_; }
  /// What open() answers from now on (true at first).
  void setResult(bool result) { result_ = result; }

 private:
  std::vector<std::string> urls_;
  bool result_ = true;
};

}  // namespace engine
