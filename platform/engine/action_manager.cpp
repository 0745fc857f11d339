/*
 * Keeps one element per node with its actions in start order, and steps them once per update.
 * byTarget_ owns the elements and order_ points at them in the order they are visited. While
 * updating_ is set, removal only blanks slots and parks references and elements in removed_ and
 * retired_, so indices and pointers held by the loop stay valid. compact() then closes the gaps
 * and lets go of what was parked; outside an update each removal runs it at once.
 */
#include "platform/engine/action_manager.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace engine {

ActionManager::~ActionManager() {
  removeAll();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target || action->managed_) return;
  Element* element = find(target);
  if (!element) {
    auto created = std::make_unique<Element>();
    created->target = target;
    // The argument counts only for a new element; a node that already has one keeps its present
    // state.
    created->paused = paused;
    element = created.get();
    byTarget_.emplace(target, std::move(created));
    order_.push_back(element);
  }
  action->retain();
  action->managed_ = true;
  action->waiting_ = updating_;
  // This second reference keeps the action alive until update() clears its flag, even if it is
  // removed before then.
  if (updating_) waiting_.emplace_back(action);
  element->actions.push_back(action);
  // Comes last, so that code run by the start already finds the action registered and can remove
  // it.
  action->startWithTarget(target);
}

void ActionManager::drop(Element& element, size_t index, bool finished) {
  Action* action = element.actions[index];
  action->managed_ = false;
  // A finished action is not halted, since update() calls stop() on it instead.
  if (!finished) action->halt();
  removed_.emplace_back(action);
  action->release();  // the reference now lives in removed_
  element.holes = true;
  dirty_ = true;
  if (updating_) {
    // Erasing here would shift later actions under the loop in update() and make it skip one.
    element.actions[index] = nullptr;
  } else {
    element.actions.erase(element.actions.begin() + static_cast<long>(index));
  }
}

void ActionManager::retire(std::unordered_map<const Node*, std::unique_ptr<Element>>::iterator it) {
  // The null target tells update() and compact() that the element is dead. Moving it to retired_
  // keeps it in memory while order_ still points at it, and a node added again meanwhile gets a
  // new element.
  it->second->target = nullptr;
  dirty_ = true;
  retired_.push_back(std::move(it->second));
  byTarget_.erase(it);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  Element* element = it->second.get();
  // Runs backwards because drop() erases the slot outside an update, which would shift the indices
  // still to come.
  for (size_t i = element->actions.size(); i-- > 0;) {
    if (element->actions[i]) drop(*element, i, false);
  }
  retire(it);
  if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->managed_) return;
  for (Element* element : order_) {
    auto& list = element->actions;
    auto it = std::find(list.begin(), list.end(), action);
    if (it == list.end()) continue;
    drop(*element, static_cast<size_t>(it - list.begin()), false);
    break;
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* action = element->actions[i];
    if (action && action->getTag() == tag) {
      drop(*element, i, false);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = element->actions.size(); i-- > 0;) {
    Action* action = element->actions[i];
    if (action && action->getTag() == tag) drop(*element, i, false);
  }
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (Action* action : element->actions) {
    if (action && action->getTag() == tag) return action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                           [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  // The flag lives in the element, so pausing a node without one records nothing, and the flag is
  // lost when the element is retired.
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Targets and actions added meanwhile sit past these bounds or are marked waiting.
  const size_t count = order_.size();
  for (size_t e = 0; e < count; ++e) {
    Element* element = order_[e];
    Node* target = element->target;
    if (!target || element->paused) continue;
    // Held so that a callback removing the target from its parent cannot free it mid-step.
    target->retain();
    // Goes by index and reads the size each time, because a callback may append to the list and
    // reallocate it.
    for (size_t i = 0; i < element->actions.size(); ++i) {
      Action* action = element->actions[i];
      if (!action || action->waiting_) continue;
      action->step(dt);
      // The step may have removed (even re-added) the action, retired the element or paused the
      // target.
      if (action->isDone() && action->managed_ && element->actions[i] == action) {
        RefPtr<Action> keep(action);
        drop(*element, i, true);
        // Called after drop(), when the action is no longer managed, so a callback may add the
        // same action again.
        action->stop();
      }
      // A retired or paused target gets no further steps in this update, not even for actions
      // later in its list.
      if (!element->target || element->paused) break;
    }
    target->release();
  }
  for (auto& action : waiting_) action->waiting_ = false;
  waiting_.clear();
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  if (dirty_) {
    for (Element* element : order_) {
      if (!element->holes) continue;
      auto& list = element->actions;
      list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
      element->holes = false;
      // An element retired earlier has a null target and is skipped, so it is not retired twice.
      if (element->target && list.empty()) retire(byTarget_.find(element->target));
    }
    // The pointers must leave order_ before the retired elements are destroyed at the end of this
    // function.
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [](Element* e) { return !e->target; }),
        order_.end());
    dirty_ = false;
  }
  // Releasing may run destructors that call back into the manager; detach the lists first.
  auto retired = std::move(retired_);
  auto removed = std::move(removed_);
  retired_.clear();
  removed_.clear();
}

void ActionManager::removeAll() {
  // Takes begin() afresh on each pass because retire() erases the entry the iterator points to.
  while (!byTarget_.empty()) {
    auto it = byTarget_.begin();
    Element* element = it->second.get();
    for (size_t i = element->actions.size(); i-- > 0;) {
      if (element->actions[i]) drop(*element, i, false);
    }
    retire(it);
  }
  if (!updating_) compact();
}

}  // namespace engine
