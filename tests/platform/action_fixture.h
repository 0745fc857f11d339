#pragma once
// Shared by the action tests: a running scene on the harness to put nodes in, and a probe action
// that logs what the engine calls on it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

namespace action_test {

using Log = std::vector<std::string>;

/// A timed action as game code writes one: it logs its start, each update and its stop.
class Probe : public engine::ActionInterval {
 public:
  static Probe* create(float seconds, std::string name, Log* log) {
    return engine::createAutoreleased<Probe>(seconds, std::move(name), log);
  }
  bool init(float seconds, std::string name, Log* log) {
    name_ = std::move(name);
    log_ = log;
    return initWithDuration(seconds);
  }
  Probe* clone() const override { return create(getDuration(), name_, log_); }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    log_->push_back(name_ + " start");
  }
  void update(float progress) override {
    char line[64];
    std::snprintf(line, sizeof line, "%s %.3g", name_.c_str(), progress);
    log_->push_back(line);
  }
  void stop() override {
    log_->push_back(name_ + " stop");
    ActionInterval::stop();
  }

 private:
  std::string name_;
  Log* log_ = nullptr;
};

/// A node that reports its own destruction.
class Watched : public engine::Node {
 public:
  static Watched* create(bool* destroyed) {
    Watched* node = engine::createAutoreleased<Watched>();
    node->destroyed_ = destroyed;
    return node;
  }
  ~Watched() override { *destroyed_ = true; }

 private:
  bool* destroyed_ = nullptr;
};

/// A running scene on a fresh harness.
class ActionTest : public ::testing::Test {
 protected:
  ActionTest() {
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_);
    h_.step();
  }
  /// A new node in the running scene.
  engine::Node* addNode() {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    return node;
  }
  /// Steps frames until `done` holds; the number of frames taken, or -1 after `limit`.
  template <class Done>
  int framesUntil(Done done, int limit = 100000) {
    for (int frame = 1; frame <= limit; ++frame) {
      h_.step();
      if (done()) return frame;
    }
    return -1;
  }

  harness::Harness h_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace action_test
