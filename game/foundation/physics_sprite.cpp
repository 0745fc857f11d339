/*
 * Ties a sprite's life to its Box2D bodies: attaching a body retains the sprite once and
 * destroying that body releases it once, so the sprite has one hold for each entry in bodies_. The
 * user data leads back from a body to its node.
 */
#include "game/foundation/physics_sprite.h"

#include <algorithm>

#include <box2d/box2d.h>

PhysicsSprite* PhysicsSprite::create(const std::string& file) {
  PhysicsSprite* sprite = engine::createAutoreleased<PhysicsSprite>();
  if (sprite && !file.empty()) sprite->setTexture(file);
  return sprite;
}

void PhysicsSprite::attachBody(b2Body* body) {
  // A second entry for the same body would add a hold that its single destruction never gives
  // back.
  if (!body || std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) return;
  // Stored as engine::Node*, the exact type NodeOfBody casts back to.
  body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<engine::Node*>(this));
  bodies_.push_back(body);
  retain();
}

void PhysicsSprite::destroyBody(b2Body* body) {
  auto it = std::find(bodies_.begin(), bodies_.end(), body);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  body->GetUserData().pointer = 0;
  body->GetWorld()->DestroyBody(body);
  // The body's hold goes last: it may have been the only one.
  release();
}

void PhysicsSprite::destroyBodies() {
  // Each destroyBody drops a hold, and the last could delete the sprite while the loop still reads
  // bodies_.
  engine::RefPtr<PhysicsSprite> keep(this);
  while (!bodies_.empty()) destroyBody(bodies_.back());
}

void PhysicsSprite::cleanup() {
  destroyBodies();
  engine::Sprite::cleanup();
}

engine::Node* NodeOfBody(const b2Body* body) {
  if (!body) return nullptr;
  return reinterpret_cast<engine::Node*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}
