#pragma once
// The short stage shows that open the sports rounds and the cooking level: the anchor girl
// announces what comes next in one or two voice lines and the scene changes to the first event.
// Unlike the announcement they can be skipped, and the skip leads to the same scene.

#include <string>
#include <vector>

#include "game/shell/introduction_cards.h"
#include "game/stage/light_effect.h"
#include "game/stage/stage_screen.h"

/// What one anchor show says and where it leads.
struct AnchorShow {
  /// Its introduction card, and where the card goes over the show.
  int card;
  IntroductionScreen::Place cardPlace;
  std::vector<VoiceLine> lines;
  /// Whether "Idle_EB" loops after the speech.
  bool loopIdleAtEnd;
  /// The class name of the next scene.
  const char* next;
  /// The element of WhichSubLevel that marks the round as begun (1 first), 0 for none.
  int subLevel;
};

class SportsAnchor : public StageScreen {
 public:
  bool init() override;
  /// The speech; 1 s after it ends the next scene comes in through a 1 s round fade.
  void ViewStart();
  /// The show's own card closing starts it.
  void IntroductionClosed(int card) override;

  /// The lights and the anchor girl.
  void Create_PlayArea();

  const AnchorShow& getShow() const { return *show_; }
  const StageLightSet& getLights() const { return lights_; }

 protected:
  /// The show it gives now (it may depend on WhichLevel).
  virtual const AnchorShow& currentShow() const = 0;

 private:
  void skipTarget() override;
  /// Touch off, the round marked as begun, and the 1 s round fade to `show`'s next scene.
  void goTo(const AnchorShow& show);

  const AnchorShow* show_ = nullptr;
  StageLightSet lights_;
};

/// The anchor of level 3 (WhichLevel 2), leading to the running race, and of level 5, leading to
/// the cooking competition; the level is read when the show is built (and again at a skip).
class Sports1Anchor : public SportsAnchor {
 public:
  static constexpr const char* kTypeName = "Sports1Anchor";
  const char* typeName() const override { return kTypeName; }
  static engine::Scene* createScene();

 private:
  const AnchorShow& currentShow() const override;
};

/// The anchor of the second sports round, leading to the horse race.
class Sports2Anchor : public SportsAnchor {
 public:
  static constexpr const char* kTypeName = "Sports2Anchor";
  const char* typeName() const override { return kTypeName; }
  static engine::Scene* createScene();

 private:
  const AnchorShow& currentShow() const override;
};
