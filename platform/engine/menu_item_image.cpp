/*
 * Keeps two pictures as children and swaps their visibility as the button is pressed and let go,
 * without running the callback until activate.
 */
#include "platform/engine/menu_item_image.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
  return createAutoreleased<MenuItemImage>(normal, selected, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected,
                         Callback callback) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  normal_ = Sprite::create(normal);
  // An empty sprite stands in for a missing picture, so selected and unselected can use normal_
  // without a null check.
  if (!normal_) normal_ = Sprite::create();
  normal_->setAnchorPoint(Vec2());
  addChild(normal_);
  // The normal picture alone sets the size, and with it the area Menu tests for touches.
  setContentSize(normal_->getContentSize());
  if (!selected.empty()) selectedImage_ = Sprite::create(selected);
  if (selectedImage_) {
    selectedImage_->setAnchorPoint(Vec2());
    selectedImage_->setVisible(false);
    addChild(selectedImage_);
  }
  return true;
}

void MenuItemImage::selected() {
  selected_ = true;
  if (!selectedImage_) return;
  normal_->setVisible(false);
  selectedImage_->setVisible(true);
}

void MenuItemImage::unselected() {
  selected_ = false;
  normal_->setVisible(true);
  if (selectedImage_) selectedImage_->setVisible(false);
}

void MenuItemImage::activate() {
  // Tested at release, so a button disabled during the press does nothing.
  if (enabled_ && callback_) callback_(this);
}

}  // namespace engine
