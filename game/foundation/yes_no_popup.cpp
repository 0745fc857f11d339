/*
 * Builds the question layer and finds it again through its owner, without any pointer kept on the
 * side. The tag given when the popup is added is what the lookup searches for, so a popup counts
 * as open for as long as it stays a child of the owner. The closing step moves it away but leaves
 * its removal to the callback.
 */
#include "game/foundation/yes_no_popup.h"

#include "game/foundation/design_space.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/plain_sprite.h"
#include "platform/engine/actions.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"

YesNoPopup* YesNoPopup::open(engine::Node* owner, const std::string& question) {
  if (!owner) return nullptr;
  YesNoPopup* popup = engine::createAutoreleased<YesNoPopup>(question);
  if (popup) owner->addChild(popup, kZOrder, kTag);
  return popup;
}

bool YesNoPopup::isOpen(const engine::Node* owner) {
  return of(owner) != nullptr;
}

YesNoPopup* YesNoPopup::of(const engine::Node* owner) {
  // The cast makes a child of another class under the same tag count as no popup.
  return owner ? dynamic_cast<YesNoPopup*>(owner->getChildByTag(kTag)) : nullptr;
}

bool YesNoPopup::init(const std::string& question) {
  if (!engine::Layer::init()) return false;
  DesignFactors design = CurrentDesignFactors();

  dimmer_ = createPlainSprite(this, "Complete_PopupBg.png", {512, 384}, 0);

  background_ = createSprite(this, {"ResetPopupBG.png", {512 * design.sx, 384 * design.sy}});

  question_ =
      engine::Label::createWithTTF(question, "ahronbd_0.ttf", 37, {500, 400},
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  question_->setPosition(511 * design.sx, 420 * design.sy);
  question_->setTextColor({0, 0, 255, 255});
  addChild(question_, 100);

  yes_ = createSprite(this, {"ResetPopupYES.png", {661 * design.sx, 320 * design.sy}});
  no_ = createSprite(this, {"ResetPopupNO.png", {368.24f * design.sx, 320 * design.sy}});
  return true;
}

void YesNoPopup::closeOnNo(std::function<void()> closing) {
  // The move lasts 0 s, so it is a jump; the callback comes last in the sequence and therefore
  // finds the popup already moved.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1f),
                               engine::EaseBackOut::create(engine::MoveTo::create(0, {0, 1500})),
                               engine::CallFunc::create([closing = std::move(closing)] {
                                 if (closing) closing();
                               })));
}
