#pragma once
// Showing and hiding skeleton slots by name, and questions about a skeleton's animations. Every
// function accepts an empty skeleton node (or null) and then does nothing, or answers as for a
// skeleton without slots and animations.

#include <string>

namespace skeleton {
class SkeletonAnimation;
}

/// The slot's alpha becomes 0; an unknown slot changes nothing.
void HideSlot(skeleton::SkeletonAnimation* node, const std::string& slot);
/// The slot's alpha becomes 1; an unknown slot changes nothing.
void ShowSlot(skeleton::SkeletonAnimation* node, const std::string& slot);
/// Hides every slot of the data, in its order, whose name contains `fragment` (case-sensitive; an
/// empty fragment matches all). Logs "Slot %s" and "Str %s" for each slot looked at and
/// "Hidden %d" with the index of each slot hidden.
void HideSlotSubStr(skeleton::SkeletonAnimation* node, const std::string& fragment);
/// The same with alpha 1, logging "show %d" for each slot shown.
void ShowSlotSubStr(skeleton::SkeletonAnimation* node, const std::string& fragment);

/// The duration in seconds of the first animation named exactly `name`; 0 when there is none.
float GetAnimationDuration(skeleton::SkeletonAnimation* node, const std::string& name);
/// Whether track 0 plays an animation named exactly `name`.
bool CompareRunningAnimation(skeleton::SkeletonAnimation* node, const std::string& name);
/// One of the animations whose lower-cased name contains "tap", drawn at random (a 32-bit draw
/// modulo their count); its index is stored in the node's user-data slot. "NOTFOUND", storing
/// nothing, when there is none.
std::string GetRandomTapAnimation(skeleton::SkeletonAnimation* node);

/// Logs "%s,%f" with each animation's name and duration.
void PrintAllAnimation(skeleton::SkeletonAnimation* node);
/// Log "%s" with each slot or bone name of the data.
void PrintAllSlots(skeleton::SkeletonAnimation* node);
void PrintAllBones(skeleton::SkeletonAnimation* node);
/// Logs "X:%f,Y:%f" with each bone's position in the node's space.
void PrintAllBonesPosition(skeleton::SkeletonAnimation* node);
