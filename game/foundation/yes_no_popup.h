#pragma once
// The YES/NO question that the level map and the level-exit overlays ask: a layer added to its
// owner at z 1010 with tag 2373, holding a dimmer, the popup picture, the question and the two
// buttons (NO on the left, YES on the right). The owner tests YES and NO itself while the popup is
// open and supplies what closing adds.

#include <functional>
#include <string>

#include "platform/engine/layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class YesNoPopup : public engine::Layer {
 public:
  static constexpr int kTag = 2373;
  static constexpr int kZOrder = 1010;

  /// Builds the popup asking `question` and adds it to `owner` at kZOrder with kTag. Null when
  /// `owner` is null.
  static YesNoPopup* open(engine::Node* owner, const std::string& question);
  /// Whether `owner` holds an open popup (a child with kTag).
  static bool isOpen(const engine::Node* owner);
  /// The open popup of `owner`, or null.
  static YesNoPopup* of(const engine::Node* owner);

  bool init(const std::string& question);

  engine::Sprite* getDimmer() const { return dimmer_; }
  engine::Sprite* getBackground() const { return background_; }
  engine::Label* getQuestion() const { return question_; }
  engine::Sprite* getYes() const { return yes_; }
  engine::Sprite* getNo() const { return no_; }

  /// The answer NO: after 0.1 s the popup jumps above the window to (0, 1500), then `closing`
  /// runs (the owner turns its touch back on, removes the popup by its tag and does its own part).
  void closeOnNo(std::function<void()> closing);

 private:
  engine::Sprite* dimmer_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Label* question_ = nullptr;
  engine::Sprite* yes_ = nullptr;
  engine::Sprite* no_ = nullptr;
};
