#pragma once
// Actions that move a progress display's percentage over time.

#include "platform/engine/action.h"

namespace engine {

/// Moves the target's percentage from where it is at the start to `percentage`, ending exactly on
/// it.
class ProgressTo : public ActionInterval {
 public:
  /// Moves the target progress timer to `percentage` (0..100) over `duration` seconds.
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  ProgressTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float from_ = 0;
  float to_ = 0;
};

/// Moves the target's percentage from `from` to `to`, ending exactly on `to`.
class ProgressFromTo : public ActionInterval {
 public:
  /// Moves the target progress timer from `from` to `to` (0..100) over `duration` seconds.
  static ProgressFromTo* create(float duration, float from, float to);
  bool init(float duration, float from, float to);
  ProgressFromTo* clone() const override;
  void update(float progress) override;

 private:
  float from_ = 0;
  float to_ = 0;
};

}  // namespace engine
