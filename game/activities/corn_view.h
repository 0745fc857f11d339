#pragma once
// The corn farm: the rake wipes the dust off the field (a picture the rake's stamps erase), the
// seed box sows twelve plants, four rain clouds grow them until each bears seven cobs, and the 84
// cobs go into the basket one by one.

#include <array>
#include <vector>

#include "game/activities/sown_farm.h"
#include "platform/engine/ref.h"

namespace engine {
class RenderTexture;
}

class CornView : public SownFarm {
 public:
  static constexpr const char* kTypeName = "CornView";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kCheckpoints = 48;
  /// The raking ends when fewer checkpoints than this are left on the field.
  static constexpr int kCheckpointsLeft = 6;
  static constexpr int kCobsPerPlant = 7;
  static constexpr int kFirstCopyTag = 1000;

  static CornView* create();
  /// A new scene holding a new corn farm.
  static engine::Scene* createScene();

  /// The dust the player sees, erased where the rake has passed.
  engine::RenderTexture* getDustPicture() const { return dustPicture_; }
  /// The points of the field the rake has still to pass over.
  const std::vector<engine::Vec2>& getCheckpoints() const { return checkpoints_; }
  /// Cob `j` (0 to 6) of plant `i`.
  engine::Sprite* getCob(int i, int j) const { return cobs_[i][j]; }
  int getCobsInBasket() const { return cobsInBasket_; }
  /// The copy of a cob being carried or put down, by the tag it was given (null once gone).
  engine::Sprite* getCopy(int tag) const;
  int getNextCopyTag() const { return nextCopyTag_; }
  engine::Sprite* getBasketFront() const { return basketFront_; }
  engine::Sprite* getBasketBack() const { return basketBack_; }

 protected:
  const Crop& crop() const override;
  void createPlayArea() override;
  void createTools() override;
  void createCover() override;
  void rakePicked() override;
  void rakeMoved() override;
  void pickHarvest() override;
  void moveHarvest() override;
  void dropHarvest() override;
  void ripened(int i) override;
  void cloudsGone() override;

 private:
  void wipe();
  void basketCob(engine::Sprite* copy);
  void nextCobOrEnd(bool lastInBasket);
  engine::Sprite* nextCob() const;

  int cobsInBasket_ = 0;
  int nextCopyTag_ = kFirstCopyTag;
  std::vector<engine::Vec2> checkpoints_;
  engine::Sprite* dustSprite_ = nullptr;
  engine::RenderTexture* dustPicture_ = nullptr;
  // The one stamp every stroke of the rake erases with; it is drawn into the dust, never shown.
  engine::RefPtr<engine::Sprite> stamp_;
  std::array<std::array<engine::Sprite*, kCobsPerPlant>, kPlants> cobs_{};
  engine::Sprite* basketBack_ = nullptr;
  engine::Sprite* basketFront_ = nullptr;
};
