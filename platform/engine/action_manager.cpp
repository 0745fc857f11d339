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
    created->paused = paused;
    element = created.get();
    byTarget_.emplace(target, std::move(created));
    order_.push_back(element);
  }
  action->managed_ = true;
  element->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index) {
  element.actions[index]->managed_ = false;
  element.actions.erase(element.actions.begin() + static_cast<long>(index));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  Element* element = it->second.get();
  for (auto& action : element->actions) action->managed_ = false;
  // Keep the actions alive past this call: their own callback may be what removed them.
  std::vector<RefPtr<Action>> dropped;
  dropped.swap(element->actions);
  element->target = nullptr;
  retired_.push_back(std::move(it->second));
  byTarget_.erase(it);
  if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->managed_) return;
  for (auto& [target, element] : byTarget_) {
    for (size_t i = 0; i < element->actions.size(); ++i) {
      if (element->actions[i].get() == action) {
        RefPtr<Action> keep(action);
        detach(*element, i);
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i]->getTag() == tag) {
      RefPtr<Action> keep = element->actions[i];
      detach(*element, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  std::vector<RefPtr<Action>> keep;
  for (size_t i = element->actions.size(); i-- > 0;) {
    if (element->actions[i]->getTag() == tag) {
      keep.push_back(element->actions[i]);
      detach(*element, i);
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (auto& action : element->actions) {
    if (action->getTag() == tag) return action.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  return element ? element->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Element* element = order_[i];
    if (!element->target || element->paused || element->actions.empty()) continue;
    RefPtr<Node> keepTarget(element->target);
    stepping_.assign(element->actions.begin(), element->actions.end());
    for (auto& action : stepping_) {
      if (!action->managed_ || element->paused || !element->target) continue;
      action->step(dt);
      if (!action->managed_ || !action->isDone()) continue;
      auto& list = element->actions;
      auto it = std::find(list.begin(), list.end(), action);
      if (it != list.end()) detach(*element, static_cast<size_t>(it - list.begin()));
      action->stop();
    }
    stepping_.clear();
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [](Element* e) { return !e->target || e->actions.empty(); }),
               order_.end());
  for (auto it = byTarget_.begin(); it != byTarget_.end();) {
    it = it->second->actions.empty() ? byTarget_.erase(it) : std::next(it);
  }
  retired_.clear();
}

void ActionManager::removeAll() {
  std::vector<RefPtr<Action>> dropped;
  for (auto& [target, element] : byTarget_) {
    for (auto& action : element->actions) {
      action->managed_ = false;
      dropped.push_back(action);
    }
    element->actions.clear();
    element->target = nullptr;
    retired_.push_back(std::move(element));
  }
  byTarget_.clear();
  if (!updating_) compact();
}

}  // namespace engine
