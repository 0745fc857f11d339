#pragma once
// The football round's contact listener: the pairs of fixtures now touching, in the order their
// contacts began.

#include <vector>

#include <box2d/box2d.h>

class MyContactListener : public b2ContactListener {
 public:
  /// Two touching fixtures and, kept from the contact's start, their bodies.
  struct Pair {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    /// Whether the pair joins bodies `x` and `y`, in either order.
    bool joins(const b2Body* x, const b2Body* y) const {
      return (bodyA == x && bodyB == y) || (bodyA == y && bodyB == x);
    }
  };

  /// Appends the contact's (fixture A, fixture B).
  void BeginContact(b2Contact* contact) override;
  /// Removes the first pair equal to the contact's (fixture A, fixture B), in that order; nothing
  /// when there is none.
  void EndContact(b2Contact* contact) override;
  /// Nothing before or after a contact is solved: the round changes no contact's response.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  const std::vector<Pair>& pairs() const { return pairs_; }

 private:
  std::vector<Pair> pairs_;
};
