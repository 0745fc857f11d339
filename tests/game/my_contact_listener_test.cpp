/*
 * Checks the listener's list of touching pairs against a real Box2D world. One step begins three
 * contacts, destroying a body ends one of them, and a second listener is called by hand to cover
 * an end that had no begin.
 */
#include "game/sports/my_contact_listener.h"

#include <gtest/gtest.h>

namespace {

// Three balls resting in a row on a floor: three touching contacts, begun in one step.
struct Row {
  b2World world{b2Vec2(0, -10)};
  MyContactListener listener;
  b2Body* floor = nullptr;
  std::vector<b2Body*> balls;
  Row() {
    world.SetContactListener(&listener);
    b2BodyDef def;
    floor = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(10, 0.5f);
    floor->CreateFixture(&box, 0);
    for (int i = 0; i < 3; ++i) {
      def.type = b2_dynamicBody;
      // The floor's top is at 0.5 and a ball's lowest point at 1.4 - 1 = 0.4, so each ball
      // overlaps the floor from the first step. Centres 3 apart with radius 1 keep the balls from
      // touching each other.
      def.position.Set(-3.0f + 3 * i, 1.4f);
      b2Body* ball = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = 1;
      ball->CreateFixture(&circle, 1);
      balls.push_back(ball);
    }
    world.Step(1.0f / 60, 10, 10);
  }
};

TEST(MyContactListener, KeepsTouchingPairsInTheOrderTheyBeganAndDropsEndedOnes) {
  Row row;
  ASSERT_EQ(row.listener.pairs().size(), 3u);
  for (b2Body* ball : row.balls) {
    int found = 0;
    for (const auto& pair : row.listener.pairs()) found += pair.joins(row.floor, ball) ? 1 : 0;
    EXPECT_EQ(found, 1);
  }
  // Copies, because removing a pair changes the list that references would point into.
  const MyContactListener::Pair first = row.listener.pairs()[0];
  const MyContactListener::Pair last = row.listener.pairs()[2];
  // The middle ball goes: its contact ends and the others keep their order.
  b2Body* middle = row.listener.pairs()[1].bodyA == row.floor ? row.listener.pairs()[1].bodyB
                                                              : row.listener.pairs()[1].bodyA;
  // Box2D ends a destroyed body's contacts within this call, so no further step is needed.
  row.world.DestroyBody(middle);
  ASSERT_EQ(row.listener.pairs().size(), 2u);
  EXPECT_EQ(row.listener.pairs()[0].fixtureA, first.fixtureA);
  EXPECT_EQ(row.listener.pairs()[0].fixtureB, first.fixtureB);
  EXPECT_EQ(row.listener.pairs()[1].fixtureA, last.fixtureA);
}

TEST(MyContactListener, EndingAContactThatNeverBeganChangesNothing) {
  Row row;
  MyContactListener other;
  // The head of the world's list of three contacts, so GetNext below gives another live one. The
  // second listener is not attached to the world and hears only the direct calls made here.
  b2Contact* contact = row.world.GetContactList();
  ASSERT_NE(contact, nullptr);
  other.EndContact(contact);
  EXPECT_TRUE(other.pairs().empty());
  other.BeginContact(contact);
  ASSERT_EQ(other.pairs().size(), 1u);
  // Another contact, not begun here, leaves the one pair alone.
  other.EndContact(contact->GetNext());
  EXPECT_EQ(other.pairs().size(), 1u);
  other.EndContact(contact);
  EXPECT_TRUE(other.pairs().empty());
}

}  // namespace
