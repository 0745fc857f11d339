#pragma once
// A sound as a step of an action sequence: it starts the effect when it starts and stops it when
// it ends, so the sound lasts at most the step (a looping one exactly the step). Removing the
// action early (stopping its node's actions) leaves the sound playing.

#include <string>

#include "platform/engine/action.h"

class SoundAction : public engine::ActionInterval {
 public:
  /// A step of `seconds` playing `file`, looping when `loop` is non-zero; null for a negative
  /// duration.
  static SoundAction* create(const std::string& file, float seconds, int loop);
  bool init(const std::string& file, float seconds, int loop);

  const std::string& getFileName() const { return file_; }
  /// The id of the effect started last (0 before the start or when the file did not play).
  unsigned getID() const { return id_; }
  /// The loop flag as given.
  int getIDD() const { return loop_; }

  SoundAction* clone() const override;
  /// A new step with the same file, duration and loop flag.
  SoundAction* reverse() const;
  /// Plays the file at pitch 1.0, pan 0.0, gain 1.0 and keeps the effect id.
  void startWithTarget(engine::Node* target) override;
  /// Stops the effect it started.
  void stop() override;

 private:
  std::string file_;
  unsigned id_ = 0;
  int loop_ = 0;
};
