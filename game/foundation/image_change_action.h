#pragma once
// A picture change as a step of an action sequence: when it starts it runs a separate action on
// its target sprite that shows `file` once the step's delay has passed. The step itself waits out
// the delay; stopping it does not cancel the change, stopping the sprite's actions does.

#include <string>

#include "platform/engine/action.h"

class ImageChangeAction : public engine::ActionInterval {
 public:
  /// A change to `file` after `delay` seconds; null for a negative delay.
  static ImageChangeAction* create(const std::string& file, float delay);
  /// A change to `file` within the next frame (delay 0).
  static ImageChangeAction* create(const std::string& file);
  bool init(const std::string& file, float delay);
  bool init(const std::string& file) { return init(file, 0.0f); }

  const std::string& getFileName() const { return file_; }
  ImageChangeAction* clone() const override;
  /// Starts the separate change on the target (a sprite; other nodes get nothing).
  void startWithTarget(engine::Node* target) override;

 private:
  std::string file_;
};
