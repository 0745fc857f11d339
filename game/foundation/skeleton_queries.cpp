/*
 * Finds parts of a skeleton node by name and changes or reports them. Functions that walk slots,
 * animations or bones first call DataOf, which turns a null or empty node into a null pointer, so
 * one check covers both cases. Names and indexes come from the skeleton's data, while visibility
 * is the alpha of the live slots. Nothing is remembered between calls except the number
 * GetRandomTapAnimation leaves on the node.
 */
#include "game/foundation/skeleton_queries.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {

const skeleton::SkeletonData* DataOf(skeleton::SkeletonAnimation* node) {
  return node && node->hasSkeleton() ? node->getData() : nullptr;
}

// Only the alpha is written, so a slot's tint survives hiding and showing; a partial alpha does
// not, as showing sets it to 1.
void SetSlotAlpha(skeleton::SkeletonAnimation* node, const std::string& name, float alpha) {
  if (!node) return;
  if (skeleton::Slot* slot = node->findSlot(name)) slot->color.a = alpha;
}

// Sets the alpha of every slot whose name contains `fragment`, calling `logShown` with the index
// of each one it changes.
template <class LogShown>
void SetSlotAlphaBySubString(skeleton::SkeletonAnimation* node, const std::string& fragment,
                             float alpha, LogShown logShown) {
  const skeleton::SkeletonData* data = DataOf(node);
  if (!data) return;
  for (const skeleton::SlotData& slotData : data->slots) {
    engine::log("Slot %s", slotData.name.c_str());
    engine::log("Str %s", fragment.c_str());
    if (slotData.name.find(fragment) == std::string::npos) continue;
    // The data supplies the name, but the alpha belongs to the live slot. The index links the two,
    // so slots() must follow the data's index order.
    node->getSkeleton()->slots()[slotData.index].color.a = alpha;
    logShown(slotData.index);
  }
}

}  // namespace

void HideSlot(skeleton::SkeletonAnimation* node, const std::string& slot) {
  SetSlotAlpha(node, slot, 0.0f);
}

void ShowSlot(skeleton::SkeletonAnimation* node, const std::string& slot) {
  SetSlotAlpha(node, slot, 1.0f);
}

void HideSlotSubStr(skeleton::SkeletonAnimation* node, const std::string& fragment) {
  SetSlotAlphaBySubString(node, fragment, 0.0f, [](int index) { engine::log("Hidden %d", index); });
}

void ShowSlotSubStr(skeleton::SkeletonAnimation* node, const std::string& fragment) {
  SetSlotAlphaBySubString(node, fragment, 1.0f, [](int index) { engine::log("show %d", index); });
}

float GetAnimationDuration(skeleton::SkeletonAnimation* node, const std::string& name) {
  const skeleton::SkeletonData* data = DataOf(node);
  if (!data) return 0.0f;
  for (const skeleton::Animation& animation : data->animations) {
    if (animation.name == name) return animation.duration;
  }
  return 0.0f;
}

bool CompareRunningAnimation(skeleton::SkeletonAnimation* node, const std::string& name) {
  if (!node) return false;
  const skeleton::TrackEntry* entry = node->getCurrent(0);
  return entry && entry->name() == name;
}

std::string GetRandomTapAnimation(skeleton::SkeletonAnimation* node) {
  const skeleton::SkeletonData* data = DataOf(node);
  std::vector<size_t> taps;
  if (data) {
    for (size_t i = 0; i < data->animations.size(); ++i) {
      std::string lower = data->animations[i].name;
      // The unsigned char parameter matters: std::tolower is undefined for most negative values,
      // which a plain char can hold for non-ASCII bytes.
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (lower.find("tap") != std::string::npos) taps.push_back(i);
    }
  }
  // A null node or missing data also ends here, as taps stays empty; past this line node and data
  // are non-null.
  if (taps.empty()) return "NOTFOUND";
  // The drawn number counts within taps, not within all animations. With taps holding 2, 5 and 7,
  // a draw of 10 gives 10 % 3 = 1: the node stores 1 and the name of animation 5 is returned.
  size_t drawn = engine::Random::instance().next32() % taps.size();
  // The user-data slot carries the index itself, not a pointer.
  node->setUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(drawn)));
  return data->animations[taps[drawn]].name;
}

void PrintAllAnimation(skeleton::SkeletonAnimation* node) {
  const skeleton::SkeletonData* data = DataOf(node);
  if (!data) return;
  for (const skeleton::Animation& animation : data->animations) {
    engine::log("%s,%f", animation.name.c_str(), static_cast<double>(animation.duration));
  }
}

void PrintAllSlots(skeleton::SkeletonAnimation* node) {
  const skeleton::SkeletonData* data = DataOf(node);
  if (!data) return;
  for (const skeleton::SlotData& slot : data->slots) engine::log("%s", slot.name.c_str());
}

void PrintAllBones(skeleton::SkeletonAnimation* node) {
  const skeleton::SkeletonData* data = DataOf(node);
  if (!data) return;
  for (const skeleton::BoneData& bone : data->bones) engine::log("%s", bone.name.c_str());
}

void PrintAllBonesPosition(skeleton::SkeletonAnimation* node) {
  // DataOf is only the guard here; the loop walks the live bones because getBonePosition is given
  // a Bone, not a BoneData.
  if (!DataOf(node)) return;
  for (const skeleton::Bone& bone : node->getSkeleton()->bones()) {
    engine::Vec2 position = node->getBonePosition(bone);
    engine::log("X:%f,Y:%f", static_cast<double>(position.x), static_cast<double>(position.y));
  }
}
