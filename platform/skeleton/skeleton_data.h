#pragma once
// Parsed skeleton data: the setup pose, skins and animations read from a skeleton JSON file.
// Data is immutable once loaded and shared by every skeleton built on it: any thread may read it.
// load() and parse() log what they refuse, and so run on the frame thread.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/skeleton/animation.h"
#include "platform/skeleton/atlas.h"
#include "platform/skeleton/color.h"

namespace skeleton {

/// Skeleton JSON nested deeper than this (objects and arrays within each other, the file's own
/// object at level 1) is refused as it is read; real files are at most ten deep.
inline constexpr int kSkeletonMaxDepth = 64;

/// How a bone takes on its parent's transform.
enum class Inherit {
  Normal,
  OnlyTranslation,
  NoRotationOrReflection,
  NoScale,
  NoScaleOrReflection
};

/// How a slot's attachment combines with what is below.
enum class BlendMode { Normal, Additive, Multiply, Screen };

/// One bone's setup pose.
struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone (always before this one), -1 for a root
  float length = 0, x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  Inherit inherit = Inherit::Normal;
};

/// One slot's setup: its bone, colour, attachment and blend.
struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Color color;
  std::string attachment;  // the setup attachment's name; empty for none
  BlendMode blend = BlendMode::Normal;
};

/// A textured rectangle on a bone. `offsets` are its corners in bone space (bottom-left,
/// top-left, top-right, bottom-right, as x, y pairs) and `uvs` their texture coordinates.
struct RegionAttachment {
  std::string name;
  std::string path;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color color;
  float offsets[8] = {};
  float uvs[8] = {};
  const AtlasPage* page = nullptr;  // the atlas page, or null for a picture attachment
  void* texture = nullptr;          // a picture attachment's texture handle

  /// Computes `offsets` and `uvs` from the placement fields and the atlas region (null: the
  /// whole texture, with no stripped whitespace).
  void place(const AtlasRegion* region);
};

/// Attachments by slot and name.
struct Skin {
  std::string name;
  std::vector<std::unordered_map<std::string, RegionAttachment>> slots;  // one map per slot

  /// The attachment of that name in that slot, or null.
  const RegionAttachment* find(int slot, std::string_view name) const;
};

/// One event's name and default values.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// A whole skeleton file, read.
class SkeletonData {
 public:
  /// Loads a skeleton JSON file (found through engine::Files) against an atlas, with positions,
  /// lengths and sizes multiplied by `scale`. Null, with a log line naming the file and the fault,
  /// when the file is missing, malformed or nested deeper than kSkeletonMaxDepth, or names a
  /// region the atlas lacks.
  static std::shared_ptr<const SkeletonData> load(const std::string& path,
                                                  std::shared_ptr<Atlas> atlas, float scale = 1);
  /// The same from JSON text; `source` names it in log lines.
  static std::shared_ptr<const SkeletonData> parse(std::string_view json,
                                                   std::shared_ptr<Atlas> atlas, float scale,
                                                   const std::string& source);

  std::string version;  // the exporting editor's version, when given
  float scale = 1;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;  // the default skin first, when the file has one
  std::vector<EventData> events;
  std::vector<Animation> animations;
  std::shared_ptr<Atlas> atlas;  // kept alive for the attachments' pages

  /// Lookups by name, answering what the data owns; null (or -1) when there is none.
  const BoneData* findBone(std::string_view name) const;
  const SlotData* findSlot(std::string_view name) const;
  const Skin* findSkin(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  const EventData* findEvent(std::string_view name) const;
  int boneIndex(std::string_view name) const;
  int slotIndex(std::string_view name) const;
  /// The skin called "default" when the file has one, else null.
  const Skin* defaultSkin() const;
};

}  // namespace skeleton
