/*
 * Keeps the registered listeners and routes keys and a single touch to them. touchBegan offers the
 * touch in the order computed by ordered(), and the listeners that accept it are kept in claimed_,
 * the only ones to get its later phases. Each dispatch walks a copied list of references, so
 * handlers may add or remove listeners meanwhile; canHear is asked again before each call.
 */
#include "platform/engine/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/director.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace engine {
namespace {

// The defaults serve nodes outside the running scene: global z 0, and behind every ranked node of
// that z.
struct DrawRank {
  float globalZ = 0;
  long index = -1;
};

// The drawing order of every node under `node`: children below zero, the node, the others.
void rankNodes(const Node* node, std::unordered_map<const Node*, DrawRank>& ranks, long& next) {
  const auto& children = node->getChildren();
  size_t i = 0;
  // Needs the children sorted by local z, as it stops at the first one not below zero. Children at
  // -1, 0 and 2 make the order: first child, node, second child, third child.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    rankNodes(children[i], ranks, next);
  }
  ranks[node] = {node->getGlobalZOrder(), next++};
  for (; i < children.size(); ++i) rankNodes(children[i], ranks, next);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // A listener that is already registered is left as it is; it must be removed before it can be
  // attached elsewhere.
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->registered_ = true;
  listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  // Zero is refused because fixed listeners come either before the scene graph ones (negative) or
  // after them (positive).
  if (!listener || listener->registered_ || priority == 0) return;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->registered_ = true;
  listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  // Clearing the flag makes a dispatch already under way skip this listener, though its copied
  // list still holds it.
  listener->registered_ = false;
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
  if (it != listeners_.end()) {
    // Postpones a possible destruction until the erase is complete.
    RefPtr<EventListener> keep = *it;
    listeners_.erase(it);
  }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  // Holds the listeners until the loop is done, so none is destroyed while the iterator is in use.
  std::vector<RefPtr<EventListener>> removed;
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    if ((*it)->node_ == node) {
      (*it)->registered_ = false;
      (*it)->node_ = nullptr;
      removed.push_back(*it);
      it = listeners_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<RefPtr<EventListener>> removed;
  // The member list is emptied before any listener can be destroyed. A touch in progress is
  // forgotten as well: its later moves and end are ignored.
  removed.swap(listeners_);
  for (auto& l : removed) {
    l->registered_ = false;
    l->node_ = nullptr;
  }
  claimed_.clear();
  touchActive_ = false;
}

bool EventDispatcher::canHear(const EventListener& listener) {
  if (!listener.registered_ || !listener.enabled_) return false;
  if (!listener.node_) return true;
  return listener.node_->isRunning() && !listener.node_->isPaused();
}

// Ranks are rebuilt from the running scene on every call, so changes to the tree count from the
// next touch or key on, at the cost of a full walk.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind) const {
  std::unordered_map<const Node*, DrawRank> ranks;
  long next = 0;
  if (Scene* scene = Director::instance().getRunningScene()) rankNodes(scene, ranks, next);
  struct Entry {
    RefPtr<EventListener> listener;
    int group;  // 0: fixed below zero, 1: scene graph, 2: fixed above zero
    float globalZ;
    long index;
  };
  std::vector<Entry> entries;
  for (const auto& l : listeners_) {
    if (l->kind_ != kind) continue;
    if (l->node_) {
      auto it = ranks.find(l->node_);
      DrawRank rank = it == ranks.end() ? DrawRank{} : it->second;
      entries.push_back({l, 1, rank.globalZ, rank.index});
    } else {
      // For fixed listeners the index field carries the priority, sorted ascending: -5, -1, then
      // the scene graph, then 3.
      entries.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, 0, l->fixedPriority_});
    }
  }
  // Stability keeps listeners of equal fixed priority in the order they were added.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.group != 1) return a.index < b.index;
    if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;  // drawn last hears first
    return a.index > b.index;
  });
  std::vector<RefPtr<EventListener>> result;
  result.reserve(entries.size());
  for (auto& e : entries) result.push_back(std::move(e.listener));
  return result;
}

void EventDispatcher::touchBegan(Vec2 location, Vec2 inView) {
  // A second touch is ignored until the first has ended or been cancelled.
  if (!enabled_ || touchActive_) return;
  // The reference in touch_ keeps the touch alive across frames, past the pool drain that ends
  // each one.
  touch_ = RefPtr<Touch>(createAutoreleased<Touch>());
  touch_->begin(0, location, inView);
  touchActive_ = true;
  claimed_.clear();
  Event event(Event::Type::Touch);
  for (auto& l : ordered(EventListener::Kind::TouchOneByOne)) {
    if (!canHear(*l)) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
    if (!listener->onTouchBegan) continue;
    event.setCurrentTarget(listener->getNode());
    if (listener->onTouchBegan(touch_.get(), &event)) {
      claimed_.emplace_back(listener);
      // Accepting alone lets listeners further down claim the touch too; only a swallowing one
      // ends the search.
      if (listener->isSwallowTouches()) break;
    }
    if (event.isStopped()) break;
  }
}

void EventDispatcher::touchMoved(Vec2 location, Vec2 inView) {
  if (!touchActive_) return;
  // The position is followed even while dispatch is disabled, so it is current once handlers are
  // called again.
  touch_->moveTo(location, inView);
  if (enabled_) finishTouch(Phase::Moved);
}

void EventDispatcher::touchEnded(Vec2 location, Vec2 inView) {
  if (!touchActive_) return;
  touch_->moveTo(location, inView);
  // While disabled the handlers are skipped, but the touch is still closed, so the next one can
  // begin.
  if (enabled_) finishTouch(Phase::Ended);
  touchActive_ = false;
  claimed_.clear();
}

void EventDispatcher::touchCancelled() {
  if (!touchActive_) return;
  if (enabled_) finishTouch(Phase::Cancelled);
  touchActive_ = false;
  claimed_.clear();
}

void EventDispatcher::finishTouch(Phase phase) {
  Event event(Event::Type::Touch);
  RefPtr<Touch> touch = touch_;
  // Works on a copy, as a handler may empty claimed_, for example by removing all listeners. The
  // event is new for each phase, so stopping it affects the remaining claimants in this phase
  // only.
  for (auto& listener : std::vector(claimed_)) {
    if (!canHear(*listener)) continue;
    event.setCurrentTarget(listener->getNode());
    auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                    : phase == Phase::Ended ? listener->onTouchEnded
                                            : listener->onTouchCancelled;
    if (handler) handler(touch.get(), &event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::keyPressed(KeyCode key) {
  dispatchKey(key, &EventListenerKeyboard::onKeyPressed);
}

void EventDispatcher::keyReleased(KeyCode key) {
  dispatchKey(key, &EventListenerKeyboard::onKeyReleased);
}

// The member pointer selects the pressed or released callback. Keys are not claimed: a release is
// offered afresh, whoever handled the press.
void EventDispatcher::dispatchKey(KeyCode key, KeyHandler EventListenerKeyboard::*handler) {
  if (!enabled_) return;
  Event event(Event::Type::Keyboard);
  for (auto& l : ordered(EventListener::Kind::Keyboard)) {
    auto* listener = static_cast<EventListenerKeyboard*>(l.get());
    if (!canHear(*listener) || !(listener->*handler)) continue;
    event.setCurrentTarget(listener->getNode());
    (listener->*handler)(key, &event);
    if (event.isStopped()) break;
  }
}

}  // namespace engine
