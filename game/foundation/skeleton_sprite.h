#pragma once
// A sprite that rides on a bone of a skeleton node: a child of that node, it copies the bone's
// position, rotation and scale each frame, each plus an offset and each switchable. It follows a
// bone only while the skeleton has it; an unknown name attaches nothing.

#include <string>
#include <vector>

#include "platform/engine/sprite.h"

namespace skeleton {
class SkeletonAnimation;
struct Bone;
}  // namespace skeleton

class SkeletonSprite : public engine::Sprite {
 public:
  /// A sprite of `file` added to `node` as a child; null when the picture cannot be loaded or the
  /// node is null.
  static SkeletonSprite* create(const std::string& file, skeleton::SkeletonAnimation* node);
  /// The same with the rectangle `rect` of the picture.
  static SkeletonSprite* create(const std::string& file, const engine::Rect& rect,
                                skeleton::SkeletonAnimation* node);
  /// An empty sprite, attached to nothing.
  static SkeletonSprite* create() { return engine::createAutoreleased<SkeletonSprite>(); }

  bool initWithFile(const std::string& file, skeleton::SkeletonAnimation* node);
  bool initWithFile(const std::string& file, const engine::Rect& rect,
                    skeleton::SkeletonAnimation* node);

  /// Follows the named bone (none when the skeleton lacks it).
  void AttachBone(const std::string& name);
  void AttachBone(const std::string& name, float x, float y);
  void AttachBone(const std::string& name, float x, float y, float scaleX, float scaleY,
                  float rotation);

  void SetOffsetPosition(float x, float y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  void SetOffsetRotation(float degrees) { offsetRotation_ = degrees; }
  void SetOffsetScaleX(float scale) { offsetScaleX_ = scale; }
  void SetOffsetScaleY(float scale) { offsetScaleY_ = scale; }
  float GetOffsetX() const { return offsetX_; }
  float GetOffsetY() const { return offsetY_; }
  float GetOffsetRotation() const { return offsetRotation_; }
  float GetOffsetScaleX() const { return offsetScaleX_; }
  float GetOffsetScaleY() const { return offsetScaleY_; }
  void CanUpdateScaling(bool follow) { followScale_ = follow; }
  void CanUpdateRotation(bool follow) { followRotation_ = follow; }
  void CanUpdatePosition(bool follow) { followPosition_ = follow; }
  bool GetAttachedScaling() const { return followScale_; }
  bool GetAttachedRotation() const { return followRotation_; }
  bool GetAttachedPosition() const { return followPosition_; }
  void SetForcedVisibility(bool forced) { forcedVisibility_ = forced; }
  bool GetForcedVisibility() const { return forcedVisibility_; }
  void SetTrack(int track) { track_ = track; }
  /// 0 until SetTrack.
  int GetTrack() const { return track_; }
  skeleton::SkeletonAnimation* getSkeletonNode() const { return node_; }
  /// The followed bone while the skeleton has it, else null.
  const skeleton::Bone* GetBone() const;
  const std::string& GetBoneName() const { return boneName_; }
  /// Appends an animation name to the excluded list.
  void ExcludedAnimationInList(const std::string& name) { excluded_.push_back(name); }
  const std::vector<std::string>& GetExcludedAnimations() const { return excluded_; }

  /// Copies the bone's scale (axes crossed), local rotation and position, each plus its offset.
  void update(float dt) override;

 private:
  const skeleton::Bone* findBone() const;

  int track_ = 0;
  skeleton::SkeletonAnimation* node_ = nullptr;
  std::string boneName_;
  float offsetX_ = 0, offsetY_ = 0;
  float offsetScaleX_ = 0, offsetScaleY_ = 0;
  float offsetRotation_ = 0;
  bool followScale_ = true, followRotation_ = true, followPosition_ = true;
  bool forcedVisibility_ = false;
  std::vector<std::string> excluded_;
};
