#pragma once
// Runs actions on their nodes each frame. Callbacks may add, stop or remove actions and nodes
// (their own target and its parents included) while the manager steps; nothing is freed while it
// is being stepped.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

/// The running actions of every node, stepped once a frame; the director owns the one the game
/// uses. All on the frame thread.
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  /// Starts `action` on `target` now and holds a reference to it; it is first stepped in the next
  /// update (an action added during an update waits for the one after). A paused target keeps the
  /// action waiting. An action that already runs is left alone.
  void addAction(Action* action, Node* target, bool paused);
  /// Removes every action of `target`, without calling stop().
  void removeAllActionsFromTarget(Node* target);
  /// Removes `action` without calling stop().
  void removeAction(Action* action);
  /// Removes the first action of `target` with `tag`, without calling stop().
  void removeActionByTag(int tag, Node* target);
  /// Removes every action of `target` with `tag`, without calling stop().
  void removeAllActionsByTag(int tag, Node* target);
  /// The first running action of `target` with `tag`, or null.
  Action* getActionByTag(int tag, const Node* target) const;
  /// How many actions `target` holds (waiting ones included).
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  /// A paused target's actions stand still and count no time.
  void pauseTarget(Node* target);
  /// Lets a paused target's actions run again from where they stood.
  void resumeTarget(Node* target);

  /// Steps every action of every unpaused target, targets and each target's actions in the order
  /// they started; an action that reports done is removed and then told to stop.
  void update(float dt);
  /// Drops every action of every target, without calling stop().
  void removeAll();

 private:
  struct Element {
    Node* target = nullptr;        // null once retired
    std::vector<Action*> actions;  // held references; null slots are removed ones
    bool paused = false;
    bool holes = false;
  };
  Element* find(const Node* target) const;
  /// Takes the action out of `element` (halting it unless it `finished`); its reference waits in
  /// removed_ for compact().
  void drop(Element& element, size_t index, bool finished);
  void retire(std::unordered_map<const Node*, std::unique_ptr<Element>>::iterator it);
  void compact();

  std::unordered_map<const Node*, std::unique_ptr<Element>> byTarget_;
  std::vector<Element*> order_;
  // Kept until the update ends, so what a callback removes outlives the call that runs it.
  std::vector<std::unique_ptr<Element>> retired_;
  std::vector<RefPtr<Action>> removed_;
  std::vector<RefPtr<Action>> waiting_;
  bool updating_ = false;
  bool dirty_ = false;  // slots or elements wait for compact()
};

}  // namespace engine
