/*
 * Deletes objects when their count reaches zero and queues deferred releases in one process-wide
 * list.
 */
#include "platform/engine/ref.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {
std::vector<Ref*>& pool() {
  static std::vector<Ref*> objects;
  return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::release() {
  assert(references_ > 0);
  if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::add(this);
  return this;
}

void AutoreleasePool::add(Ref* object) {
  pool().push_back(object);
}

void AutoreleasePool::drain() {
  while (!pool().empty()) {
    // Releasing may run destructors that queue more objects, so the batch is detached first to
    // keep its iterators valid.
    std::vector<Ref*> batch;
    batch.swap(pool());
    for (Ref* object : batch) object->release();
  }
}

size_t AutoreleasePool::size() {
  return pool().size();
}

}  // namespace engine
