/*
 * Keeps a live pose over shared skeleton data and turns it into quads to draw. The constructor
 * pairs each live bone and slot with its data entry by index, so an index looked up in the data
 * also serves the live vectors. Local bone values come from the setup pose or from callers,
 * updateWorldTransform turns them into world transforms, and regionQuads places attachment corners
 * with those. A changed bone therefore shows in the quads after the next updateWorldTransform.
 * Slots point at attachments owned by the data's skins or, for pictures, by the skeleton.
 */
#include "platform/skeleton/skeleton.h"

#include <cmath>
#include <numbers>

namespace skeleton {

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Multiplies channel by channel without clamping, so alphas of 0.5 and 0.5 give 0.25.
Color operator*(const Color& left, const Color& right) {
  return {left.r * right.r, left.g * right.g, left.b * right.b, left.a * right.a};
}
}  // namespace

void Bone::setToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
  shearX = data->shearX;
  shearY = data->shearY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // The parameter has been moved from by now, so the body reads data_. The live bones and slots
  // keep pointers into it.
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  pictures_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = &data_->slots[i];
    slots_[i].bone = data_->slots[i].bone;
  }
  // The local values must be in place before the world transforms are computed from them.
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
  int index = data_->boneIndex(name);
  return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  int index = data_->slotIndex(name);
  return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    drawOrder_[i] = static_cast<int>(i);
    slot.color = slot.data->color;
    // The name is resolved through the chosen skin, so calling this after setSkin makes the slots
    // take up that skin's attachments.
    slot.attachment = slot.data->attachment.empty()
                          ? nullptr
                          : attachment(static_cast<int>(i), slot.data->attachment);
  }
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = data_->findSkin(name);
  if (!skin) return false;
  // Slots keep the attachments they already show; the new skin counts from the next lookup by
  // name.
  skin_ = skin;
  return true;
}

const RegionAttachment* Skeleton::attachment(int slot, std::string_view name) const {
  if (skin_) {
    if (const RegionAttachment* found = skin_->find(slot, name)) return found;
  }
  const Skin* fallback = data_->defaultSkin();
  return fallback ? fallback->find(slot, name) : nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view name) {
  int index = data_->slotIndex(slotName);
  if (index < 0) return false;
  if (name.empty()) {
    slots_[static_cast<size_t>(index)].attachment = nullptr;
    return true;
  }
  const RegionAttachment* found = attachment(index, name);
  // An unknown name leaves the slot showing what it did.
  if (!found) return false;
  slots_[static_cast<size_t>(index)].attachment = found;
  return true;
}

RegionAttachment Skeleton::pictureAttachment(void* texture, float width, float height, float x,
                                             float y, float rotation) {
  RegionAttachment picture;
  picture.width = width;
  picture.height = height;
  picture.x = x;
  picture.y = y;
  picture.rotation = rotation;
  picture.texture = texture;
  // Corners are computed from the fields above, so this comes after they are set.
  picture.place(nullptr);
  return picture;
}

bool Skeleton::setPictureAttachment(std::string_view slotName, RegionAttachment picture) {
  int index = data_->slotIndex(slotName);
  if (index < 0) return false;
  // The heap copy keeps its address when ownership moves into pictures_, so the slot's pointer
  // stays valid.
  auto kept = std::make_unique<RegionAttachment>(std::move(picture));
  kept->name = std::string(slotName);
  slots_[static_cast<size_t>(index)].attachment = kept.get();
  // The slot's earlier picture is shown nowhere else, so it goes.
  pictures_[static_cast<size_t>(index)] = std::move(kept);
  return true;
}

// One forward pass is enough because parents stand before their children: a parent's world values
// are already fresh when a child reads them.
void Skeleton::updateWorldTransform() {
  for (Bone& bone : bones_) {
    float rx = (bone.rotation + bone.shearX) * kRadians;
    float cosX = std::cos(rx), sinX = std::sin(rx);
    // Without shear the y axis is the x axis turned a quarter: no second sine and cosine.
    float cosY = -sinX, sinY = cosX;
    // Equal shears also take the shortcut: rotation 20 with both shears at 10 puts the axes at 30
    // and 120 degrees.
    if (bone.shearY != bone.shearX) {
      float ry = (bone.rotation + 90.0f + bone.shearY) * kRadians;
      cosY = std::cos(ry);
      sinY = std::sin(ry);
    }
    float la = cosX * bone.scaleX, lb = cosY * bone.scaleY;
    float lc = sinX * bone.scaleX, ld = sinY * bone.scaleY;
    // A root bone takes the skeleton's own scale and position in place of a parent's transform.
    float pa = scaleX, pb = 0, pc = 0, pd = scaleY, px = x, py = y;
    if (bone.parent >= 0) {
      const Bone& parent = bones_[static_cast<size_t>(bone.parent)];
      pa = parent.a;
      pb = parent.b;
      pc = parent.c;
      pd = parent.d;
      px = parent.worldX;
      py = parent.worldY;
    }
    // The position uses the parent's full transform, so it is computed before the switch changes
    // pa to pd.
    bone.worldX = pa * bone.x + pb * bone.y + px;
    bone.worldY = pc * bone.x + pd * bone.y + py;
    switch (bone.data->inherit) {
      case Inherit::Normal:
        break;
      case Inherit::OnlyTranslation:
        pa = scaleX;
        pb = pc = 0;
        pd = scaleY;
        break;
      case Inherit::NoRotationOrReflection: {
        // Keep the parent's scale along its axes, drop its rotation.
        float sx = std::copysign(std::hypot(pa, pc), scaleX);
        float sy = std::copysign(std::hypot(pb, pd), scaleY);
        pa = sx;
        pb = pc = 0;
        pd = sy;
        break;
      }
      case Inherit::NoScale:
      case Inherit::NoScaleOrReflection: {
        // Keep the parent's rotation, drop its scale (and for NoScaleOrReflection its mirroring).
        bool mirrored = pa * pd - pb * pc < 0;
        float angle = std::atan2(pc, pa);
        float cosine = std::cos(angle), sine = std::sin(angle);
        float flip = bone.data->inherit == Inherit::NoScale && mirrored ? -1.0f : 1.0f;
        pa = cosine;
        pc = sine;
        pb = -sine * flip;
        pd = cosine * flip;
        break;
      }
    }
    // Parent matrix times local matrix: a and c hold the bone's x axis, b and d its y axis.
    bone.a = pa * la + pb * lc;
    bone.b = pa * lb + pb * ld;
    bone.c = pc * la + pd * lc;
    bone.d = pc * lb + pd * ld;
  }
}

void Skeleton::regionQuads(std::vector<RegionQuad>& out) const {
  out.clear();
  for (int index : drawOrder_) {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    const RegionAttachment* region = slot.attachment;
    if (!region) continue;
    // Skeleton, slot and attachment tints multiply, so zero alpha in one of them drops the quad.
    Color tint = color * slot.color * region->color;
    if (tint.a <= 0) continue;
    const Bone& bone = bones_[static_cast<size_t>(slot.bone)];
    RegionQuad& quad = out.emplace_back();
    for (int i = 0; i < 4; ++i) {
      float ox = region->offsets[2 * i], oy = region->offsets[2 * i + 1];
      quad.x[i] = bone.a * ox + bone.b * oy + bone.worldX;
      quad.y[i] = bone.c * ox + bone.d * oy + bone.worldY;
      quad.u[i] = region->uvs[2 * i];
      quad.v[i] = region->uvs[2 * i + 1];
    }
    quad.color = tint;
    quad.blend = slot.data->blend;
    quad.page = region->page;
    quad.texture = region->texture;
  }
}

}  // namespace skeleton
