#pragma once
// What a listener is handed with each touch or key: the event's kind and a way to stop it.

namespace engine {

class Node;

class Event {
 public:
  enum class Type { Touch, Keyboard };
  explicit Event(Type type) : type_(type) {}
  Type getType() const { return type_; }
  /// The node of the listener being called.
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }
  /// No listener after the current one receives this event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  Type type_;
  Node* currentTarget_ = nullptr;
  bool stopped_ = false;
};

/// Keys the game listens to (the back key is Escape or Backspace on the desktop).
enum class KeyCode { Back, Other };

}  // namespace engine
