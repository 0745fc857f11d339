#pragma once
// The title screen: the three contestants on a lit stage under the pulsing title, the title voice,
// the music and voice switches, the privacy link, the more-apps button and Play, which leads to
// character selection while no contestant has been chosen in this run and to the level map after.
// Its first frame in the process squeezes the scene to leave room for the host's banner; the
// back key goes to the host.

#include <string>

#include "game/foundation/screen_layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MoreAppBTNCommon;

class MainScreen : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "MainScreen";
  const char* typeName() const override { return kTypeName; }
  /// The analytics name of the title screen (no blank on either side of the colon).
  static constexpr const char* kAnalyticsName =
      "Mr.Zentavo Competition Mr.Quorvane Contest:MainScreen";
  /// The title voice (two blanks before the second title).
  static constexpr const char* kTitleVoice = "Mr.Zentavo Competition  Mr Quorvane Contest.mp3";
  /// The title's tag while it cannot be tapped.
  static constexpr int kTitleLockedTag = 10;

  /// A new scene holding a new title screen.
  static engine::Scene* createScene();
  ~MainScreen() override;
  bool init() override;

  /// Plays the title voice; the title can be tapped 5.02 s later.
  void Start_Vocal() override;
  /// Tells the host the title screen is showing and starts the title music.
  void ShowPopup();
  /// A short scale pulse on Play, the title and the two switches.
  void IdleEffect(float dt);
  /// On the first frame with a running scene in the process: squeezes it to the banner scale and
  /// stores that scale for every later scene. Changes nothing afterwards.
  void ViewScaleFirstTime(float dt);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  /// The back key goes to the host.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  engine::Sprite* getTitle() const { return title_; }
  engine::Sprite* getPlayButton() const { return play_; }
  engine::Sprite* getMusicSwitch() const { return musicSwitch_; }
  engine::Sprite* getVoiceSwitch() const { return voiceSwitch_; }
  engine::Label* getPrivacyLink() const { return privacy_; }
  MoreAppBTNCommon* getMoreApps() const { return moreApps_; }

 private:
  void buildContestants();
  void buildTitle();
  void buildSwitches();
  void tapVoiceSwitch();
  void tapMusicSwitch();
  void tapTitle();
  void tapPlay();
  // Leaves for the next screen, 0.3 s after Play.
  void leave(float dt);

  engine::Sprite* background_ = nullptr;
  engine::Sprite* shadow_ = nullptr;
  engine::Sprite* contestants_[3] = {};
  engine::Sprite* eyeBlinks_[3] = {};
  engine::Sprite* title_ = nullptr;
  engine::Sprite* rays_ = nullptr;
  engine::Sprite* play_ = nullptr;
  engine::Sprite* musicSwitch_ = nullptr;
  engine::Sprite* voiceSwitch_ = nullptr;
  engine::Label* privacy_ = nullptr;
  MoreAppBTNCommon* moreApps_ = nullptr;
};
