#pragma once
// What the corn and wheat farms share on top of the farm activity: the rake that clears the field
// while an arrow loops over it, the twelve holes and plants, the seed box that sows them, and the
// four rain clouds that grow the plants a stage for each fresh cloud tapped. Each farm says how its
// field is cleared, what its plants look like, and what the harvest is.

#include <array>
#include <string>

#include "game/activities/farm_activity.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class SownFarm : public FarmActivity {
 public:
  static constexpr int kPlants = 12;
  static constexpr int kClouds = 4;
  /// The tag of the first ambient cloud; each next one counts up.
  static constexpr int kFirstCloudTag = 100;
  /// The numbers of the held tool; the fourth is the farm's own harvest tool.
  enum Tool { kNone, kRake, kSeedBox, kCloud, kHarvest };

  /// What tells one sown farm from the other.
  struct Crop {
    int choice;                             // WhichSubLevel[3]
    const char* plant;                      // the plant's first picture
    std::array<const char*, 4> growth;      // its picture after 1 to 4 fresh clouds
    const char* box;                        // the seed box at rest
    const char* heldBox;                    // the seed box held, tipped to sow
    const char* seeds;                      // the box's particle list
    std::array<engine::Vec2, 4> cloudFrom;  // where the rain clouds wait
    const char* startVoice;
    const char* seedVoice;
    bool rainOnEveryPick;  // the rain sound starts again on every cloud pick, not only fresh ones
  };

  /// Phase 1: the rake slides in and the arrow loops over the field.
  void startView() override;

  int getRainCount() const { return rainCount_; }
  int getCloudTag() const { return cloudTag_; }
  engine::Sprite* getGround() const { return ground_; }
  engine::Sprite* getRake() const { return rake_; }
  engine::Sprite* getRakeHead() const { return rakeHead_; }
  engine::ParticleSystem* getDust() const { return dust_; }
  engine::Sprite* getArrow() const { return arrow_; }
  engine::Sprite* getHole(int i) const { return holes_[i]; }
  engine::Sprite* getPlant(int i) const { return plants_[i]; }
  engine::Sprite* getSeedBox() const { return box_; }
  engine::ParticleSystem* getSeeds() const { return seeds_; }
  engine::Sprite* getRainCloud(int k) const { return clouds_[k]; }
  engine::ParticleSystem* getShower(int k) const { return showers_[k]; }

 protected:
  virtual const Crop& crop() const = 0;
  int farmChoice() const override { return crop().choice; }
  /// The ground, the farm's cover of the field (createCover), the holes and the plants.
  void createPlayArea() override;
  /// The rake with its head and dust, the seed box, the rain clouds and the arrow.
  void createTools() override;
  void pickTool() override;
  void moveTool() override;
  void dropTool() override;
  void cloudAdded(engine::Sprite* cloud) override;

  /// What lies on the field for the rake to clear, drawn under the holes.
  virtual void createCover() = 0;
  /// The rake was picked; nothing more here.
  virtual void rakePicked();
  /// The held rake moved (rake, head and dust are at the finger); clears what it passes over.
  virtual void rakeMoved() = 0;
  /// Picks, moves and drops the farm's harvest tool (phase 4).
  virtual void pickHarvest() = 0;
  virtual void moveHarvest() = 0;
  virtual void dropHarvest() = 0;
  /// Plant `i` has seen the fourth fresh cloud; nothing here.
  virtual void ripened(int i);
  /// The rain has ended and the clouds are leaving; nothing here.
  virtual void rainEnded();
  /// The last rain cloud has left the sky: the harvest comes.
  virtual void cloudsGone() = 0;

  /// The field is clear: the rake leaves and the holes pop up for the seeding.
  void leaveRake();
  /// The arrow loops along the rake's path over the field.
  void arrowLoop();
  void parkArrow();
  /// The hint to the rain cloud `k`, a pointer swinging over it.
  void cloudHint(int k);
  /// The travelling pointer from `above` units over `node` (wherever it is drawn) to `to` in the
  /// farm's space.
  void pointerFrom(float delay, const engine::Node* node, engine::Vec2 to, float above = 0);

  engine::Sprite* rake_ = nullptr;
  engine::Sprite* rakeHead_ = nullptr;
  engine::ParticleSystem* dust_ = nullptr;

 private:
  void pickRake();
  void dropRake();
  void seedingStart();
  void pickBox();
  void moveBox();
  void dropBox();
  void rainStart();
  void pickCloud(int k);
  void moveCloud();
  void grow(int i);
  void endRain();
  bool allSown() const;

  int cloudTag_ = kFirstCloudTag;
  int rainCount_ = 0;
  engine::Sprite* ground_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  std::array<engine::Sprite*, kPlants> holes_{};
  std::array<engine::Sprite*, kPlants> plants_{};
  engine::Sprite* box_ = nullptr;
  engine::ParticleSystem* seeds_ = nullptr;
  std::array<engine::Sprite*, kClouds> clouds_{};
  std::array<engine::ParticleSystem*, kClouds> showers_{};
};
