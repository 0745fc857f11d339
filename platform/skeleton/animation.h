#pragma once
// A named animation: timelines that key bones, slots and the draw order over time. Animations are
// part of the shared, immutable skeleton data: any thread may read them; apply() changes only the
// skeleton it is given, on that skeleton's thread.

#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/curve_timeline.h"

namespace skeleton {

class Skeleton;

/// Which property of a bone a timeline keys.
enum class BoneProperty { Rotate, Translate, Scale, Shear };

/// Keys one property of one bone, relative to its setup pose: rotation and shear add to it,
/// translation adds to it, scale multiplies it.
struct BoneTimeline {
  BoneProperty property = BoneProperty::Rotate;
  int bone = 0;
  CurveTimeline curve{1};
};

/// Keys the colour of one slot (four channels r, g, b, a).
struct SlotColorTimeline {
  int slot = 0;
  CurveTimeline curve{4};
};

/// Keys the attachment shown in one slot by name; an empty optional shows nothing.
struct AttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<std::optional<std::string>> names;
};

/// Keys the draw order: each key is a full order of slot indices, or empty for the setup order.
struct DrawOrderTimeline {
  std::vector<float> times;
  std::vector<std::vector<int>> orders;
};

/// One keyed event, with the values it carries.
struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// One animation, as read from the skeleton file.
class Animation {
 public:
  std::string name;
  float duration = 0;  // the time of the last key of any timeline, in seconds
  std::vector<BoneTimeline> boneTimelines;
  std::vector<SlotColorTimeline> colorTimelines;
  std::vector<AttachmentTimeline> attachmentTimelines;
  std::optional<DrawOrderTimeline> drawOrder;
  std::vector<EventKey> events;

  /// Poses the skeleton's bones and slots at `time` (seconds from the start, not wrapped). A
  /// timeline whose first key lies after `time` sets its setup value.
  void apply(Skeleton& skeleton, float time) const;
};

}  // namespace skeleton
