#pragma once
// Actions run side by side on one target; the group lasts as long as its longest member.

#include <initializer_list>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

class Spawn : public ActionInterval {
 public:
  /// Runs the given actions (retained) side by side, for as long as the longest; null entries are
  /// skipped. Members update in the given order.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
  }
  /// The same, from a list.
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
  }
  /// The same, from the actions as arguments.
  template <ActionPointer First, ActionPointer... Rest>
  static Spawn* create(First first, Rest... rest) {
    return create({static_cast<FiniteTimeAction*>(first), static_cast<FiniteTimeAction*>(rest)...});
  }
  bool init(const std::vector<FiniteTimeAction*>& actions);

  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  /// Brings every member to `seconds` after the start; a member that reaches its end is stopped.
  void advanceTo(double seconds) override;
  void update(float progress) override;
  bool isDone() const override { return running_ == 0; }
  void halt() override;

 private:
  struct Member {
    RefPtr<FiniteTimeAction> action;
    bool started = false;
    bool finished = false;
  };
  std::vector<Member> members_;
  size_t running_ = 0;
};

}  // namespace engine
