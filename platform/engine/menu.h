#pragma once
// A window-sized holder of picture buttons: it takes a touch that starts on one of its items
// (and keeps it from everything below), shows that item pressed while the finger is on it, and
// runs the item's callback on a release inside it. On the frame thread, like every node.

#include "platform/engine/event_listener.h"
#include "platform/engine/menu_item_image.h"

namespace engine {

class Menu : public Node {
 public:
  /// An empty menu covering the window, its origin at the window centre, listening for touches;
  /// autoreleased, null only when out of memory.
  static Menu* create() { return createAutoreleased<Menu>(); }
  /// An empty menu as create() makes it, holding `item` when it is not null.
  static Menu* createWithItem(MenuItemImage* item);
  /// Covers the window and registers the menu's touch listener; always true.
  bool init() override;

  /// Adds `child` when it is a MenuItemImage; anything else is left out.
  void addChild(Node* child, int localZOrder, int tag) override;
  using Node::addChild;
  /// A disabled menu takes no touch.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Whether the menu takes touches (it does at first).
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
