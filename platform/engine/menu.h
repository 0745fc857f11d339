#pragma once
// A window-sized holder of picture buttons: it takes a touch that starts on one of its items
// (and keeps it from everything below), shows that item pressed while the finger is on it, and
// runs the item's callback on a release inside it.

#include "platform/engine/event_listener.h"
#include "platform/engine/menu_item_image.h"

namespace engine {

class Menu : public Node {
 public:
  /// An empty menu covering the window, its origin at the window centre.
  static Menu* create() { return createAutoreleased<Menu>(); }
  static Menu* createWithItem(MenuItemImage* item);
  bool init() override;

  void addChild(Node* child, int localZOrder, int tag) override;
  using Node::addChild;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  MenuItemImage* itemAt(Vec2 worldPoint) const;
  bool began(Touch* touch);
  void moved(Touch* touch);
  void ended(Touch* touch);
  void cancelled();

  RefPtr<EventListenerTouchOneByOne> listener_;
  RefPtr<MenuItemImage> selected_;
  bool enabled_ = true;
};

}  // namespace engine
