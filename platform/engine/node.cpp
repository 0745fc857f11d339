/*
 * Keeps a tree of reference-counted nodes, carries lifecycle calls down it, and works out each
 * node's transform and opacity for drawing. A parent holds one reference per child in a list
 * sorted by z, taken on adding and dropped on detaching or destruction. Setters only mark the
 * cached transform dirty, and the next reader rebuilds it. Actions, timers and listeners live in
 * the Director's managers, keyed by node, so entering, leaving, pausing and cleaning up must all
 * be passed on to them. Lifecycle walks run over retained copies of the child list, because
 * callbacks may change the tree.
 */
#include "platform/engine/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "platform/engine/action_manager.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/touch.h"

namespace engine {
namespace {
// The counter is shared by all parents and starts at 1, so a number is not reused when a child
// moves between them.
unsigned long long nextArrival() {
  static unsigned long long counter = 0;
  return ++counter;
}

Scheduler& scheduler() {
  return Director::instance().getScheduler();
}
ActionManager& actions() {
  return Director::instance().getActionManager();
}

// The copy holds a reference to each child, so a callback that removes a sibling can neither free
// it nor upset the loop. Callers that care check the parent again, since a copied child may have
// left meanwhile.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
  return {children.begin(), children.end()};
}
}  // namespace

Node::Node() = default;

// Runs no exit or clean-up callbacks on the children. One that somebody else still retains lives
// on, so its parent pointer is cleared before the release.
Node::~Node() {
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  Director& director = Director::instance();
  // Scheduled callbacks capture this node as a plain pointer, so the managers must forget it
  // before its memory goes.
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getScheduler().unscheduleAllForTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
}

// --- Tree ---------------------------------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child || child == this || child->parent_) return;
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  // The child is linked and in the list before it enters, so its callbacks can already reach the
  // parent and siblings.
  insertChild(child);
  if (running_) {
    // The parent is already on stage with no later walk to include this child, so both enter steps
    // run here at once.
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  // Named before the add, so that the child's enter callbacks already see the name.
  child->name_ = name;
  addChild(child, localZOrder, child->tag_);
}

void Node::insertChild(Node* child) {
  child->orderOfArrival_ = nextArrival();
  // Finds the slot after the last sibling of equal z: adding z 0 to children at -1, 0, 0, 2 gives
  // index 3. The search relies on the list being sorted already.
  auto at = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                             [](int z, const Node* n) { return z < n->localZOrder_; });
  children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keeps the child alive to the end, even if a callback or the release below drops its last other
  // reference.
  RefPtr<Node> keep(child);
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without clean-up the actions and timers stay registered but paused by onExit(), and go on when
  // the node enters a scene again.
  if (cleanup) child->cleanup();
  // The exit callbacks may have moved the child already.
  auto it = std::find(children_.begin(), children_.end(), child);
  // Whoever took the child out of the list also dropped the parent's reference, so a second
  // release here would be one too many.
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  for (auto& child : snapshot(children_)) {
    // An earlier child's exit callback may have removed this one or given it another parent.
    if (child->parent_ == this) detachChild(child.get(), cleanup);
  }
}

void Node::reorderChild(Node* child, int localZOrder) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Taken out before its z changes, so the list stays sorted for the search in insertChild(). The
  // reference is kept and no lifecycle callback runs.
  children_.erase(it);
  child->localZOrder_ = localZOrder;
  insertChild(child);
}

// --- Properties ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  position_ = position;
  transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchor_ = anchor;
  transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  // The anchor is a fraction of the size, so a new size moves the anchor point and with it the
  // transform.
  transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorForPosition_ = ignore;
  transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
  float opacity = opacity_;
  // Multiplies as floats and rounds once at the end: 128 under a parent at 128 gives 64.25, shown
  // as 64.
  for (const Node* p = parent_; p; p = p->parent_) opacity *= p->opacity_ / 255.0f;
  return static_cast<uint8_t>(std::lround(opacity));
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    // Goes through the parent because its list is sorted by z; without a parent the value just
    // waits for addChild().
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

// --- Space --------------------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
  if (transformDirty_) {
    Vec2 anchor = getAnchorPointInPoints();
    // The origin is where the anchor lands in the parent. For size 100 by 50, anchor (0.5, 0.5)
    // and position (10, 20), ignoring the anchor gives (60, 45) and puts the lower-left corner at
    // (10, 20); otherwise the corner is at (-40, -5) when unscaled and unrotated.
    Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    double radians = rotation_ * std::numbers::pi / 180.0;
    float cosine = 1, sine = 0;
    // Unrotated nodes skip the trigonometry and keep exact factors of 1 and 0.
    if (rotation_ != 0) {
      cosine = static_cast<float>(std::cos(radians));
      sine = static_cast<float>(std::sin(radians));
    }
    // translate(origin) * rotate(clockwise) * scale * translate(-anchor)
    float a = cosine * scaleX_, b = -sine * scaleX_;
    float c = sine * scaleY_, d = cosine * scaleY_;
    toParent_ = {a,
                 b,
                 c,
                 d,
                 origin.x - (a * anchor.x + c * anchor.y),
                 origin.y - (b * anchor.x + d * anchor.y)};
    transformDirty_ = false;
  }
  return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor goes on the left, so it applies after everything below it.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Node::onEnter() {
  running_ = true;
  // Must follow the change of running_, which isHeld() reads.
  syncPause();
  for (auto& child : snapshot(children_)) {
    // A child that a sibling's callback removed and added again was already entered by addChild(),
    // so it is not entered twice.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  running_ = false;
  syncPause();
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  Director::instance().getEventDispatcher().removeEventListenersForTarget(this);
  for (auto& child : snapshot(children_)) child->cleanup();
}

void Node::pause() {
  paused_ = true;
  syncPause();
}

void Node::resume() {
  paused_ = false;
  syncPause();
}

void Node::syncPause() {
  // Held means paused by hand or outside a running scene, so resume() on a node off stage starts
  // nothing until onEnter().
  if (isHeld()) {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
  } else {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
  }
}

// --- Actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  // An action given to a node that has not entered yet starts out paused, and onEnter() releases
  // it.
  actions().addAction(action, this, isHeld());
  return action;
}

void Node::stopAllActions() {
  actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
  actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
  actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
  actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
  return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling ---------------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
  scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
  // The schedule call carries no paused state, so the node's own is applied right after it.
  syncPause();
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(std::move(callback), this, key, interval, repeat, delay);
  syncPause();
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  scheduler().scheduleOnce(std::move(callback), this, key, delay);
  syncPause();
}

void Node::unschedule(const std::string& key) {
  scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAllForTarget(this);
  syncPause();
}

// --- Drawing ------------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  // Returning here skips the whole subtree, not just this node.
  if (!visible_) return;
  AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
  float opacity = parentOpacity * (opacity_ / 255.0f);
  size_t i = 0;
  // Children of negative z go under this node and the rest over it: with z -1, 0 and 2 the order
  // is -1, the node, 0, 2. This walks the live list by index, so drawing must not add or remove
  // children.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, toWorld, opacity);
  }
  if (renderer) draw(*renderer, toWorld, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

std::string className(const Node* node) {
  if (!node) return "null";
  if (const char* declared = node->typeName()) return declared;
  // The node is dereferenced so that typeid gives its actual class rather than Node.
  const char* mangled = typeid(*node).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free. If it fails, the mangled name
  // is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Keeps what follows the last scope mark, so "engine::Sprite" becomes "Sprite".
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
