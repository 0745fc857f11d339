#pragma once
// The process-wide cache of physics shape lists: each list file is read once, and a named
// shape's fixtures are added to Box2D bodies from it. All on the frame thread.

#include <set>
#include <string>

#include "platform/shapes/shape_list.h"

class b2Body;

namespace shapes {

class ShapeCache {
 public:
  /// The one cache, made on first use.
  static ShapeCache& instance();

  /// Reads the shape list `file` (through the search paths) into the cache; a file already read
  /// is not read again. False, with a log line, when it is missing or not a shape list. A shape
  /// name that an earlier file holds takes the later file's shape.
  bool addShapesWithFile(const std::string& file);

  /// Adds the fixtures of the shape `name` to `body`, in the list's order, with the list's
  /// shapes, densities, frictions, restitutions, sensor flags and filters, and answers how many.
  /// An unknown name (or a null body) adds nothing and writes a log line.
  int addFixturesToBody(b2Body* body, const std::string& name) const;

  /// The shape `name`, owned by the cache until reset(); null when no list read holds it.
  const BodySpec* shape(const std::string& name) const;

  /// Forgets every list and shape.
  void reset();

 private:
  std::set<std::string> files_;
  ShapeList shapes_;
};

/// Empties the process-wide shape cache (hosts that run the game more than once in a process).
void ResetShapeCache();

}  // namespace shapes
