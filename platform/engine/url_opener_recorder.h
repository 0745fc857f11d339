#pragma once
// The URL opener for tests: keeps every address it is given and opens nothing.

#include <string>
#include <vector>

#include "platform/engine/url_opener.h"

namespace engine {

class UrlOpenerRecorder : public UrlOpenerBackend {
 public:
  bool open(const std::string& url) override {
    urls_.push_back(url);
    return result_;
  }
  const std::vector<std::string>& urls() const { return urls_; }
  /// What open() answers from now on (true at first).
  void setResult(bool result) { result_ = result; }

 private:
  std::vector<std::string> urls_;
  bool result_ = true;
};

}  // namespace engine
