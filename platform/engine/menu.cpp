/*
 * Turns touches into button presses through selected_, the item now shown pressed. A touch is
 * claimed only when it starts on a visible, enabled item; moving shifts the press to whatever item
 * is under the finger, or to none, and the release activates the item that is still pressed.
 */
#include "platform/engine/menu.h"

#include "platform/engine/director.h"
#include "platform/engine/touch.h"

namespace engine {

Menu* Menu::createWithItem(MenuItemImage* item) {
  Menu* menu = create();
  if (menu && item) menu->addChild(item);
  return menu;
}

bool Menu::init() {
  Size win = Director::instance().getWinSize();
  // With the anchor ignored, the position places the lower-left corner, so an item at (0, 0) sits
  // in the middle of the window.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(win);
  setPosition(win.width / 2, win.height / 2);
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* touch, Event*) { return began(touch); };
  listener_->onTouchMoved = [this](Touch* touch, Event*) { moved(touch); };
  listener_->onTouchEnded = [this](Touch* touch, Event*) { ended(touch); };
  listener_->onTouchCancelled = [this](Touch*, Event*) { cancelled(); };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                   this);
  return true;
}

void Menu::addChild(Node* child, int localZOrder, int tag) {
  // Only buttons belong in a menu.
  if (dynamic_cast<MenuItemImage*>(child)) Node::addChild(child, localZOrder, tag);
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
  const auto& children = getChildren();
  // Children are in drawing order, so walking backwards finds the topmost of overlapping items.
  // The cast relies on addChild letting in only MenuItemImage.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = static_cast<MenuItemImage*>(*it);
    if (!item->isVisible() || !item->isEnabled()) continue;
    Vec2 local = item->convertToNodeSpace(worldPoint);
    if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::began(Touch* touch) {
  if (!enabled_ || !isVisible() || selected_) return false;
  // A hidden ancestor hides the menu while the menu's own flag stays true.
  for (const Node* n = getParent(); n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  selected_ = itemAt(touch->getLocation());
  if (selected_) selected_->selected();
  return static_cast<bool>(selected_);
}

void Menu::moved(Touch* touch) {
  MenuItemImage* now = itemAt(touch->getLocation());
  if (selected_ == now) return;
  if (selected_) selected_->unselected();
  selected_ = now;
  if (selected_) selected_->selected();
}

void Menu::ended(Touch*) {
  // The callback may remove the menu or the item, so a local reference holds the item, selected_
  // is cleared first, and no member is touched after activate.
  RefPtr<MenuItemImage> item = selected_;
  selected_.reset();
  if (!item) return;
  item->unselected();
  item->activate();
}

void Menu::cancelled() {
  if (selected_) selected_->unselected();
  selected_.reset();
}

}  // namespace engine
