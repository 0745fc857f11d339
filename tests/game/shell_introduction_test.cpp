// The introduction card over character selection: its voice lines in order, its timed close that
// starts the screen below, Skip, the touches it swallows, and cards that match no screen.

#include <gtest/gtest.h>

#include <cmath>

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/character_selection.h"
#include "game/shell/introduction_cards.h"
#include "game/shell/introduction_screen.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/game/shell_fixture.h"

namespace {

constexpr const char* kFirstLine =
    "Select a character and play a wonderful journey to be a Mr Zentavo.mp3";
constexpr const char* kSecondLine =
    "There will be multiple character options with different countries.mp3";
constexpr const char* kChoiceVoice = "Select Your Favourite Character.mp3";

// Keeps the opening time, the screen and its card for tests that measure from the moment the card
// appeared.
class IntroductionTest : public ShellTest {
 protected:
  // Character selection opened straight after the launch; the card comes with it.
  void openCharacterSelection() {
    launch();
    // Replaces the splash directly, which skips the title. The step makes the new scene the
    // running one before the clock and the screen are read.
    ReplaceScene(CharacterSelection::createScene());
    h_.step();
    opened_ = h_.time();
    selection_ = screen<CharacterSelection>();
    ASSERT_NE(selection_, nullptr);
    card_ = selection_->getIntroduction();
    ASSERT_NE(card_, nullptr);
  }

  // Steps until `file` has been played `count` times; answers the time, or -1 after `seconds`.
  double timeOfPlay(const char* file, int count, double seconds) {
    // The count covers plays since the events were last cleared, so a sound already played often
    // enough is answered at once with the present time. The limit is tested before a step, so the
    // last step may end slightly past it.
    double end = h_.time() + seconds;
    while (effectPlays(file) < count) {
      if (h_.time() > end) return -1;
      h_.step();
    }
    return h_.time();
  }

  // Asks the screen for the tag instead of using card_, so it still works after the card has been
  // removed.
  bool cardShown() const { return selection_->getChildByTag(555) != nullptr; }

  double opened_ = 0;
  CharacterSelection* selection_ = nullptr;
  IntroductionScreen* card_ = nullptr;
};

TEST(IntroductionCards, EveryCardReadsForItsStatedTimeAndOthersAreNone) {
  for (int number = 1; number <= 18; ++number) {
    const IntroductionCard* card = FindIntroductionCard(number);
    ASSERT_NE(card, nullptr) << number;
    float sum = 0;
    for (const VoiceLine& line : card->voice) sum += line.seconds;
    // Card 3, which no screen shows, is listed with 11.11 s for lines of 12.99 s.
    if (number != 3) {
      EXPECT_NEAR(sum, card->total, 0.005) << number;
    }
    EXPECT_FALSE(card->text.empty()) << number;
    EXPECT_EQ(card->picture.empty(), number == 3) << number;
  }
  // 0 and 19 lie just outside the valid range of 1 to 18.
  EXPECT_EQ(FindIntroductionCard(0), nullptr);
  EXPECT_EQ(FindIntroductionCard(19), nullptr);
}

TEST_F(IntroductionTest, EveryCardsPictureAndVoiceLinesAreInTheAssetPack) {
  // The fixture's constructor has pointed the search path at the asset pack, so these lookups go
  // there.
  const engine::Files& files = engine::Files::instance();
  for (int number = 1; number <= 18; ++number) {
    const IntroductionCard* card = FindIntroductionCard(number);
    if (!card->picture.empty()) {
      EXPECT_TRUE(files.exists(card->picture)) << card->picture;
    }
    for (const VoiceLine& line : card->voice) EXPECT_TRUE(files.exists(line.file)) << line.file;
  }
}

TEST_F(IntroductionTest, CardOneIsShownOverTheScreenAndReportsItself) {
  openCharacterSelection();
  EXPECT_EQ(card_->getLocalZOrder(), 100000);
  EXPECT_EQ(card_->getTag(), 555);
  EXPECT_FLOAT_EQ(card_->getTotalVoiceTime(), 9.13f);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the text free.
  EXPECT_EQ(card_->getText()->getString().rfind("Select a character", 0), 0u);
  const std::string prefix = "Mr.Zentavo Competition Mr.Quorvane Contest : ";
  // Guards the index below: with fewer than two names, size() - 2 would wrap round. Only the last
  // two names are compared, so names reported earlier do not matter.
  ASSERT_GE(screens_.size(), 2u);
  EXPECT_EQ(screens_[screens_.size() - 2], prefix + "IntroductionScreen");
  EXPECT_EQ(screens_.back(), prefix + "CharacterSelection");
}

TEST_F(IntroductionTest, VoiceLinesFollowOneAnotherAndTheCardStartsTheScreenWhenItCloses) {
  openCharacterSelection();
  // The first line comes 2.0 s after opening and the second 4.07 s later, at about 6.07 s.
  double first = timeOfPlay(kFirstLine, 1, 3.0);
  EXPECT_NEAR(first - opened_, 2.0, 0.02);
  double second = timeOfPlay(kSecondLine, 1, 5.0);
  EXPECT_NEAR(second - first, 4.07, 0.02);

  // The card is due to go at 9.13 + 2.5 + 0.5 = 12.13 s, between these two looks.
  h_.runUntil(opened_ + 12.0);
  EXPECT_TRUE(cardShown());
  EXPECT_EQ(effectPlays(kChoiceVoice), 0);
  h_.runUntil(opened_ + 12.2);
  EXPECT_FALSE(cardShown());
  // The start method plays the choice voice 1 s after the card has closed (9.13 + 2.5 + 0.5 s).
  double choice = timeOfPlay(kChoiceVoice, 1, 2.0);
  EXPECT_NEAR(choice - opened_, 13.13, 0.03);
}

TEST_F(IntroductionTest, SkipCutsTheVoiceAndStartsTheScreenSoonerOnlyOnce) {
  openCharacterSelection();
  h_.runUntil(opened_ + 3.0);
  tapNode(card_->getSkip());
  double tapped = h_.time();
  // An opacity of 254 instead of 255 shows that the tap was taken. The second tap adds no sound.
  EXPECT_EQ(card_->getSkip()->getOpacity(), 254);
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);
  EXPECT_TRUE(h_.audio().playingEffects().size() == 1u);  // only the tap: the line was cut
  tapNode(card_->getSkip());
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);

  double choice = timeOfPlay(kChoiceVoice, 1, 3.0);
  EXPECT_NEAR(choice - tapped, 0.9 + 1.0, 0.03);
  EXPECT_FALSE(cardShown());
  // 14.0 s is past both 6.07 s, when the second line would have played, and 13.13 s, when the
  // timed close would have led to the choice voice. Skip must have cancelled both.
  h_.runUntil(opened_ + 14.0);
  EXPECT_EQ(effectPlays(kSecondLine), 0);
  EXPECT_EQ(effectPlays(kChoiceVoice), 1);
}

TEST_F(IntroductionTest, TouchesOnTheCardReachNothingBelow) {
  openCharacterSelection();
  h_.runUntil(opened_ + 2.0);
  tapNode(selection_->getNextArrow());
  tapNode(selection_->getPicture(1));
  EXPECT_EQ(selection_->getCurrentPage(), 1);
  // A pick would have set isReset to false, as the character selection tests show.
  EXPECT_TRUE(isReset);
  EXPECT_EQ(effectPlays("arrow tap character.mp3"), 0);
  EXPECT_TRUE(cardShown());
}

TEST_F(IntroductionTest, TouchesDuringTheTimedCloseStillReachNothingBelow) {
  openCharacterSelection();
  // The timed close begins at 9.13 + 2.5 s; the card goes half a second later.
  h_.runUntil(opened_ + 11.8);
  ASSERT_TRUE(cardShown());
  tapNode(selection_->getPicture(1));
  tapNode(selection_->getNextArrow());
  EXPECT_TRUE(isReset);
  EXPECT_EQ(selection_->getCurrentPage(), 1);
  EXPECT_EQ(effectPlays("arrow tap character.mp3"), 0);
  h_.runUntil(opened_ + 12.2);
  EXPECT_FALSE(cardShown());
  // The voice is not due until 13.13 s, so the card's removal alone must not have played it.
  EXPECT_EQ(effectPlays(kChoiceVoice), 0);
}

TEST_F(IntroductionTest, SkipTappedWhileTheCardClosesItselfIsIgnored) {
  openCharacterSelection();
  h_.runUntil(opened_ + 11.8);
  ASSERT_TRUE(cardShown());
  tapNode(card_->getSkip());
  EXPECT_EQ(card_->getSkip()->getOpacity(), 255);
  EXPECT_EQ(effectPlays("Other button.mp3"), 0);
  // The screen starts once, when the timed close ends, not 0.9 s after the tap.
  double choice = timeOfPlay(kChoiceVoice, 1, 3.0);
  // A tap that counted would bring the voice at about 11.8 + 0.9 + 1.0 = 13.7 s, well outside this
  // tolerance.
  EXPECT_NEAR(choice - opened_, 13.13, 0.03);
  h_.runUntil(opened_ + 16.0);
  EXPECT_FALSE(cardShown());
  EXPECT_EQ(effectPlays(kChoiceVoice), 1);
}

TEST_F(IntroductionTest, ACardMeantForAnotherScreenStartsNothing) {
  openCharacterSelection();
  engine::Layer* other = engine::Layer::create();
  selection_->addChild(other, 200000);
  // The number is set before each create, so the two cards differ although the calls are the same.
  WhichIntroduction = 1;
  other->addChild(IntroductionScreen::create());  // card 1 on a parent of another class
  WhichIntroduction = 2;
  // The reference keeps the card alive after it leaves the tree, so that its parent can still be
  // asked for below.
  engine::RefPtr<IntroductionScreen> wrongCard(IntroductionScreen::create());
  selection_->addChild(wrongCard.get(), 300000);  // card 2 on character selection
  h_.runUntil(opened_ + 19.5);
  EXPECT_TRUE(other->getChildren().empty());
  EXPECT_EQ(wrongCard->getParent(), nullptr);
  // Only the selection's own card 1 started it.
  EXPECT_EQ(effectPlays(kChoiceVoice), 1);
}

TEST_F(IntroductionTest, AnUnknownCardIsEmptyClosesAndCallsNothing) {
  launch();
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* parent = engine::Layer::create();
  scene->addChild(parent);
  ReplaceScene(scene);
  h_.step();
  WhichIntroduction = 42;
  IntroductionScreen* card = IntroductionScreen::create();
  ASSERT_NE(card, nullptr);
  parent->addChild(card);
  // Drops the sounds of the launch, so the loop at the end sees only what was played while the
  // card was up.
  h_.audio().clearEvents();
  EXPECT_TRUE(card->getText()->getString().empty());
  // With no voice time the close takes 0 + 2.5 + 0.5 = 3.0 s: still there at 2.9 s, gone at 3.1 s.
  // After that only the parent is asked, not the card.
  h_.runFor(2.9);
  EXPECT_EQ(card->getParent(), parent);
  h_.runFor(0.2);
  EXPECT_TRUE(parent->getChildren().empty());
  for (const auto& event : h_.audio().events()) EXPECT_NE(event.kind, "play") << event.file;
}

TEST_F(IntroductionTest, AMovedSpriteSpringsBackToItsPointAndComesToZOneWhileTouchIsOff) {
  openCharacterSelection();
  engine::Sprite* sprite = engine::Sprite::create("Setting_Skip.png");
  card_->addChild(sprite, 7);
  sprite->setPosition(600, 500);
  double moved = h_.time();
  card_->Touch_End_MovingSprite(sprite, {300, 200});
  EXPECT_FALSE(card_->isTouchEnabled());
  // At 0.3 s the sprite is still moving and keeps z 7. By 0.47 s it has arrived and has z 1, but
  // touch stays off until shortly after, between 0.47 s and 0.52 s.
  h_.runUntil(moved + 0.3);
  EXPECT_NE(sprite->getPosition(), engine::Vec2(300, 200));
  EXPECT_EQ(sprite->getLocalZOrder(), 7);
  h_.runUntil(moved + 0.47);
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(300, 200));
  EXPECT_EQ(sprite->getLocalZOrder(), 1);
  EXPECT_FALSE(card_->isTouchEnabled());
  h_.runUntil(moved + 0.52);
  EXPECT_TRUE(card_->isTouchEnabled());
}

}  // namespace
