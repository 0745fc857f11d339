/*
 * Poses a skeleton at one moment by combining key values with the setup pose and writing the
 * results into the skeleton's bones, slots and draw order. Bone results start from the setup
 * values and never from the current ones, so repeated calls don't accumulate. Where two timelines
 * write the same value, the later one wins. Whatever has no timeline here keeps the value it had
 * before the call.
 */
#include "platform/skeleton/animation.h"

#include <algorithm>

#include "platform/skeleton/skeleton.h"

namespace skeleton {

namespace {
// The index of the last key at or before `time`, or -1 before the first key.
int keyAt(const std::vector<float>& times, float time) {
  // Needs times in ascending order. With keys at 0, 0.5 and 1, a time of 0.5 finds the key after
  // it at index 2 and gives 1; a time of -1 gives -1.
  return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}
}  // namespace

void Animation::apply(Skeleton& skeleton, float time) const {
  std::vector<Bone>& bones = skeleton.bones();
  for (const BoneTimeline& timeline : boneTimelines) {
    Bone& bone = bones[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = *bone.data;
    float value[2] = {0, 0};
    bool keyed = timeline.curve.valueAt(time, value);
    switch (timeline.property) {
      case BoneProperty::Rotate:
        bone.rotation = setup.rotation + (keyed ? value[0] : 0);
        break;
      case BoneProperty::Translate:
        bone.x = setup.x + (keyed ? value[0] : 0);
        bone.y = setup.y + (keyed ? value[1] : 0);
        break;
      case BoneProperty::Scale:
        bone.scaleX = setup.scaleX * (keyed ? value[0] : 1);
        bone.scaleY = setup.scaleY * (keyed ? value[1] : 1);
        break;
      case BoneProperty::Shear:
        bone.shearX = setup.shearX + (keyed ? value[0] : 0);
        bone.shearY = setup.shearY + (keyed ? value[1] : 0);
        break;
    }
  }
  std::vector<Slot>& slots = skeleton.slots();
  for (const SlotColorTimeline& timeline : colorTimelines) {
    Slot& slot = slots[static_cast<size_t>(timeline.slot)];
    float value[4];
    slot.color = timeline.curve.valueAt(time, value) ? Color{value[0], value[1], value[2], value[3]}
                                                     : slot.data->color;
  }
  for (const AttachmentTimeline& timeline : attachmentTimelines) {
    Slot& slot = slots[static_cast<size_t>(timeline.slot)];
    int key = keyAt(timeline.times, time);
    // Before the first key the setup attachment applies, while a key holding no name gives null
    // and so clears the slot.
    const std::string* name = key >= 0 ? (timeline.names[static_cast<size_t>(key)]
                                              ? &*timeline.names[static_cast<size_t>(key)]
                                              : nullptr)
                                       : &slot.data->attachment;
    slot.attachment = name && !name->empty() ? skeleton.attachment(timeline.slot, *name) : nullptr;
  }
  if (drawOrder) {
    std::vector<int>& order = skeleton.drawOrder();
    int key = keyAt(drawOrder->times, time);
    const std::vector<int>* keyed =
        key >= 0 ? &drawOrder->orders[static_cast<size_t>(key)] : nullptr;
    if (keyed && !keyed->empty()) {
      order = *keyed;
    } else {
      // The setup order is each slot at its own index, so it is rebuilt by counting rather than
      // read from stored data.
      for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    }
  }
}

}  // namespace skeleton
