#pragma once
// The scene-graph node: a transform, children ordered by z then arrival, a lifecycle (enter,
// enter-transition-finished, exit-transition-started, exit, clean-up), actions and timers.
// Every node, of whatever kind, is made by its create functions (autoreleased: a parent, a
// RefPtr or runAction's holder retains it; null only when out of memory unless the kind's comment
// says otherwise) and is used on the frame thread only. Pointers a node hands out (children,
// parent, actions) stay owned by the tree and are valid until the node lets go of them.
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
  /// The tag of a node nobody tagged.
  static constexpr int kInvalidTag = -1;

  /// An empty node at the origin; create() is the way to make one.
  Node();
  /// An empty node, autoreleased.
  static Node* create() { return createAutoreleased<Node>(); }
  /// What create() calls; a kind answers false when it cannot be made. Always true here.
  virtual bool init() { return true; }
  /// Lets go of the children and drops the node's actions, timers and listeners.
  ~Node() override;

  // --- Tree -------------------------------------------------------------------------------------
  /// Adds `child` at its own local z and tag, as the three-argument form.
  void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
  /// Adds `child` at `localZOrder` with its own tag, as the three-argument form.
  void addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : 0);
  }
  /// Adds `child` (which must have no parent) at `localZOrder` with `tag`; a running parent enters
  /// it.
  virtual void addChild(Node* child, int localZOrder, int tag);
  /// Names `child` and adds it at `localZOrder`, as the three-argument form.
  void addChild(Node* child, int localZOrder, const std::string& name);
  /// Children in drawing order: by local z, then by arrival.
  const std::vector<Node*>& getChildren() const { return children_; }
  /// How many children it has.
  size_t getChildrenCount() const { return children_.size(); }
  /// The first child in drawing order with `tag`, or null.
  Node* getChildByTag(int tag) const;
  /// The first child in drawing order called `name`, or null.
  Node* getChildByName(const std::string& name) const;
  /// The parent, or null for a node outside any tree.
  Node* getParent() const { return parent_; }
  /// Removes this node from its parent, cleaning it up (stopping its actions and timers).
  void removeFromParent() { removeFromParentAndCleanup(true); }
  /// Removes this node from its parent (nothing without one), cleaning it up when `cleanup`.
  void removeFromParentAndCleanup(bool cleanup);
  /// Removes `child` (exiting it when running, cleaning it up when `cleanup`) and drops the
  /// reference the parent held; nothing for a node that is not a child.
  virtual void removeChild(Node* child, bool cleanup = true);
  /// Removes the first child with `tag`, as removeChild(); nothing when none has it.
  void removeChildByTag(int tag, bool cleanup = true);
  /// Removes every child, cleaning each up.
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  /// Removes every child, cleaning each up when `cleanup`.
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  /// Moves `child` to `localZOrder`, after its siblings of that z.
  void reorderChild(Node* child, int localZOrder);

  // --- Properties -------------------------------------------------------------------------------
  /// Places the node's anchor (or lower-left corner, see setIgnoreAnchorPointForPosition) in its
  /// parent's space.
  virtual void setPosition(const Vec2& position);
  /// The same, from coordinates; setPositionX and setPositionY change one of them.
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  /// The position in the parent's space; getPositionX and getPositionY give its parts.
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  /// The anchor, as a fraction of the content size (values outside 0..1 work too).
  virtual void setAnchorPoint(const Vec2& anchor);
  /// The anchor, as a fraction of the content size ((0, 0) unless set).
  const Vec2& getAnchorPoint() const { return anchor_; }
  /// The anchor in the node's own units.
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  /// Sets the size of the node's own rectangle, in its own units.
  virtual void setContentSize(const Size& size);
  /// The size of the node's own rectangle.
  const Size& getContentSize() const { return contentSize_; }
  /// When set, the position places the lower-left corner; scale and rotation stay about the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  /// Whether the position places the lower-left corner.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  /// Scales both axes by `scale` about the anchor.
  virtual void setScale(float scale) { setScale(scale, scale); }
  /// Scales each axis about the anchor; setScaleX and setScaleY change one of them.
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
  void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
  /// The x scale (the uniform scale when both axes agree).
  float getScale() const { return scaleX_; }
  /// The scale on each axis (1 unless set).
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// Rotation in degrees, clockwise.
  virtual void setRotation(float degrees);
  /// The rotation in degrees, clockwise.
  float getRotation() const { return rotation_; }

  /// An invisible node and its descendants are not drawn.
  virtual void setVisible(bool visible) { visible_ = visible; }
  /// Whether the node is drawn (it is at first).
  bool isVisible() const { return visible_; }
  /// Opacity 0..255, stored exactly; it multiplies into every descendant's displayed opacity.
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  /// The node's own opacity (255 unless set).
  uint8_t getOpacity() const { return opacity_; }
  /// This node's opacity multiplied by its ancestors' (0..255).
  uint8_t getDisplayedOpacity() const;
  /// Tints what the node draws by `color`.
  virtual void setColor(const Color3B& color) { color_ = color; }
  /// The tint (white unless set).
  const Color3B& getColor() const { return color_; }

  /// Moves the node among its siblings to z `z`, after those already there.
  void setLocalZOrder(int z);
  /// The z among its siblings (0 unless set).
  int getLocalZOrder() const { return localZOrder_; }
  /// Nodes with a higher global z draw later than the whole tree at lower ones (0 unless set).
  void setGlobalZOrder(float z) { globalZOrder_ = z; }
  /// The global z (0 unless set).
  float getGlobalZOrder() const { return globalZOrder_; }
  /// Sets the tag getChildByTag() finds the node by.
  void setTag(int tag) { tag_ = tag; }
  /// The tag, kInvalidTag unless set.
  int getTag() const { return tag_; }
  /// The name of this node's class as traces and dumps spell it, for a class that declares its
  /// own; null here, and className() then spells the C++ name.
  virtual const char* typeName() const { return nullptr; }
  /// Sets the name getChildByName() finds the node by.
  void setName(const std::string& name) { name_ = name; }
  /// The name, empty unless set.
  const std::string& getName() const { return name_; }
  /// Keeps a pointer for the game; the node neither owns nor reads it.
  void setUserData(void* data) { userData_ = data; }
  /// The pointer given to setUserData(), null unless set.
  void* getUserData() const { return userData_; }

  /// The axis-aligned box of the transformed content rectangle, in the parent's space.
  virtual Rect getBoundingBox() const;

  // --- Space ------------------------------------------------------------------------------------
  /// The map from the node's own space to its parent's.
  const AffineTransform& getNodeToParentTransform() const;
  /// The map from the node's own space to the scene's.
  AffineTransform getNodeToWorldTransform() const;
  /// The map from the scene's space to the node's own (NaN everywhere for a node scaled to 0).
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  /// A scene point in the node's own space.
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  /// A point of the node's own space in the scene's.
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// As above, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  /// Where `touch` is in the node's own space; the origin for a null touch.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;

  // --- Lifecycle --------------------------------------------------------------------------------
  /// The lifecycle, called by the tree on the node and then its children: it enters a running
  /// scene, the transition into it ends, the transition out of it starts, it leaves. Overrides must
  /// call the base.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  /// Stops actions and timers and removes listeners, of this node and its descendants. A node
  /// that owns an outside resource (a physics body) releases it here.
  virtual void cleanup();
  /// Whether the node is in a running scene (between onEnter and onExit).
  bool isRunning() const { return running_; }

  /// Pauses this node's actions, timers and listeners (not its children's) until resume().
  void pause();
  /// Lets the node's actions, timers and listeners run again.
  void resume();
  /// Whether pause() holds the node.
  bool isPaused() const { return paused_; }

  // --- Actions ----------------------------------------------------------------------------------
  /// Starts `action` on this node (the action manager retains it; see ActionManager::addAction) and
  /// returns it; null gives null and starts nothing.
  Action* runAction(Action* action);
  /// Drops every action of the node, without calling stop().
  void stopAllActions();
  /// Drops `action`, without calling stop().
  void stopAction(Action* action);
  /// Drops the first action with `tag`, without calling stop().
  void stopActionByTag(int tag);
  /// Drops every action with `tag`, without calling stop().
  void stopAllActionsByTag(int tag);
  /// The first running action with `tag`, owned by the action manager; null when none.
  Action* getActionByTag(int tag) const;
  /// How many actions the node has.
  size_t getNumberOfRunningActions() const;

  // --- Scheduling -------------------------------------------------------------------------------
  /// Called each frame once scheduleUpdate() was called.
  virtual void update(float dt);
  /// Calls update() every frame at priority 0, until unscheduleUpdate() or clean-up.
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  /// Calls update() every frame; lower priorities run first.
  void scheduleUpdateWithPriority(int priority);
  /// Stops the per-frame update() calls.
  void unscheduleUpdate();
  /// Calls `callback` every frame under `key`, until unscheduled.
  void schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, -1, 0, key);
  }
  /// Calls `callback` every `interval` seconds under `key`, until unscheduled.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, -1, 0, key);
  }
  /// See Scheduler::schedule: repeat n gives n + 1 calls, -1 repeats for ever.
  void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                const std::string& key);
  /// Calls `callback` once, `delay` seconds from now, under `key`.
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  /// Stops the timer under `key` (nothing when none).
  void unschedule(const std::string& key);
  /// Whether a timer runs under `key`.
  bool isScheduled(const std::string& key) const;
  /// Stops every timer of the node and its update().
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
/// name ("Sprite"); "null" for no node; any thread.
std::string className(const Node* node);

}  // namespace engine
