#pragma once
// The football round that ends the first sports round: fifteen penalty kicks, swiped at a goal
// with a diving computer keeper. The ball flies in a Box2D world of the screen's own: a ground, two
// floors that catch a ball in the goal, the goal bodies of "Football.plist" (a frame always in
// play and nine depth bars, one live a kick, chosen by the kick's speed) and a landing floor made
// under a falling ball. A contact between the ball and the live bar scores. After the fifteenth
// kick the level-complete stars play and the judges' score board for football opens.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/screen_layer.h"
#include "game/sports/my_contact_listener.h"
#include "platform/engine/animation.h"

class b2Body;
class b2World;
class PhysicsSprite;
class SettingPanelSports1;
namespace engine {
class Label;
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class Football : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "Football";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kKicks = 15;
  /// The goal bodies are "basket (2)" to "basket (13)"; 3 to 11 are the depth bars.
  static constexpr int kFirstGoalBody = 2;
  static constexpr int kLastGoalBody = 13;

  /// A scene holding a new round.
  static engine::Scene* createScene();
  static Football* create();
  /// Destroys the bodies' sprites, then the world, then the contact listener.
  ~Football() override;
  bool init() override;

  /// Steps the world by `dt`, moves each body's node to it, scales the ball for perspective, makes
  /// a landing floor under a falling ball, turns on the high-ball floor, and runs the goal test.
  void update(float dt) override;

  /// The swipe: a touch that begins on the ready ball arms it; an end more than 20 units above the
  /// start kicks.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  /// A static box with half-extents (width, height) pixels at (x, y): friction 0.2, restitution
  /// 0.1, density 1.
  b2Body* addWall(float width, float height, float x, float y);
  /// Puts the ball sprite at its spot and builds its body there.
  void defineBall();
  /// Makes live the depth bar of the stored kick speed (none outside the bands).
  void EnableNext();
  /// Shows an outcome word: 1 a goal text (red), 2 a saved text (white, with "goal save.mp3"),
  /// 3 an out text (yellow); any other kind keeps the last word and colour. The word rises into
  /// view, waits and flies off.
  void showGoalText(int kind);
  /// Everything back for the next kick: a new ball, no live bar, both catching floors off, the
  /// keeper back at rest, touch on; then the end test.
  void ResetBall();
  /// After the fifteenth kick: input off (the level-exit overlay's too), the stars, and 2.5 s later
  /// the judges' score board for football (tag 2001, at z 1000000).
  void checkGameOver();
  /// Queues the keeper's rest animations when his track is empty and he runs no actions.
  void IdleAnimation(float dt);
  /// The kick hint: the hint text, the whistle, the crowd, and demonstration swipes for ever.
  void show_Hint(float dt);
  /// The keeper dives for the target's x (at the stored kick speed); after the dive the outcome
  /// shows, he fades out, and the ball is reset.
  void playDefenceAnimation(engine::Vec2 target);
  /// A game-over card (tag 2373, z 101): the score, the best score kept under
  /// "FootballBestScore" (raised when beaten), a replay button and a level-map button. While it is
  /// open, touches serve only its two buttons.
  void createGameOver();

  b2World* getWorld() const { return world_.get(); }
  const MyContactListener& getContactListener() const { return *listener_; }
  b2Body* getBallBody() const { return ballBody_; }
  /// "basket (n)" for n from 2 to 13, else null.
  b2Body* getGoalBody(int n) const;
  b2Body* getGround() const { return ground_; }
  b2Body* getWallA() const { return wallA_; }
  b2Body* getWallB() const { return wallB_; }
  b2Body* getLandingFloor() const { return landingFloor_; }
  SettingPanelSports1* getLevelExit() const { return levelExit_; }
  PhysicsSprite* getBall() const { return ball_; }
  engine::Sprite* getShadow() const { return shadow_; }
  PhysicsSprite* getCentreNet() const { return centreNet_; }
  skeleton::SkeletonAnimation* getKeeper() const { return keeper_; }
  engine::Sprite* getArrowHint() const { return arrowHint_; }
  engine::Sprite* getKickingLeg() const { return leg_; }
  engine::Label* getOutcomeLabel() const { return outcomeLabel_; }
  engine::Label* getHintLabel() const { return hintLabel_; }
  engine::Label* getScoreLabel() const { return scoreLabel_; }
  engine::Label* getMovesLabel() const { return movesLabel_; }
  int getScore() const { return score_; }
  int getMoves() const { return moves_; }
  float getKickSpeed() const { return kickSpeed_; }
  bool isFlying() const { return flying_; }
  bool isArmed() const { return armed_; }
  engine::Layer* getGameOver() const { return gameOver_; }
  engine::Sprite* getReplayButton() const { return replayButton_; }
  engine::Sprite* getLevelButton() const { return levelButton_; }
  engine::Label* getBestScoreLabel() const { return bestScoreLabel_; }
  /// Whether the current kick has scored (the goal floor is on).
  bool hasScored() const;

 protected:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }

 private:
  void buildGoal();
  void buildLabels();
  void kick(float dx, engine::Vec2 ball, engine::Vec2 end, float lastMovedY);
  void outcomeStep();
  void goalStep();
  void destroyLandingFloor();
  void syncBodies();
  void applyPerspective();
  void checkLanding();
  void runGoalTest();
  void endRound();
  /// A game-over button: its jelly, then after 0.5 s a 1 s round fade to `next`'s scene.
  void leaveGameOver(engine::Sprite* button, engine::Scene* (*next)());

  std::unique_ptr<MyContactListener> listener_;
  // The goal test's copy of the touching pairs, kept to spare an allocation a frame.
  std::vector<MyContactListener::Pair> walk_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  b2Body* wallA_ = nullptr;
  b2Body* wallB_ = nullptr;
  b2Body* landingFloor_ = nullptr;
  std::array<b2Body*, kLastGoalBody - kFirstGoalBody + 1> goalBodies_{};
  b2Body* ballBody_ = nullptr;

  SettingPanelSports1* levelExit_ = nullptr;
  PhysicsSprite* ball_ = nullptr;
  PhysicsSprite* centreNet_ = nullptr;
  engine::Sprite* shadow_ = nullptr;
  engine::Sprite* leg_ = nullptr;
  engine::Sprite* arrowHint_ = nullptr;
  skeleton::SkeletonAnimation* keeper_ = nullptr;
  engine::ParticleSystem* dust_ = nullptr;
  engine::Label* outcomeLabel_ = nullptr;
  engine::Label* hintLabel_ = nullptr;
  engine::Label* scoreLabel_ = nullptr;
  engine::Label* movesLabel_ = nullptr;
  engine::Layer* gameOver_ = nullptr;
  engine::Sprite* replayButton_ = nullptr;
  engine::Sprite* levelButton_ = nullptr;
  engine::Label* bestScoreLabel_ = nullptr;
  engine::RefPtr<engine::Animation> legAnimation_;

  std::vector<std::string> goalTexts_;
  std::vector<std::string> savedTexts_;
  std::vector<std::string> outTexts_;

  int velocityFactor_ = 5;
  float kickSpeed_ = 0;
  bool flying_ = false;
  bool armed_ = false;
  engine::Vec2 swipeStart_;
  engine::Vec2 lastMoved_;
  engine::Vec2 lastBallPosition_;
  int score_ = 0;
  int moves_ = 0;
};
