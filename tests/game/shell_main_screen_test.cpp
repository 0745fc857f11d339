// The splash and the title screen as a player meets them: the half-second splash, the banner
// squeeze, the voice and music switches, the privacy link, the title's voice lock, the back key
// and the ways Play leads on.

#include <gtest/gtest.h>

#include "game/foundation/game_state.h"
#include "game/shell/main_screen.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "tests/game/shell_fixture.h"

namespace {

// Compared whole with what the title reports, so a blank beside the colon would fail the test; the
// sports panels report theirs with a blank on either side of it.
constexpr const char* kTitleName = "Mr.Zentavo Competition Mr.Quorvane Contest:MainScreen";

// The tests count from opened_, the moment the title was first seen running, because its voice,
// lock and pulses are timed from its opening and not from the launch.
class TitleScreenTest : public ShellTest {
 protected:
  // Launches and plays on to the first frame of the title screen.
  void openTitle() {
    launch();
    // The ASSERT_ macros return without a value, so this helper has to stay void. The limit of one
    // second leaves ample room for the half-second splash.
    ASSERT_TRUE(runUntilShowing("MainScreen", 1.0));
    opened_ = h_.time();
    title_ = screen<MainScreen>();
    ASSERT_NE(title_, nullptr);
  }

  double opened_ = 0;
  MainScreen* title_ = nullptr;
};

TEST_F(TitleScreenTest, SplashHoldsHalfASecondThenTheTitleComesWithoutATransition) {
  launch();
  EXPECT_EQ(showing(), "SplashScreen");
  // The splash takes no input: neither a tap nor the back key does anything.
  h_.tap({512, 384});
  h_.back();
  // This is harness time counted from the launch, just short of the half second. The title must
  // then come within 0.1 s, and the check below accepts an arrival up to 0.55.
  h_.runUntil(0.49);
  EXPECT_EQ(showing(), "SplashScreen");
  ASSERT_TRUE(runUntilShowing("MainScreen", 0.1));
  EXPECT_NEAR(h_.time(), 0.5, 0.05);
  // A back key on the title reaches the host as getInstance, so a count of 0 shows that the one
  // pressed on the splash was not passed on.
  EXPECT_EQ(hostCallCount("getInstance"), 0);
  // The splash reports no screen name; the title writes its colon without blanks.
  ASSERT_FALSE(screens_.empty());
  EXPECT_EQ(screens_.front(), kTitleName);
  // The ordinary way out writes no isObbLoaded entry; that key belongs to CheckOBB, which the next
  // test calls by hand.
  EXPECT_EQ(h_.settings().saved().count("isObbLoaded"), 0u);
}

TEST_F(TitleScreenTest, TheUnusedDataPollLeavesOnlyOnceTheDataIsLoaded) {
  launch();
  auto* splash = screen<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  // With its own timer left running, the splash would move on after half a second whatever the
  // poll did, and the wait below would prove nothing.
  splash->unschedule(&SplashScreen::RunMyScene);
  splash->CheckOBB(0);
  h_.runFor(1.0);
  EXPECT_EQ(showing(), "SplashScreen");

  engine::Settings::instance().setBool("isObbLoaded", true);
  splash->CheckOBB(0);
  // The default given is true, so false can only come from a stored value: the poll has taken the
  // flag back.
  EXPECT_FALSE(engine::Settings::instance().getBool("isObbLoaded", true));
  // Leaving takes another half second after the successful poll, so the splash still shows at 0.45
  // s and the title has to be there by 0.55 s.
  h_.runFor(0.45);
  EXPECT_EQ(showing(), "SplashScreen");
  ASSERT_TRUE(runUntilShowing("MainScreen", 0.1));
}

TEST_F(TitleScreenTest, FirstFrameSqueezesTheSceneForTheBannerAndStoresTheScale) {
  openTitle();
  // The squeeze is vertical only: the scene's height shrinks to 0.85 to make room for the banner
  // while its width stays at 1.
  EXPECT_FLOAT_EQ(director().getRunningScene()->getScaleY(), 0.85f);
  EXPECT_FLOAT_EQ(director().getRunningScene()->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("Scale_Ratio"), 0.85f);
  EXPECT_TRUE(isFirstTimeScale);
  // The layer itself is squeezed to 80 % width for the narrow-screen layout.
  EXPECT_FLOAT_EQ(title_->getScaleX(), 0.8f);
}

TEST_F(TitleScreenTest, AtOneSecondTheVoiceAndMusicStartAndTheHostLearnsTheTitleShows) {
  openTitle();
  // The step at one second is bracketed by 0.05 s on either side: nothing at 0.95, everything at
  // 1.05.
  h_.runUntil(opened_ + 0.95);
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 0);
  EXPECT_EQ(hostCallCount("mainScreenTrue"), 0);
  h_.runUntil(opened_ + 1.05);
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 1);
  EXPECT_EQ(h_.audio().music(), "main screen music.mp3");
  EXPECT_EQ(hostCallCount("mainScreenTrue"), 1);
  EXPECT_TRUE(isFirstTime);
  EXPECT_TRUE(isMainScreen);
}

TEST_F(TitleScreenTest, VoiceSwitchMutesOnlyTheEffectsAndIgnoresTapsForHalfASecond) {
  openTitle();
  // Past the one-second step, so that the title's music is already playing when the switch is
  // tried and can be seen to go on.
  h_.runFor(1.5);
  tapNode(title_->getVoiceSwitch());
  EXPECT_FALSE(isPlayVocal);
  EXPECT_FLOAT_EQ(h_.audio().effectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(h_.audio().musicVolume(), 1.0f);
  EXPECT_EQ(h_.audio().music(), "main screen music.mp3");
  EXPECT_TRUE(shows(title_->getVoiceSwitch(), "Setting_VocalOff.png"));
  // Switching the voice off makes no tick, while switching it on again does, which is why the
  // count is still 1 after the last tap of this test.
  EXPECT_EQ(effectPlays("Other button.mp3"), 0);

  h_.runFor(0.3);
  tapNode(title_->getVoiceSwitch());  // touch is still off
  EXPECT_FALSE(isPlayVocal);

  // Together with the 0.3 s above this makes 0.6 s since the accepted tap, past the half second in
  // which taps are ignored.
  h_.runFor(0.3);
  tapNode(title_->getVoiceSwitch());
  EXPECT_TRUE(isPlayVocal);
  EXPECT_FLOAT_EQ(h_.audio().effectsVolume(), 1.0f);
  EXPECT_TRUE(shows(title_->getVoiceSwitch(), "Setting_VocalOn.png"));
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);
}

TEST_F(TitleScreenTest, MusicSwitchMutesOnlyTheMusicAndTicksEitherWay) {
  openTitle();
  h_.runFor(1.5);
  tapNode(title_->getMusicSwitch());
  EXPECT_FALSE(isPlayBackground);
  EXPECT_FLOAT_EQ(h_.audio().musicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(h_.audio().effectsVolume(), 1.0f);
  EXPECT_TRUE(shows(title_->getMusicSwitch(), "Setting_SounOff.png"));
  // The effects stay audible when the music goes off, so this switch ticks both ways: 1 here and 2
  // after it is turned on again.
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);

  h_.runFor(0.6);
  tapNode(title_->getMusicSwitch());
  EXPECT_TRUE(isPlayBackground);
  EXPECT_FLOAT_EQ(h_.audio().musicVolume(), 1.0f);
  EXPECT_TRUE(shows(title_->getMusicSwitch(), "Setting_SoundOn.png"));
  EXPECT_EQ(effectPlays("Other button.mp3"), 2);
}

TEST_F(TitleScreenTest, SwitchesThatAreOffShowSoAndMuteWhenTheTitleOpens) {
  // Both switches are set before the title opens, because its opening is what has to turn them
  // into pictures and volumes; no tap follows.
  isPlayBackground = false;
  isPlayVocal = false;
  openTitle();
  EXPECT_TRUE(shows(title_->getMusicSwitch(), "Setting_SounOff.png"));
  EXPECT_TRUE(shows(title_->getVoiceSwitch(), "Setting_VocalOff.png"));
  EXPECT_FLOAT_EQ(h_.audio().musicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(h_.audio().effectsVolume(), 0.0f);
}

TEST_F(TitleScreenTest, PrivacyLinkOpensThePrivacyPage) {
  openTitle();
  h_.runFor(1.5);
  tapNode(title_->getPrivacyLink());
  // A fatal check, so that the first entry is not read from an empty list.
  ASSERT_EQ(h_.urls().urls().size(), 1u);
  EXPECT_EQ(h_.urls().urls()[0], ZEN_PRIVACY_URL);
}

TEST_F(TitleScreenTest, TitleReplaysItsVoiceOnlyOnceTheVoiceHasHadItsTime) {
  openTitle();
  // Locked until 1 s + 5.02 s after opening.
  h_.runUntil(opened_ + 5.95);
  tapNode(title_->getTitle());
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 1);

  h_.runUntil(opened_ + 6.1);
  tapNode(title_->getTitle());
  // The new lock counts from this accepted tap. The tap tried at 4.95 s is refused and must not
  // prolong the lock, or the one at 5.1 s would fail as well.
  double replayed = h_.time();
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 2);
  // The lock is visible from outside as a tag on the title sprite, set as soon as the replay
  // starts.
  EXPECT_EQ(title_->getTitle()->getTag(), MainScreen::kTitleLockedTag);

  // Each replay locks it for another 5.02 s.
  h_.runUntil(replayed + 4.95);
  tapNode(title_->getTitle());
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 2);
  h_.runUntil(replayed + 5.1);
  tapNode(title_->getTitle());
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 3);
}

TEST_F(TitleScreenTest, BackKeyIsIgnoredForASecondThenHandedToTheHost) {
  openTitle();
  h_.back();
  h_.runUntil(opened_ + 0.9);
  h_.back();
  EXPECT_EQ(hostCallCount("getInstance"), 0);
  h_.runUntil(opened_ + 1.1);
  h_.back();
  EXPECT_EQ(hostCallCount("getInstance"), 1);
  // The title stays on after handing the key over; it does not change the scene by itself.
  EXPECT_EQ(showing(), "MainScreen");
}

TEST_F(TitleScreenTest, PlayLeadsToCharacterSelectionAfterAPauseAndARoundFade) {
  openTitle();
  h_.runFor(1.5);
  tapNode(title_->getPlayButton());
  // The times below count from here: the fade has to start between 0.28 and 0.35 s after the tap
  // and to be over between 0.85 and 1.0 s after it.
  double tapped = h_.time();
  EXPECT_FALSE(isMainScreen);
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), 1);
  tapNode(title_->getVoiceSwitch());  // touch stays off after Play
  EXPECT_TRUE(isPlayVocal);

  h_.runUntil(tapped + 0.28);
  EXPECT_EQ(showing(), "MainScreen");
  h_.runUntil(tapped + 0.35);
  EXPECT_EQ(showing(), "RoundFadeTransition");
  h_.runUntil(tapped + 0.85);
  EXPECT_EQ(showing(), "RoundFadeTransition");
  ASSERT_TRUE(runUntilShowing("CharacterSelection", 0.15));
  EXPECT_EQ(hostCallCount("showInterstitialAd"), 0);
  // The squeeze carries over to the scene that comes in, which has the same height scale as the
  // title had.
  EXPECT_FLOAT_EQ(director().getRunningScene()->getScaleY(), 0.85f);
}

TEST_F(TitleScreenTest, AnEarlyPlayCancelsTheTitlesVoiceAndMusicStillToCome) {
  openTitle();
  // Before the one-second step, so the voice, the music and the host call are all still pending
  // when Play is tapped.
  h_.runUntil(opened_ + 0.4);
  tapNode(title_->getPlayButton());
  ASSERT_TRUE(runUntilShowing("CharacterSelection", 1.0));
  // By the timings of the test above, the selection comes at least 0.85 s after the tap, that is
  // 1.25 s after opening. The title's step would have been due by then, and this wait adds a
  // margin.
  h_.runFor(0.5);
  EXPECT_EQ(effectPlays(MainScreen::kTitleVoice), 0);
  EXPECT_EQ(hostCallCount("mainScreenTrue"), 0);
  // The selection's own music is playing, so the title's did not start over it.
  EXPECT_EQ(h_.audio().music(), "1.Choose Your Country View_music.mp3");
}

TEST_F(TitleScreenTest, IdlePulsesStartAtFiveSecondsAndStopAfterTheirCount) {
  openTitle();
  engine::Sprite* play = title_->getPlayButton();
  h_.runUntil(opened_ + 4.95);
  EXPECT_EQ(play->getNumberOfRunningActions(), 0u);
  h_.runUntil(opened_ + 5.05);
  EXPECT_EQ(play->getNumberOfRunningActions(), 1u);
  // 156 pulses, every 2 s: the last one starts at 315 s.
  h_.runUntil(opened_ + 314.95);
  h_.runUntil(opened_ + 315.05);
  EXPECT_EQ(play->getNumberOfRunningActions(), 1u);
  // A 157th pulse would start at 5 + 156 * 2 = 317 s, so a count of 0 just after that moment shows
  // that the pulses have ended.
  h_.runUntil(opened_ + 317.05);
  EXPECT_EQ(play->getNumberOfRunningActions(), 0u);
}

TEST_F(TitleScreenTest, AfterAFullScreenAdRequestPlayAsksForTheAdAndFadesPlainly) {
  openTitle();
  isshowFullAdAtLevelScreenFromService = true;
  h_.runFor(1.5);
  tapNode(title_->getPlayButton());
  double tapped = h_.time();
  h_.runUntil(tapped + 0.32);
  EXPECT_EQ(hostCallCount("showInterstitialAd"), 1);
  // The request is used up by the one ad it leads to.
  EXPECT_FALSE(isshowFullAdAtLevelScreenFromService);
  EXPECT_EQ(showing(), "TransitionFade");
  // The plain fade is over by 0.44 s after the tap, where the round fade of the ordinary way still
  // runs at 0.85 s.
  ASSERT_TRUE(runUntilShowing("CharacterSelection", 0.12));
}

TEST_F(TitleScreenTest, AfterAPickPlayLeadsToTheLevelMap) {
  openTitle();
  // This flag alone changes the way: with it cleared Play leads to the map, while the tests above
  // leave it untouched and reach the character selection.
  isReset = false;
  h_.runFor(1.5);
  tapNode(title_->getPlayButton());
  h_.runFor(2.0);
  EXPECT_EQ(showing(), "Level_Screen");
  EXPECT_EQ(hostCallCount("showInterstitialAd"), 0);
}

}  // namespace
