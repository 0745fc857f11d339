#pragma once
// Runs actions on their nodes each frame. Callbacks may add, stop or remove actions and nodes
// (their own target included) while the manager steps; nothing is freed while it is stepped.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  /// Starts `action` on `target` now; it is first stepped in the next update. A paused target
  /// keeps the action waiting.
  void addAction(Action* action, Node* target, bool paused);
  /// Removes without calling stop().
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  /// Removes the first action of `target` with `tag`.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  /// Steps every action of every unpaused target in start order; finished actions are removed
  /// and then told to stop.
  void update(float dt);
  /// Drops every action of every target.
  void removeAll();

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
  };
  Element* find(const Node* target) const;
  void detach(Element& element, size_t index);
  void compact();

  std::unordered_map<const Node*, std::unique_ptr<Element>> byTarget_;
  std::vector<Element*> order_;
  std::vector<std::unique_ptr<Element>> retired_;  // elements dropped during an update
  std::vector<RefPtr<Action>> stepping_;
  bool updating_ = false;
};

}  // namespace engine
