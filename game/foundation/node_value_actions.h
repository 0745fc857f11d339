#pragma once
// Instant steps of an action sequence that set one value of their target: its tag, its local
// z-order or its global z-order.

#include "platform/engine/action.h"

/// Sets the target's tag to the value.
class TagChangeAction : public engine::ActionInstant {
 public:
  static TagChangeAction* create(unsigned value);
  bool init(unsigned value);
  unsigned getFileName() const { return value_; }
  TagChangeAction* clone() const override;
  void update(float progress) override;

 private:
  unsigned value_ = 0;
};

/// Sets the target's local z-order to the value.
class LocalZOrderAction : public engine::ActionInstant {
 public:
  static LocalZOrderAction* create(unsigned value);
  bool init(unsigned value);
  unsigned getFileName() const { return value_; }
  LocalZOrderAction* clone() const override;
  void update(float progress) override;

 private:
  unsigned value_ = 0;
};

/// Sets the target's global z-order to the value, as a float.
class GlobalZOrderAction : public engine::ActionInstant {
 public:
  static GlobalZOrderAction* create(unsigned value);
  bool init(unsigned value);
  unsigned getFileName() const { return value_; }
  GlobalZOrderAction* clone() const override;
  void update(float progress) override;

 private:
  unsigned value_ = 0;
};
