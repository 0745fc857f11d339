#pragma once
// The wheat farm: the rake pushes sixteen leaves off the field, the seed box sows twelve plants,
// four rain clouds ripen them, and the tractor is driven along the three rows, cutting four plants
// a row and turning at the end of each.

#include <array>

#include "game/activities/sown_farm.h"

class WheatView : public SownFarm {
 public:
  static constexpr const char* kTypeName = "WheatView";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kLeaves = 16;
  static constexpr int kCuts = 12;
  static constexpr int kCutsPerRow = 4;

  static WheatView* create();
  /// A new scene holding a new wheat farm.
  static engine::Scene* createScene();

  engine::Sprite* getLeaf(int k) const { return leaves_[k]; }
  int getCutCount() const { return cuts_; }
  engine::Sprite* getTractor() const { return body_; }
  engine::Sprite* getFrontTyre() const { return frontTyre_; }
  engine::Sprite* getRearTyre() const { return rearTyre_; }
  engine::Sprite* getCutter() const { return cutter_; }
  engine::ParticleSystem* getHarvestParticles() const { return harvest_; }
  /// Where the cutter reaps now, in the farm's space: on the tractor's leading side.
  engine::Rect cutterRect() const;

 protected:
  const Crop& crop() const override;
  void createTools() override;
  void createCover() override;
  void rakeMoved() override;
  void pickHarvest() override;
  void moveHarvest() override;
  void dropHarvest() override;
  void rainEnded() override;
  void cloudsGone() override;

 private:
  void cut(int plant);
  void turn();
  void placeTyres();

  int cuts_ = 0;
  std::array<engine::Sprite*, kLeaves> leaves_{};
  engine::Sprite* body_ = nullptr;
  engine::Sprite* frontTyre_ = nullptr;
  engine::Sprite* rearTyre_ = nullptr;
  engine::Sprite* cutter_ = nullptr;
  engine::ParticleSystem* harvest_ = nullptr;
};
