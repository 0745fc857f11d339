#pragma once
// The scene-graph node: a transform, children ordered by z then arrival, a lifecycle (enter,
// enter-transition-finished, exit-transition-started, exit, clean-up), actions and timers.
//
// Ownership of physics: the screen that steps a Box2D world owns it and destroys it in its
// destructor, after its nodes are gone. A node that stands for a body owns that body: it destroys
// it in its clean-up (never later, while the world still lives), and the body's user data points
// at the node, which the body retains while it exists, so a contact callback never meets a freed
// node. Nothing else destroys bodies; a body whose node is gone does not exist.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/affine_transform.h"
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  Node();
  static Node* create() { return createAutoreleased<Node>(); }
  virtual bool init() { return true; }
  ~Node() override;

  // --- Tree -------------------------------------------------------------------------------------
  void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
  void addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : 0);
  }
  /// Adds `child` (which must have no parent) at `localZOrder` with `tag`; a running parent enters
  /// it.
  virtual void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  /// Children in drawing order: by local z, then by arrival.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return parent_; }
  /// Removes this node from its parent, cleaning it up (stopping its actions and timers).
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  /// Moves `child` to `localZOrder`, after its siblings of that z.
  void reorderChild(Node* child, int localZOrder);

  // --- Properties -------------------------------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  /// The anchor, as a fraction of the content size (values outside 0..1 work too).
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  /// When set, the position places the lower-left corner; scale and rotation stay about the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  virtual void setScale(float scale) { setScale(scale, scale); }
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
  void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
  /// The x scale (the uniform scale when both axes agree).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// Rotation in degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  /// Opacity 0..255, stored exactly; it multiplies into every descendant's displayed opacity.
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  /// This node's opacity multiplied by its ancestors' (0..255).
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  /// Nodes with a higher global z draw later than the whole tree at lower ones.
  void setGlobalZOrder(float z) { globalZOrder_ = z; }
  float getGlobalZOrder() const { return globalZOrder_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  /// The name of this node's class as traces and dumps spell it, for a class that declares its
  /// own; null here, and className() then spells the C++ name.
  virtual const char* typeName() const { return nullptr; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  /// The axis-aligned box of the transformed content rectangle, in the parent's space.
  virtual Rect getBoundingBox() const;

  // --- Space ------------------------------------------------------------------------------------
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// As above, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;

  // --- Lifecycle --------------------------------------------------------------------------------
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  /// Stops actions and timers and removes listeners, of this node and its descendants. A node
  /// that owns an outside resource (a physics body) releases it here.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  /// Pauses this node's actions, timers and listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- Actions ----------------------------------------------------------------------------------
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- Scheduling -------------------------------------------------------------------------------
  /// Called each frame once scheduleUpdate() was called.
  virtual void update(float dt);
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, -1, 0, key);
  }
  void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, -1, 0, key);
  }
  /// See Scheduler::schedule: repeat n gives n + 1 calls, -1 repeats for ever.
  void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  /// Member-function forms: the function itself is the key.
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0, int repeat = -1, float delay = 0) {
    schedule(bindMember(method), interval, repeat, delay, keyOf(method));
  }
  template <class T>
  void scheduleOnce(void (T::*method)(float), float delay) {
    scheduleOnce(bindMember(method), delay, keyOf(method));
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unschedule(keyOf(method));
  }
  template <class T>
  bool isScheduled(void (T::*method)(float)) const {
    return isScheduled(keyOf(method));
  }

  // --- Drawing ----------------------------------------------------------------------------------
  /// Walks the visible tree in drawing order, computing world transforms and displayed opacity;
  /// draws each node into `renderer` when there is one.
  virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, float parentOpacity);
  /// Draws this node alone, given its world transform and displayed opacity (0..1).
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity);

 private:
  template <class T>
  static std::string keyOf(void (T::*method)(float)) {
    std::string key("\x01member:");
    key.append(reinterpret_cast<const char*>(&method), sizeof method);
    return key;
  }
  template <class T>
  std::function<void(float)> bindMember(void (T::*method)(float)) {
    T* self = static_cast<T*>(this);
    return [self, method](float dt) { (self->*method)(dt); };
  }
  void insertChild(Node* child);
  void detachChild(Node* child, bool cleanup);
  void syncPause();
  bool isHeld() const { return paused_ || !running_; }

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  bool ignoreAnchorForPosition_ = false;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  int localZOrder_ = 0;
  float globalZOrder_ = 0;
  unsigned long long orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool running_ = false;
  bool paused_ = false;

  mutable AffineTransform toParent_;
  mutable bool transformDirty_ = true;
};

/// The class name of `node`: its typeName() when it declares one, else its unqualified C++ class
/// name ("Sprite"); "null" for no node.
std::string className(const Node* node);

}  // namespace engine
