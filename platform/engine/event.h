#pragma once
// What a listener is handed with each touch or key: the event's kind and a way to stop it. The
// dispatcher owns each event for the length of one delivery, on the frame thread.

namespace engine {

class Node;

class Event {
 public:
  enum class Type { Touch, Keyboard };
  /// An event of `type` that no listener has stopped yet.
  explicit Event(Type type) : type_(type) {}
  /// Whether it is a touch or a key.
  Type getType() const { return type_; }
  /// The node of the listener being called.
  Node* getCurrentTarget() const { return currentTarget_; }
  /// Sets the node getCurrentTarget() answers (the dispatcher does, before each listener).
  void setCurrentTarget(Node* node) { currentTarget_ = node; }
  /// No listener after the current one receives this event.
  void stopPropagation() { stopped_ = true; }
  /// Whether a listener called stopPropagation().
  bool isStopped() const { return stopped_; }

 private:
  Type type_;
  Node* currentTarget_ = nullptr;
  bool stopped_ = false;
};

/// Keys the game listens to (the back key is Escape or Backspace on the desktop).
enum class KeyCode { Back, Other };

}  // namespace engine
