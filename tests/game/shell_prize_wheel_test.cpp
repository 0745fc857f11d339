#include "game/shell/spin_the_wheel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/shell/level_screen.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/layer.h"
#include "platform/engine/random.h"
#include "tests/game/screen_fixture.h"

namespace {

// A level screen stand-in that counts the touches reaching it, with the wheel over it.
class PrizeWheel : public ScreenTest {
 protected:
  SpinTheWheel* showWheel() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* host = engine::Layer::create();
    scene->addChild(host);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so the count goes up for each touch that the wheel above
    // lets through.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++screenTouches_;
      return true;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, host);
    SpinTheWheel* wheel = SpinTheWheel::create();
    // The high z order puts the wheel in front of the host, so with scene-graph priority its
    // listeners are asked first.
    host->addChild(wheel, 10000, 555);
    wheel->setScaleX(0.8f);
    ReplaceScene(scene);
    h_.step();
    return wheel;
  }

  int screenTouches_ = 0;
};

TEST_F(PrizeWheel, BuildingItRaisesTheNextLevelAndTellsTheMap) {
  is_Level = 3;
  std::vector<std::string> screens;
  GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
  SpinTheWheel* wheel = SpinTheWheel::create();
  GoogleAnalytics::setScreenHook({});
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(screens,
            std::vector<std::string>{"Mr.Zentavo Competition Mr.Quorvane Contest : SpinTheWheel"});
  // create() alone moves the level from 3 to 4, so building a second wheel would move it again.
  EXPECT_EQ(is_Level, 4);
  EXPECT_TRUE(is_Level_got_Price);
  // The level button is parked far outside the visible area, where no tap can hit it.
  EXPECT_EQ(wheel->getLevelButton()->getPosition(), engine::Vec2(100000, 100000));
}

TEST_F(PrizeWheel, TheNextLevelStopsAtEleven) {
  is_Level = 11;
  SpinTheWheel::create();
  EXPECT_EQ(is_Level, 11);
}

TEST_F(PrizeWheel, EightDifferentPrizesNoneOfThemTheLastOneWon) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    engine::Random::instance().seed(seed);
    // Runs through every prize number as the last one won: seed 15 gives 16, seed 16 gives 1 and
    // seed 20 gives 5.
    temp_string = static_cast<int>(seed % 16) + 1;
    SpinTheWheel* wheel = SpinTheWheel::create();
    std::set<int> prizes;
    for (int k = 0; k < SpinTheWheel::kSlots; ++k) {
      int prize = wheel->getPrize(k);
      EXPECT_GE(prize, 1);
      EXPECT_LE(prize, 16);
      EXPECT_NE(prize, temp_string) << "seed " << seed;
      prizes.insert(prize);
    }
    // A set drops duplicates, so a size of 8 means that no prize appears in two slots.
    EXPECT_EQ(prizes.size(), 8u) << "seed " << seed;
  }
}

TEST(PrizeWheelAngles, ExactlyFourBaseAnglesAreNudgedOffTheSlotEdges) {
  for (unsigned m = 0; m <= 60; ++m) {
    int base = 2700 + 9 * static_cast<int>(m);
    int expected = base;
    // For m = 15 the base is 2835, which is 315 degrees after whole turns, close to the edge
    // between slots 1 and 0. Ten more give 325, well inside slot 0.
    if (m == 15 || m == 34 || m == 39 || m == 55) expected = base + 10;
    EXPECT_EQ(SpinTheWheel::SpinAngle(m), expected) << m;
    // Draws repeat after 61 values, so 61 gives 2700 again, just like 0.
    EXPECT_EQ(SpinTheWheel::SpinAngle(m + 61), expected) << m;
  }
}

TEST(PrizeWheelAngles, TheRestAngleChoosesTheSlot) {
  struct Case {
    float degrees;
    int slot;
  };
  // The cases stand in pairs on both sides of each edge, and slot numbers fall as the angle grows.
  // The slots are not equally wide, so the edges cannot be computed from 360 / 8. The last case
  // shows that whole turns are dropped: 2930 becomes 50, which is slot 6.
  for (Case c :
       {Case{0, 7}, Case{42.9f, 7}, Case{43, 6}, Case{87, 6}, Case{88, 5}, Case{129, 5},
        Case{130, 4}, Case{176, 4}, Case{177, 3}, Case{223, 3}, Case{224, 2}, Case{268, 2},
        Case{269, 1}, Case{316, 1}, Case{317, 0}, Case{359.5f, 0}, Case{360 * 8 + 50, 6}}) {
    EXPECT_EQ(SpinTheWheel::SlotAt(c.degrees), c.slot) << c.degrees;
  }
}

TEST_F(PrizeWheel, ASpinFromThePlayersTapShowsThePrizeAtTheRestAngleAndReturnsToTheMap) {
  is_Level = 2;
  SpinTheWheel* wheel = showWheel();
  EXPECT_EQ(is_Level, 3);
  h_.runFor(1.0);

  // Taps beside the button are swallowed and spin nothing.
  h_.tap({100, 100});
  EXPECT_EQ(screenTouches_, 0);
  EXPECT_EQ(effectPlays("common tap.mp3"), 0);

  double tapped = h_.time();
  tapNode(wheel->getSpinButton());
  EXPECT_EQ(effectPlays("common tap.mp3"), 1);
  EXPECT_EQ(screenTouches_, 1);  // the spinning tap goes on below
  int angle = wheel->getAngle();
  // The smallest draw is 2700 and the largest 3240, so these bounds hold for every draw.
  EXPECT_GE(angle, 2700);
  EXPECT_LE(angle, 3250);

  h_.runFor(0.5);
  tapNode(wheel->getSpinButton());  // already spinning
  EXPECT_EQ(effectPlays("common tap.mp3"), 1);

  expectOneMoreAt(tapped + 1.0, [this] { return effectPlays("wheel spin_1.mp3"); });

  h_.runUntil(tapped + 8.97);
  float rest = wheel->getWheel()->getRotation();
  EXPECT_EQ(wheel->getWheel()->getNumberOfRunningActions(), 0u);
  // The wheel stops slightly short of the drawn angle, by less than three degrees, so its real
  // rotation has to be read rather than assumed.
  EXPECT_LT(rest, static_cast<float>(angle));
  EXPECT_GT(rest, static_cast<float>(angle) - 3.0f);
  h_.runUntil(tapped + 9.45);
  EXPECT_FLOAT_EQ(wheel->getWheel()->getRotation(), rest);
  EXPECT_EQ(effectPlays("last rays jump object_2.mp3"), 0);

  h_.runUntil(tapped + 9.52);
  int slot = SpinTheWheel::SlotAt(rest);
  // getAngle() changes its meaning here: until now it held the drawn angle with its full turns,
  // and from now on it holds the rest angle within one turn. A rest at 2698 would give 178.
  EXPECT_EQ(wheel->getAngle(), static_cast<int>(rest) % 360);
  // The prize is stored in temp_string, which is also the value that the next wheel leaves out of
  // its slots.
  EXPECT_EQ(temp_string, wheel->getPrize(slot));
  // The winning sprite now hangs directly on the overlay and no longer turns with the wheel.
  EXPECT_EQ(wheel->getPrizeSprite(slot)->getParent(), wheel);
  EXPECT_EQ(effectPlays("last rays jump object_2.mp3"), 1);

  expectOneMoreAt(tapped + 11.0, [this] { return effectPlays("last rays particle_3.mp3"); });

  expectAdThenFadeToMap(tapped + 12.5);
  // The map walks its pin on from the level just closed.
  Level_Screen* map = screen<Level_Screen>();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(is_Level_got_Price);
  h_.runFor(4.0);
  // The level started at 2 and building the wheel made it 3, so the map's pin walks from spot 2 to
  // spot 3.
  EXPECT_EQ(map->getRestingPoint(), Level_Screen::SpotPosition(3));
  EXPECT_TRUE(map->isTouchEnabled());
}

// The wheel rests about 2 degrees short of the drawn angle, and from a few drawn angles that is
// the slot before; the prize is the slot it rests on.
TEST_F(PrizeWheel, ThePrizeIsTheSlotTheWheelRestsOnWhenTheDrawnAngleIsPastAnEdge) {
  SpinTheWheel* wheel = nullptr;
  // Tries seeds until a draw lies just past an edge. A draw of 2745 would do: it is 225 degrees,
  // slot 2, while two degrees less is 223, slot 3. The limit makes the search fail at the
  // assertion below if no seed fits.
  for (unsigned seed = 1; seed <= 500 && !wheel; ++seed) {
    engine::Random::instance().seed(seed);
    SpinTheWheel* shown = showWheel();
    h_.runFor(1.0);
    tapNode(shown->getSpinButton());
    float drawn = static_cast<float>(shown->getAngle());
    if (SpinTheWheel::SlotAt(drawn) != SpinTheWheel::SlotAt(drawn - 2.0f)) wheel = shown;
  }
  ASSERT_NE(wheel, nullptr);
  double tapped = h_.time();
  // The drawn slot has to be read now, because the wheel later replaces this angle with the one it
  // rests at.
  int drawnSlot = SpinTheWheel::SlotAt(static_cast<float>(wheel->getAngle()));

  // At 9.2 s the wheel has stopped but the prize has not been chosen yet, so the rest slot is
  // worked out independently of it.
  h_.runUntil(tapped + 9.2);
  int restSlot = SpinTheWheel::SlotAt(wheel->getWheel()->getRotation());
  // Makes sure that the two slots really differ; otherwise the checks below could not tell which
  // angle decided the prize.
  ASSERT_NE(restSlot, drawnSlot);
  h_.runUntil(tapped + 9.52);
  EXPECT_EQ(temp_string, wheel->getPrize(restSlot));
  EXPECT_EQ(wheel->getPrizeSprite(restSlot)->getParent(), wheel);
  // The sprite of the drawn slot stays where it was, so the prize shown and the prize stored both
  // come from the rest slot.
  EXPECT_NE(wheel->getPrizeSprite(drawnSlot)->getParent(), wheel);
}

}  // namespace
