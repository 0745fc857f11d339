#pragma once
// A skeleton as a scene-graph node: it owns its pose and animation tracks, shares the parsed data,
// advances its tracks by dt times its time scale each frame, and draws its region attachments.
// Made by its create functions (autoreleased) and used on the frame thread, like every node; what
// its getters answer is owned by the node and valid while it lives.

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
  /// What createWithData() calls; always true.
  bool initWithData(std::shared_ptr<const SkeletonData> data);

  /// Whether the node has a skeleton (it is not empty).
  bool hasSkeleton() const { return skeleton_ != nullptr; }
  /// The pose the node owns; null for an empty node.
  Skeleton* getSkeleton() { return skeleton_.get(); }
  /// The shared data, or null for an empty node.
  const SkeletonData* getData() const { return data_.get(); }
  /// The shared data itself, for building more nodes on it; null for an empty node.
  const std::shared_ptr<const SkeletonData>& getSharedData() const { return data_; }

  /// Plays `name` on `track` at once, replacing what it plays; answers the entry (owned by the
  /// track, see AnimationState::setAnimation), null for an unknown name or an empty node.
  const TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  /// Queues `name` behind the track's last entry and answers it (see
  /// AnimationState::addAnimation); null for an unknown name or an empty node.
  const TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  /// Empties one track, or all of them; the pose stays as it was.
  void clearTrack(int track = 0);
  void clearTracks();
  /// The entry the track plays, owned by the node's tracks; null when the track is empty.
  const TrackEntry* getCurrent(int track = 0) const;

  /// Puts bones and slots, or only the bones, or only the slots, back in their setup pose.
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  /// Tracks advance by dt times this (1 by default).
  void setTimeScale(float scale);
  /// How fast the tracks play (1 unless set).
  float getTimeScale() const;

  /// The slot or bone of that name in the pose; null when there is none or the node is empty.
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
  /// The same with a sprite's picture, mirrored in x.
  bool setSlotPictureKeepingRotation(const engine::Sprite* sprite, const std::string& slot, float x,
                                     float y);

  /// The box of what it draws, in the parent's space (empty for an empty node).
  engine::Rect getBoundingBox() const override;

  /// Starts the per-frame update when the node enters a running scene.
  void onEnter() override;
  /// Advances the tracks by `dt` times the time scale and poses the skeleton.
  void update(float dt) override;
  /// Draws the slots' attachments in draw order.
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
