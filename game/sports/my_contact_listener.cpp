/*
 * Keeps a list of touching fixture pairs up to date from the physics world's begin and end
 * callbacks, so that game code can ask about contacts between steps.
 */
#include "game/sports/my_contact_listener.h"

#include <algorithm>

void MyContactListener::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  pairs_.push_back({a, b, a->GetBody(), b->GetBody()});
}

void MyContactListener::EndContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  auto it = std::find_if(pairs_.begin(), pairs_.end(), [a, b](const Pair& pair) {
    return pair.fixtureA == a && pair.fixtureB == b;
  });
  // Erasing one entry keeps the remaining pairs in their starting order.
  if (it != pairs_.end()) pairs_.erase(it);
}

void MyContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

void MyContactListener::PostSolve(b2Contact*, const b2ContactImpulse*) {}
