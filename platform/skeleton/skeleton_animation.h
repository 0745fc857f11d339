#pragma once
// A skeleton as a scene-graph node: it owns its pose and animation tracks, shares the parsed data,
// advances its tracks by dt times its time scale each frame, and draws its region attachments.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"

namespace skeleton {

class SkeletonAnimation : public engine::Node {
 public:
  /// A node on data loaded from a JSON file and an atlas file at `scale`; null, with a log line,
  /// when either file is missing or broken.
  static SkeletonAnimation* createWithFiles(const std::string& jsonFile,
                                            const std::string& atlasFile, float scale = 1);
  /// A node on already-parsed data (shared, never changed); null data gives an empty node.
  static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);
  /// A node with no skeleton: it draws nothing and every skeleton operation does nothing.
  static SkeletonAnimation* createEmpty() { return createWithData(nullptr); }
  bool initWithData(std::shared_ptr<const SkeletonData> data);

  bool hasSkeleton() const { return skeleton_ != nullptr; }
  Skeleton* getSkeleton() { return skeleton_.get(); }
  /// The shared data, or null for an empty node.
  const SkeletonData* getData() const { return data_.get(); }
  const std::shared_ptr<const SkeletonData>& getSharedData() const { return data_; }

  /// Plays `name` on `track` at once, replacing what it plays; null for an unknown name.
  const TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  /// Queues `name` behind the track's last entry (see AnimationState::addAnimation).
  const TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void clearTrack(int track = 0);
  void clearTracks();
  /// The entry the track plays, or null.
  const TrackEntry* getCurrent(int track = 0) const;

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  /// Tracks advance by dt times this (1 by default).
  void setTimeScale(float scale);
  float getTimeScale() const;

  Slot* findSlot(const std::string& name);
  Bone* findBone(const std::string& name);
  /// Where the bone is, in this node's space (as the pose stands after the last update).
  engine::Vec2 getBonePosition(const Bone& bone) const;
  /// Shows `texture` (kept alive by the node) at its pixel size in `slot`; false when the slot
  /// is unknown or the texture null.
  bool setPictureAttachment(const std::string& slot, engine::Texture* texture);
  /// Puts the whole picture `file`, at its pixel size, into `slot`, centred at (x, y) on the
  /// slot's bone and turned by `rotation`; false when the picture or the slot is missing.
  bool setSlotPicture(const std::string& file, const std::string& slot, float x, float y,
                      float rotation);
  /// The same with a sprite's picture, mirrored in x (x is negated).
  bool setSlotPicture(const engine::Sprite* sprite, const std::string& slot, float x, float y,
                      float rotation);
  /// The attachment that setSlotPicture would show, built alone (the node keeps the texture).
  RegionAttachment makeSlotPicture(engine::Texture* texture, float x, float y, float rotation);
  /// As setSlotPicture, keeping the rotation of the slot's current attachment.
  bool setSlotPictureKeepingRotation(const std::string& file, const std::string& slot, float x,
                                     float y);
  bool setSlotPictureKeepingRotation(const engine::Sprite* sprite, const std::string& slot, float x,
                                     float y);

  /// The box of what it draws, in the parent's space (empty for an empty node).
  engine::Rect getBoundingBox() const override;

  void onEnter() override;
  void update(float dt) override;
  void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
            float opacity) override;

 private:
  void attachPageTextures();
  bool placePicture(engine::Texture* texture, const std::string& slot, float x, float y,
                    float rotation);
  float currentRotation(const std::string& slot);
  const engine::Texture* textureFor(const RegionQuad& quad) const;

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<engine::RefPtr<engine::Texture>> pageTextures_;  // by atlas page
  std::vector<engine::RefPtr<engine::Texture>> pictures_;      // put into slots, each once
  mutable std::vector<RegionQuad> quads_;
};

}  // namespace skeleton
