#pragma once
// Level 1, the opening announcement: on the lit stage the anchor girl welcomes the audience in six
// lip-synced voice lines, then sets the next level to level 2 and hands over to the catwalk. It has
// no score board and no prize wheel, and cannot be skipped; its introduction card (2) starts it.

#include "game/stage/light_effect.h"
#include "game/stage/stage_screen.h"

class AnnoucementView : public StageScreen {
 public:
  static constexpr const char* kTypeName = "AnnoucementView";
  const char* typeName() const override { return kTypeName; }
  /// A new scene holding a new announcement.
  static engine::Scene* createScene();
  bool init() override;

  /// The lights, the parked skip button and the anchor girl.
  void Create_PlayArea();
  /// The speech; when it ends WhichIntroduction becomes 4, is_Level 1, and the catwalk comes in
  /// through a 1 s round fade.
  void ViewStart();
  /// Card 2 closing starts the show.
  void IntroductionClosed(int card) override;

  const StageLightSet& getLights() const { return lights_; }

 protected:
  void skipTarget() override;

 private:
  void goToCatwalk();

  StageLightSet lights_;
};
