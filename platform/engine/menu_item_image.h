#pragma once
// A picture button for a Menu: the normal picture, or the selected one while it is pressed.

#include <functional>
#include <string>

#include "platform/engine/sprite.h"

namespace engine {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  /// A button of pictures `normal` and `selected` (through the texture cache); `callback` runs on
  /// a release inside it. A missing picture leaves that state empty (logged).
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               Callback callback);
  bool init(const std::string& normal, const std::string& selected, Callback callback);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  /// Shows the selected picture (when there is one).
  void selected();
  void unselected();
  bool isSelected() const { return selected_; }
  /// Runs the callback with this item.
  void activate();

  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selectedImage_; }

 private:
  Sprite* normal_ = nullptr;
  Sprite* selectedImage_ = nullptr;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
