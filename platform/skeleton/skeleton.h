#pragma once
// A live skeleton: a pose of bones and slots built on shared, immutable skeleton data. A skeleton
// is used on one thread at a time (its node's, the frame thread); its data may be read on any.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

/// A bone's local values (relative to its parent) and its world transform in skeleton space:
/// a point (px, py) in bone space lies at (a*px + b*py + worldX, c*px + d*py + worldY).
struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  /// Copies the local values from the setup pose.
  void setToSetupPose();
};

/// A slot's live colour and attachment, on the bone at index `bone`.
struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  Color color;
  const RegionAttachment* attachment = nullptr;  // null when the slot shows nothing
};

/// One region attachment ready to draw: corners bottom-left, top-left, top-right, bottom-right
/// in skeleton space with their texture coordinates, the tint and the texture.
struct RegionQuad {
  float x[4], y[4], u[4], v[4];
  Color color;
  BlendMode blend = BlendMode::Normal;
  const AtlasPage* page = nullptr;  // null for a picture attachment
  void* texture = nullptr;          // a picture attachment's texture handle (pages: null)
};

class Skeleton {
 public:
  /// A skeleton in the setup pose with the default skin; `data` must not be null.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  /// The data it was built on, shared, kept alive by the skeleton.
  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  /// The live bones and slots, in the data's order (parents before children); the skeleton owns
  /// them, and their number never changes.
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  /// Slot indices in the order they are drawn, back to front.
  std::vector<int>& drawOrder() { return drawOrder_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }

  /// The live bone or slot of that name (owned by the skeleton), or null when there is none.
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  /// Puts bones, slots and the draw order back to the setup pose.
  void setToSetupPose();
  /// Puts the bones' local values back to the setup pose (world transforms wait for
  /// updateWorldTransform).
  void setBonesToSetupPose();
  /// Puts slot colours, attachments and the draw order back to the setup pose.
  void setSlotsToSetupPose();

  /// Chooses the skin searched first for attachments (the default skin is searched after it);
  /// false (nothing changes) when there is no skin of that name.
  bool setSkin(std::string_view name);
  /// The attachment of that name for a slot, from the chosen skin or else the default skin; null
  /// when neither has one. The data owns it.
  const RegionAttachment* attachment(int slot, std::string_view name) const;
  /// Shows the named attachment in the slot (an empty name shows nothing); false when the slot
  /// or the attachment is unknown.
  bool setAttachment(std::string_view slot, std::string_view name);
  /// A region attachment that shows a whole picture of `width` by `height`, centred at (x, y) on
  /// its slot's bone and turned by `rotation` degrees.
  static RegionAttachment pictureAttachment(void* texture, float width, float height, float x = 0,
                                            float y = 0, float rotation = 0);
  /// Shows `picture` in the slot; the skeleton keeps it until the next picture put into that
  /// slot. False when the slot is unknown.
  bool setPictureAttachment(std::string_view slot, RegionAttachment picture);
  /// Shows a picture of the given size, centred on the slot's bone, in the slot; false when the
  /// slot is unknown.
  bool setPictureAttachment(std::string_view slot, void* texture, float width, float height) {
    return setPictureAttachment(slot, pictureAttachment(texture, width, height));
  }

  /// Recomputes every bone's world transform from the local values, parents first.
  void updateWorldTransform();

  /// Fills `out` (cleared first) with the region attachments to draw, in draw order; slots
  /// whose tint is fully transparent are left out.
  void regionQuads(std::vector<RegionQuad>& out) const;

  /// The skeleton's own placement and tint, applied to every root bone and quad.
  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  Color color;

 private:
  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  std::vector<std::unique_ptr<RegionAttachment>> pictures_;  // by slot
};

}  // namespace skeleton
