#pragma once
// Reference counting: every engine object starts with one reference; `autorelease` hands that
// reference to the pool, which drops it at the end of the frame. Counts are not atomic: objects,
// their references and the pool belong to the frame thread.

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  /// Adds one reference; the caller owns it until a matching release().
  void retain() { ++references_; }
  /// Drops one reference; the object is deleted when none is left.
  void release();
  /// Queues one release for the end of the current frame and returns the object.
  Ref* autorelease();
  /// How many references are held now (queued autoreleases count).
  unsigned referenceCount() const { return references_; }

 protected:
  Ref() = default;

 private:
  unsigned references_ = 1;
};

/// The pool of objects to release at the end of the frame.
class AutoreleasePool {
 public:
  /// Queues one release of `object` for the next drain; the pool owns that reference.
  static void add(Ref* object);
  /// Releases every queued object (objects queued while draining are released too).
  static void drain();
  /// How many releases wait for the next drain.
  static size_t size();
};

/// Builds a T and runs `init(args...)` on it: an autoreleased object, or null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

/// A counted reference: retains what it holds and releases it when it lets go.
template <class T>
class RefPtr {
 public:
  /// Holds nothing.
  RefPtr() = default;
  /// Holds `object`, retaining it (null holds nothing).
  RefPtr(T* object) : object_(object) {  // NOLINT: implicit by design
    if (object_) object_->retain();
  }
  /// Copies and moves share or take over the reference as usual.
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  /// Releases what it holds.
  ~RefPtr() {
    if (object_) object_->release();
  }

  /// What it holds (null when nothing); the pointer is valid while the RefPtr holds it.
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  /// Releases what it holds and holds nothing.
  void reset() { *this = RefPtr(); }
  /// Whether the two hold the same object.
  bool operator==(const RefPtr& other) const { return object_ == other.object_; }
  bool operator==(const T* other) const { return object_ == other; }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
