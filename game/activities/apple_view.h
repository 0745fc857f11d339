#pragma once
// The apple farm: six phases played with six tools. The spade digs the bed three times and throws
// each spadeful onto a pile; the sapling goes into the hole; the three piles fill it again; the
// pipe waters the sapling into a tree that bears ten apples; the fertiliser box strews nine drops
// around it and the apples ripen; the apples go into the basket.

#include <array>

#include "game/activities/farm_activity.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class AppleView : public FarmActivity {
 public:
  static constexpr const char* kTypeName = "AppleView";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kDigs = 3;
  static constexpr int kApples = 10;
  static constexpr int kDrops = 9;
  /// Water hits at which the tree grows a stage; the last one ends the watering.
  static constexpr int kWaterStages[3] = {20, 70, 130};
  /// The numbers of the held tool.
  enum Tool { kNone, kSpade, kSapling, kPile, kPipe, kBox, kApple };

  static AppleView* create();
  /// A new scene holding a new apple farm.
  static engine::Scene* createScene();

  /// The spade slides in and the digging starts.
  void startView() override;

  int getDigCount() const { return digs_; }
  int getWaterHits() const { return waterHits_; }
  engine::Sprite* getBed() const { return bed_; }
  engine::Sprite* getSpade() const { return spade_; }
  engine::Sprite* getSpadeSoil() const { return spadeSoil_; }
  /// Pile k, 1 to 3.
  engine::Sprite* getPile(int k) const { return piles_[k - 1]; }
  /// The fill stage k, 2 to 4, shown as the hole is filled.
  engine::Sprite* getFillStage(int k) const { return fills_[k - 2]; }
  /// Tree stage k, 1 (the sapling) to 4.
  engine::Sprite* getTreeStage(int k) const { return stages_[k - 1]; }
  engine::Sprite* getPipe() const { return pipe_; }
  engine::ParticleSystem* getShower() const { return shower_; }
  engine::Sprite* getFertiliserBox() const { return box_; }
  engine::ParticleSystem* getFertiliser() const { return fertiliser_; }
  engine::Sprite* getDrop(int i) const { return drops_[i]; }
  engine::Sprite* getApple(int i) const { return apples_[i]; }
  engine::Sprite* getBasketFront() const { return basketFront_; }
  engine::Sprite* getBasketBack() const { return basketBack_; }

 protected:
  int farmChoice() const override { return 1; }
  void createPlayArea() override;
  void createTools() override;
  void pickTool() override;
  void moveTool() override;
  void dropTool() override;

 private:
  // Phase 1.
  void dig();
  void digStep();
  void dump();
  void dumpStep();
  void afterDump();
  // Phase 2.
  void plantingStart();
  void plant();
  // Phase 3.
  void fillStart();
  void fill(int pile);
  void fillStep(int pile, int z);
  engine::Sprite* nextPile() const;
  // Phase 4.
  void water();
  // Phase 5.
  void fertiliseStart();
  void moveBox();
  void ripeningStart();
  void ripen(int apple);
  // Phase 6.
  void basketApple();
  void missApple();
  void nextAppleOrEnd(bool lastInBasket);
  engine::Sprite* nextApple() const;

  int digs_ = 0;
  int waterHits_ = 0;
  engine::Sprite* ground_ = nullptr;
  engine::Sprite* bed_ = nullptr;
  std::array<engine::Sprite*, kDigs> piles_{};
  std::array<engine::Sprite*, 3> fills_{};
  std::array<engine::Sprite*, kApples> apples_{};
  std::array<engine::Sprite*, kDrops> drops_{};
  engine::Sprite* spade_ = nullptr;
  engine::Sprite* spadeSoil_ = nullptr;
  std::array<engine::Sprite*, 4> stages_{};
  engine::Sprite* pipe_ = nullptr;
  engine::ParticleSystem* shower_ = nullptr;
  engine::Sprite* box_ = nullptr;
  engine::ParticleSystem* fertiliser_ = nullptr;
  engine::Sprite* basketBack_ = nullptr;
  engine::Sprite* basketFront_ = nullptr;
};
