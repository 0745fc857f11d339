#pragma once
// A sprite that stands for Box2D bodies. Each body attached to it points at it through its user
// data and keeps it alive while the body exists; the sprite destroys its bodies in its clean-up,
// while their world still lives. Nothing else destroys them.

#include <string>
#include <vector>

#include "platform/engine/sprite.h"

class b2Body;

class PhysicsSprite : public engine::Sprite {
 public:
  /// A sprite of picture `file`; an empty one when the picture is missing (the engine logs it).
  static PhysicsSprite* create(const std::string& file);

  /// Makes this sprite the node `body` drives (null is ignored); the body keeps it alive.
  void attachBody(b2Body* body);
  /// Destroys `body` when it is one of this sprite's; any other body is left alone.
  void destroyBody(b2Body* body);
  /// Destroys every body of this sprite.
  void destroyBodies();
  const std::vector<b2Body*>& getBodies() const { return bodies_; }

  /// Destroys this sprite's bodies, then cleans up as every node does.
  void cleanup() override;

 private:
  std::vector<b2Body*> bodies_;
};

/// The node that `body` drives, or null for a body that stands for no node.
engine::Node* NodeOfBody(const b2Body* body);
