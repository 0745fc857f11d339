#pragma once
// A picture button for a Menu: the normal picture, or the selected one while it is pressed. On
// the frame thread, like every node.

#include <functional>
#include <string>

#include "platform/engine/sprite.h"

namespace engine {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  /// A button of pictures `normal` and `selected` (through the texture cache); `callback` runs on
  /// a release inside it; autoreleased, null only when out of memory. A missing picture leaves
  /// that state empty (logged).
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               Callback callback);
  /// What create() calls; always true.
  bool init(const std::string& normal, const std::string& selected, Callback callback);

  /// Replaces what a release inside the button runs.
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  /// A disabled button is passed over by its menu.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Whether its menu lets it be pressed (it does at first).
  bool isEnabled() const { return enabled_; }
  /// Shows the selected picture (when there is one).
  void selected();
  /// Shows the normal picture again.
  void unselected();
  /// Whether it shows as pressed.
  bool isSelected() const { return selected_; }
  /// Runs the callback with this item.
  void activate();

  /// The sprite of the normal picture, a child of the button (never null).
  Sprite* getNormalImage() const { return normal_; }
  /// The sprite of the selected picture, a child of the button; null when it has none.
  Sprite* getSelectedImage() const { return selectedImage_; }

 private:
  Sprite* normal_ = nullptr;
  Sprite* selectedImage_ = nullptr;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
