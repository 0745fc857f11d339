#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <unordered_map>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace skeleton {

namespace {

using Json = nlohmann::json;
using Member = Json::object_t::value_type;

// The tree keeps each object's members sorted by key; the file's order, which names the order of
// animations, skins, events and timelines, is kept beside it for every object of the file.
using MemberOrder = std::unordered_map<const Json::object_t*, std::vector<const Member*>>;

// Builds the tree of a JSON text in one pass, without recursion, with each object's members in
// file order (a repeated key keeps its first place and its last value). Nesting deeper than
// kSkeletonMaxDepth stops the pass before the deeper level is built.
class TreeBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit TreeBuilder(MemberOrder& order) : order_(order) {}

  Json& root() { return root_; }
  bool tooDeep() const { return tooDeep_; }

  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(value); }
  bool number_unsigned(number_unsigned_t value) override { return add(value); }
  bool number_float(number_float_t value, const string_t&) override { return add(value); }
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t& value) override { return add(std::move(value)); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& key) override {
    key_ = std::move(key);
    return true;
  }
  bool end_object() override {
    order_[open_.back()->get_ptr<const Json::object_t*>()] = std::move(members_.back());
    members_.pop_back();
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
    return false;
  }

 private:
  // Places `value` where the text has it and answers where it went.
  Json* place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    auto [at, inserted] = parent.get_ptr<Json::object_t*>()->try_emplace(key_);
    at->second = std::move(value);
    if (inserted) members_.back().push_back(&*at);
    return &at->second;
  }
  bool add(Json value) {
    place(std::move(value));
    return true;
  }
  bool open(Json container) {
    if (open_.size() >= static_cast<size_t>(kSkeletonMaxDepth)) {
      tooDeep_ = true;
      return false;
    }
    bool isObject = container.is_object();
    open_.push_back(place(std::move(container)));
    if (isObject) members_.emplace_back();
    return true;
  }

  MemberOrder& order_;
  Json root_;
  std::vector<Json*> open_;                          // the containers being read, outermost first
  std::vector<std::vector<const Member*>> members_;  // of the open objects, in file order
  std::string key_;
  bool tooDeep_ = false;
};

// A fault in the file; the loader turns it into one log line and null data.
struct ParseError {
  std::string message;
};

[[noreturn]] void fail(std::string message) {
  throw ParseError{std::move(message)};
}

const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The JSON number under `key` as a double; `fallback` when there is none.
double wideNumber(const Json& object, const char* key, double fallback, const std::string& where) {
  const Json* value = member(object, key);
  if (!value) return fallback;
  if (!value->is_number()) fail(where + ": \"" + key + "\" is not a number");
  return value->get<double>();
}

bool fitsFloat(double value) {
  return std::abs(value) <= std::numeric_limits<float>::max();
}

float number(const Json& object, const char* key, float fallback, const std::string& where) {
  double value = wideNumber(object, key, fallback, where);
  if (!fitsFloat(value)) fail(where + ": \"" + key + "\" is out of range");
  return static_cast<float>(value);
}

// A curve's number as a float; a fault when it is beyond float range.
float curveNumber(const Json& value, const std::string& where) {
  double wide = value.get<double>();
  if (!fitsFloat(wide)) fail(where + ": the curve is out of range");
  return static_cast<float>(wide);
}

// A whole number that fits an int; a fraction is cut towards zero.
int integer(const Json& object, const char* key, int fallback, const std::string& where) {
  double value = wideNumber(object, key, fallback, where);
  if (!(value > std::numeric_limits<int>::min() - 1.0 &&
        value < std::numeric_limits<int>::max() + 1.0)) {
    fail(where + ": \"" + key + "\" is out of range");
  }
  return static_cast<int>(value);
}

std::string text(const Json& object, const char* key, const std::string& fallback,
                 const std::string& where) {
  const Json* value = member(object, key);
  if (!value || value->is_null()) return fallback;
  if (!value->is_string()) fail(where + ": \"" + key + "\" is not a string");
  return value->get<std::string>();
}

const Json& expect(const Json& value, bool (Json::*is)() const noexcept, const char* kind,
                   const std::string& where) {
  if (!(value.*is)()) fail(where + " is not " + kind);
  return value;
}

const Json& array(const Json& value, const std::string& where) {
  return expect(value, &Json::is_array, "an array", where);
}

const Json& object(const Json& value, const std::string& where) {
  return expect(value, &Json::is_object, "an object", where);
}

Color color(const Json& object, const char* key, const std::string& where) {
  Color result;
  std::string hex = text(object, key, "", where);
  if (!hex.empty() && !parseHexColor(hex, result)) {
    fail(where + ": \"" + key + "\" is not a hex colour");
  }
  return result;
}

Inherit inheritFrom(const std::string& name, const std::string& where) {
  if (name == "normal") return Inherit::Normal;
  if (name == "onlyTranslation") return Inherit::OnlyTranslation;
  if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
  if (name == "noScale") return Inherit::NoScale;
  if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
  fail(where + ": unknown inherit mode \"" + name + "\"");
}

BlendMode blendFrom(const std::string& name, const std::string& where) {
  if (name == "normal") return BlendMode::Normal;
  if (name == "additive") return BlendMode::Additive;
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "screen") return BlendMode::Screen;
  fail(where + ": unknown blend mode \"" + name + "\"");
}

// One key as read, before its easing can be turned into normalised handles.
struct RawKey {
  float time = 0;
  float values[4] = {};
  const Json* key = nullptr;
};

class Loader {
 public:
  Loader(SkeletonData& data, float scale, const std::string& source, const MemberOrder& order)
      : data_(data), scale_(scale), source_(&source), order_(order) {}

  void run(const Json& root) {
    object(root, "the file");
    if (const Json* info = member(root, "skeleton")) {
      data_.version = text(object(*info, "skeleton"), "spine", "", "skeleton");
    }
    curvesAreAbsolute_ = !data_.version.empty() && data_.version[0] >= '4';
    if (const Json* bones = member(root, "bones")) readBones(array(*bones, "bones"));
    if (const Json* slots = member(root, "slots")) readSlots(array(*slots, "slots"));
    for (const char* skipped : {"ik", "transform", "path", "physics"}) {
      if (const Json* list = member(root, skipped); list && !list->empty()) {
        engine::log("skeleton %s: %s constraints are not supported and are skipped",
                    source_->c_str(), skipped);
      }
    }
    if (const Json* skins = member(root, "skins")) readSkins(*skins);
    if (const Json* events = member(root, "events")) readEvents(object(*events, "events"));
    if (const Json* animations = member(root, "animations")) {
      for (const auto* item : members(object(*animations, "animations"))) {
        const auto& [name, animation] = *item;
        readAnimation(name, object(animation, "animation " + name));
      }
    }
  }

 private:
  void readBones(const Json& bones) {
    for (const Json& entry : bones) {
      std::string where = "bone " + std::to_string(data_.bones.size());
      object(entry, where);
      BoneData bone;
      bone.name = text(entry, "name", "", where);
      if (bone.name.empty()) fail(where + " has no name");
      where = "bone " + bone.name;
      if (data_.findBone(bone.name)) fail(where + " is defined twice");
      bone.index = static_cast<int>(data_.bones.size());
      std::string parent = text(entry, "parent", "", where);
      if (!parent.empty()) {
        bone.parent = data_.boneIndex(parent);
        if (bone.parent < 0) fail(where + ": unknown parent bone \"" + parent + "\"");
      }
      bone.length = number(entry, "length", 0, where) * scale_;
      bone.x = number(entry, "x", 0, where) * scale_;
      bone.y = number(entry, "y", 0, where) * scale_;
      bone.rotation = number(entry, "rotation", 0, where);
      bone.scaleX = number(entry, "scaleX", 1, where);
      bone.scaleY = number(entry, "scaleY", 1, where);
      bone.shearX = number(entry, "shearX", 0, where);
      bone.shearY = number(entry, "shearY", 0, where);
      std::string inherit =
          text(entry, "inherit", text(entry, "transform", "normal", where), where);
      bone.inherit = inheritFrom(inherit, where);
      data_.bones.push_back(std::move(bone));
    }
  }

  void readSlots(const Json& slots) {
    for (const Json& entry : slots) {
      std::string where = "slot " + std::to_string(data_.slots.size());
      object(entry, where);
      SlotData slot;
      slot.name = text(entry, "name", "", where);
      if (slot.name.empty()) fail(where + " has no name");
      where = "slot " + slot.name;
      if (data_.findSlot(slot.name)) fail(where + " is defined twice");
      slot.index = static_cast<int>(data_.slots.size());
      std::string bone = text(entry, "bone", "", where);
      slot.bone = data_.boneIndex(bone);
      if (slot.bone < 0) fail(where + ": unknown bone \"" + bone + "\"");
      slot.color = color(entry, "color", where);
      slot.attachment = text(entry, "attachment", "", where);
      slot.blend = blendFrom(text(entry, "blend", "normal", where), where);
      data_.slots.push_back(std::move(slot));
    }
  }

  void readSkins(const Json& skins) {
    if (skins.is_array()) {
      for (const Json& entry : skins) {
        object(entry, "skin");
        std::string name = text(entry, "name", "", "skin");
        if (name.empty()) fail("a skin has no name");
        const Json* attachments = member(entry, "attachments");
        static const Json none = Json::object();
        readSkin(name, attachments ? *attachments : none);
      }
    } else {
      for (const auto* item : members(object(skins, "skins"))) {
        const auto& [name, attachments] = *item;
        readSkin(name, attachments);
      }
    }
    // The default skin comes first so that lookups can fall back to it cheaply.
    std::stable_partition(data_.skins.begin(), data_.skins.end(),
                          [](const Skin& skin) { return skin.name == "default"; });
  }

  void readSkin(const std::string& name, const Json& slots) {
    std::string where = "skin " + name;
    object(slots, where);
    Skin skin;
    skin.name = name;
    skin.slots.resize(data_.slots.size());
    for (const auto* item : members(slots)) {
      const auto& [slotName, attachments] = *item;
      int slot = data_.slotIndex(slotName);
      if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
      for (const auto* item : members(object(attachments, where + " slot " + slotName))) {
        const auto& [key, entry] = *item;
        std::string at = where + " attachment " + key;
        object(entry, at);
        std::string type = text(entry, "type", "region", at);
        if (type != "region") {
          engine::log("skeleton %s: %s is a %s attachment, which is not supported; skipped",
                      source_->c_str(), at.c_str(), type.c_str());
          continue;
        }
        skin.slots[static_cast<size_t>(slot)].emplace(key, readRegion(key, entry, at));
      }
    }
    data_.skins.push_back(std::move(skin));
  }

  RegionAttachment readRegion(const std::string& key, const Json& entry, const std::string& at) {
    RegionAttachment attachment;
    attachment.name = text(entry, "name", key, at);
    attachment.path = text(entry, "path", attachment.name, at);
    const AtlasRegion* region = data_.atlas->findRegion(attachment.path);
    if (!region) fail(at + ": the atlas has no region \"" + attachment.path + "\"");
    attachment.x = number(entry, "x", 0, at) * scale_;
    attachment.y = number(entry, "y", 0, at) * scale_;
    attachment.rotation = number(entry, "rotation", 0, at);
    attachment.scaleX = number(entry, "scaleX", 1, at);
    attachment.scaleY = number(entry, "scaleY", 1, at);
    attachment.width =
        number(entry, "width", static_cast<float>(region->originalWidth), at) * scale_;
    attachment.height =
        number(entry, "height", static_cast<float>(region->originalHeight), at) * scale_;
    attachment.color = color(entry, "color", at);
    attachment.page = &data_.atlas->pages[static_cast<size_t>(region->page)];
    attachment.place(region);
    return attachment;
  }

  void readEvents(const Json& events) {
    for (const auto* item : members(events)) {
      const auto& [name, entry] = *item;
      std::string where = "event " + name;
      object(entry, where);
      EventData event;
      event.name = name;
      event.intValue = integer(entry, "int", 0, where);
      event.floatValue = number(entry, "float", 0, where);
      event.stringValue = text(entry, "string", "", where);
      data_.events.push_back(std::move(event));
    }
  }

  // Reads the keys of a timeline with `channels` values each, through `values`, which fills the
  // values of one key; checks that times are non-negative and in order.
  template <typename ReadValues>
  std::vector<RawKey> readKeys(const Json& keys, const std::string& where, ReadValues values) {
    std::vector<RawKey> raw;
    for (const Json& key : array(keys, where)) {
      object(key, where);
      RawKey entry;
      entry.time = number(key, "time", 0, where);
      if (entry.time < 0) fail(where + ": negative key time");
      if (!raw.empty() && entry.time < raw.back().time) fail(where + ": keys out of time order");
      values(key, entry.values);
      entry.key = &key;
      raw.push_back(entry);
    }
    return raw;
  }

  // Turns one key's easing (to the key after it) into normalised curves, one per channel.
  void readCurves(const RawKey& key, const RawKey& next, int channels, const std::string& where,
                  Curve* out) {
    const Json* curve = member(*key.key, "curve");
    std::fill(out, out + channels, Curve{});
    if (!curve) return;
    if (curve->is_string()) {
      if (curve->get<std::string>() != "stepped") fail(where + ": unknown curve");
      std::fill(out, out + channels, Curve{CurveKind::Stepped});
      return;
    }
    if (curve->is_number()) {
      Curve shared{CurveKind::Bezier, curveNumber(*curve, where), number(*key.key, "c2", 0, where),
                   number(*key.key, "c3", 1, where), number(*key.key, "c4", 1, where)};
      std::fill(out, out + channels, shared);
      return;
    }
    if (!curve->is_array()) fail(where + ": the curve is not a name, number or list");
    std::vector<float> handles;
    for (const Json& value : *curve) {
      if (!value.is_number()) fail(where + ": the curve holds a non-number");
      handles.push_back(curveNumber(value, where));
    }
    if (curvesAreAbsolute_ && handles.size() == 4 * static_cast<size_t>(channels)) {
      // Handles in seconds and in the values' own units, four per channel.
      float span = next.time - key.time;
      for (int c = 0; c < channels; ++c) {
        const float* h = handles.data() + 4 * c;
        float change = next.values[c] - key.values[c];
        if (span <= 0 || change == 0) continue;
        out[c] = {CurveKind::Bezier, (h[0] - key.time) / span, (h[1] - key.values[c]) / change,
                  (h[2] - key.time) / span, (h[3] - key.values[c]) / change};
        // Handles far from keys that lie close together can leave float range once normalised.
        for (float v : {out[c].cx1, out[c].cy1, out[c].cx2, out[c].cy2}) {
          if (!std::isfinite(v)) fail(where + ": the curve is out of range");
        }
      }
      return;
    }
    if (handles.size() != 4) fail(where + ": the curve list has the wrong length");
    Curve shared{CurveKind::Bezier, handles[0], handles[1], handles[2], handles[3]};
    std::fill(out, out + channels, shared);
  }

  CurveTimeline buildCurve(std::vector<RawKey>& keys, int channels, float valueScale,
                           const std::string& where) {
    CurveTimeline timeline(channels);
    for (size_t i = 0; i < keys.size(); ++i) {
      Curve curves[4];
      if (i + 1 < keys.size()) readCurves(keys[i], keys[i + 1], channels, where, curves);
      float values[4];
      for (int c = 0; c < channels; ++c) values[c] = keys[i].values[c] * valueScale;
      timeline.addKey(keys[i].time, values, curves);
      duration_ = std::max(duration_, keys[i].time);
    }
    return timeline;
  }

  void readBoneTimelines(Animation& animation, const std::string& boneName, const Json& entry,
                         const std::string& where) {
    int bone = data_.boneIndex(boneName);
    if (bone < 0) fail(where + ": unknown bone \"" + boneName + "\"");
    for (const auto* item : members(object(entry, where + " bone " + boneName))) {
      const auto& [type, keys] = *item;
      std::string at = where + " bone " + boneName + " " + type;
      BoneTimeline timeline;
      timeline.bone = bone;
      if (type == "rotate") {
        std::vector<RawKey> raw = readKeys(keys, at, [&](const Json& key, float* values) {
          values[0] = number(key, "value", number(key, "angle", 0, at), at);
        });
        if (!curvesAreAbsolute_) {
          // Older files turn the short way between keys.
          for (size_t i = 1; i < raw.size(); ++i) {
            float delta = raw[i].values[0] - raw[i - 1].values[0];
            raw[i].values[0] -= 360.0f * std::round(delta / 360.0f);
          }
        }
        timeline.property = BoneProperty::Rotate;
        timeline.curve = buildCurve(raw, 1, 1, at);
      } else if (type == "translate" || type == "scale" || type == "shear") {
        float fallback = type == "scale" ? 1.0f : 0.0f;
        std::vector<RawKey> raw = readKeys(keys, at, [&](const Json& key, float* values) {
          values[0] = number(key, "x", fallback, at);
          values[1] = number(key, "y", fallback, at);
        });
        timeline.property = type == "translate" ? BoneProperty::Translate
                            : type == "scale"   ? BoneProperty::Scale
                                                : BoneProperty::Shear;
        timeline.curve = buildCurve(raw, 2, type == "translate" ? scale_ : 1.0f, at);
      } else {
        engine::log("skeleton %s: %s timelines are not supported; skipped", source_->c_str(),
                    at.c_str());
        continue;
      }
      animation.boneTimelines.push_back(std::move(timeline));
    }
  }

  void readSlotTimelines(Animation& animation, const std::string& slotName, const Json& entry,
                         const std::string& where) {
    int slot = data_.slotIndex(slotName);
    if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
    for (const auto* item : members(object(entry, where + " slot " + slotName))) {
      const auto& [type, keys] = *item;
      std::string at = where + " slot " + slotName + " " + type;
      if (type == "attachment") {
        AttachmentTimeline timeline;
        timeline.slot = slot;
        std::vector<RawKey> raw = readKeys(keys, at, [](const Json&, float*) {});
        for (const RawKey& key : raw) {
          timeline.times.push_back(key.time);
          const Json* name = member(*key.key, "name");
          if (name && !name->is_null() && !name->is_string()) fail(at + ": name is not a string");
          timeline.names.push_back(name && name->is_string()
                                       ? std::optional<std::string>(name->get<std::string>())
                                       : std::nullopt);
          duration_ = std::max(duration_, key.time);
        }
        animation.attachmentTimelines.push_back(std::move(timeline));
      } else if (type == "color" || type == "rgba") {
        std::vector<RawKey> raw = readKeys(keys, at, [&](const Json& key, float* values) {
          Color c = color(key, "color", at);
          values[0] = c.r;
          values[1] = c.g;
          values[2] = c.b;
          values[3] = c.a;
        });
        animation.colorTimelines.push_back({slot, buildCurve(raw, 4, 1, at)});
      } else {
        engine::log("skeleton %s: %s timelines are not supported; skipped", source_->c_str(),
                    at.c_str());
      }
    }
  }

  void readDrawOrder(Animation& animation, const Json& keys, const std::string& where) {
    DrawOrderTimeline timeline;
    std::vector<RawKey> raw = readKeys(keys, where, [](const Json&, float*) {});
    int slotCount = static_cast<int>(data_.slots.size());
    for (const RawKey& key : raw) {
      timeline.times.push_back(key.time);
      duration_ = std::max(duration_, key.time);
      const Json* offsets = member(*key.key, "offsets");
      if (!offsets || offsets->is_null()) {
        timeline.orders.emplace_back();
        continue;
      }
      // Listed slots move by their offset; the others keep their relative order in the gaps.
      std::vector<int> order(static_cast<size_t>(slotCount), -1);
      std::vector<int> unchanged;
      int original = 0;
      for (const Json& offset : array(*offsets, where + " offsets")) {
        object(offset, where + " offset");
        std::string slotName = text(offset, "slot", "", where);
        int slot = data_.slotIndex(slotName);
        if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
        if (slot < original) fail(where + ": offsets out of slot order");
        while (original < slot) unchanged.push_back(original++);
        long long target = slot + static_cast<long long>(integer(offset, "offset", 0, where));
        if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] >= 0) {
          fail(where + ": an offset moves a slot out of range");
        }
        order[static_cast<size_t>(target)] = original++;
      }
      while (original < slotCount) unchanged.push_back(original++);
      size_t next = 0;
      for (int& index : order) {
        if (index < 0) index = unchanged[next++];
      }
      timeline.orders.push_back(std::move(order));
    }
    animation.drawOrder = std::move(timeline);
  }

  void readEventKeys(Animation& animation, const Json& keys, const std::string& where) {
    std::vector<RawKey> raw = readKeys(keys, where, [](const Json&, float*) {});
    for (const RawKey& key : raw) {
      std::string name = text(*key.key, "name", "", where);
      const EventData* event = data_.findEvent(name);
      if (!event) fail(where + ": unknown event \"" + name + "\"");
      EventKey entry;
      entry.time = key.time;
      entry.event = static_cast<int>(event - data_.events.data());
      entry.intValue = integer(*key.key, "int", event->intValue, where);
      entry.floatValue = number(*key.key, "float", event->floatValue, where);
      entry.stringValue = text(*key.key, "string", event->stringValue, where);
      animation.events.push_back(std::move(entry));
      duration_ = std::max(duration_, key.time);
    }
  }

  void readAnimation(const std::string& name, const Json& entry) {
    std::string where = "animation " + name;
    Animation animation;
    animation.name = name;
    duration_ = 0;
    for (const auto* item : members(entry)) {
      const auto& [kind, content] = *item;
      if (kind == "bones") {
        for (const auto* item : members(object(content, where + " bones"))) {
          const auto& [bone, timelines] = *item;
          readBoneTimelines(animation, bone, timelines, where);
        }
      } else if (kind == "slots") {
        for (const auto* item : members(object(content, where + " slots"))) {
          const auto& [slot, timelines] = *item;
          readSlotTimelines(animation, slot, timelines, where);
        }
      } else if (kind == "drawOrder" || kind == "draworder") {
        readDrawOrder(animation, content, where + " draw order");
      } else if (kind == "events") {
        readEventKeys(animation, content, where + " events");
      } else {
        engine::log("skeleton %s: %s: %s timelines are not supported; skipped", source_->c_str(),
                    where.c_str(), kind.c_str());
      }
    }
    animation.duration = duration_;
    data_.animations.push_back(std::move(animation));
  }

  // The members of an object of the file, in file order.
  const std::vector<const Member*>& members(const Json& object) const {
    static const std::vector<const Member*> none;
    auto found = order_.find(object.get_ptr<const Json::object_t*>());
    return found == order_.end() ? none : found->second;
  }

  SkeletonData& data_;
  float scale_;
  const std::string* source_;
  const MemberOrder& order_;
  bool curvesAreAbsolute_ = false;
  float duration_ = 0;
};

template <typename T>
const T* findNamed(const std::vector<T>& list, std::string_view name) {
  for (const T& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace

void RegionAttachment::place(const AtlasRegion* region) {
  float left = -width / 2, bottom = -height / 2, right = width / 2, top = height / 2;
  if (region && region->originalWidth > 0 && region->originalHeight > 0) {
    // Whitespace stripped from the picture when packing shrinks the quad, not the attachment.
    float scaleX = width / static_cast<float>(region->originalWidth);
    float scaleY = height / static_cast<float>(region->originalHeight);
    left += static_cast<float>(region->offsetX) * scaleX;
    bottom += static_cast<float>(region->offsetY) * scaleY;
    right = left + static_cast<float>(region->width) * scaleX;
    top = bottom + static_cast<float>(region->height) * scaleY;
  }
  float radians = rotation * std::numbers::pi_v<float> / 180.0f;
  float cosine = std::cos(radians), sine = std::sin(radians);
  const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
  for (int i = 0; i < 8; i += 2) {
    float cx = corners[i] * scaleX, cy = corners[i + 1] * scaleY;
    offsets[i] = cx * cosine - cy * sine + x;
    offsets[i + 1] = cx * sine + cy * cosine + y;
  }
  float u = 0, v = 0, u2 = 1, v2 = 1;
  bool turned = false;
  if (region) {
    u = region->u;
    v = region->v;
    u2 = region->u2;
    v2 = region->v2;
    turned = region->degrees == 90;
  }
  // Texture v grows downwards. A turned region lies on its page with its top edge on the right.
  const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
  const float sideways[8] = {u, v, u2, v, u2, v2, u, v2};
  std::copy_n(turned ? sideways : upright, 8, uvs);
}

const RegionAttachment* Skin::find(int slot, std::string_view name) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  const auto& map = slots[static_cast<size_t>(slot)];
  auto it = map.find(std::string(name));
  return it == map.end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& path,
                                                       std::shared_ptr<Atlas> atlas, float scale) {
  std::optional<std::string> json = engine::Files::instance().read(path);
  if (!json) {
    if (engine::Files::instance().firstReportOfMissing(path)) {
      engine::log("skeleton %s: cannot read the file", path.c_str());
    }
    return nullptr;
  }
  return parse(*json, std::move(atlas), scale, path);
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view json,
                                                        std::shared_ptr<Atlas> atlas, float scale,
                                                        const std::string& source) {
  if (!atlas) {
    engine::log("skeleton %s: no atlas", source.c_str());
    return nullptr;
  }
  MemberOrder order;
  TreeBuilder builder(order);
  if (!Json::sax_parse(json, &builder)) {
    if (builder.tooDeep()) {
      engine::log("skeleton %s: nested deeper than %d", source.c_str(), kSkeletonMaxDepth);
    } else {
      engine::log("skeleton %s: not valid JSON", source.c_str());
    }
    return nullptr;
  }
  const Json& root = builder.root();
  auto data = std::make_shared<SkeletonData>();
  data->scale = scale;
  data->atlas = std::move(atlas);
  Loader loader(*data, scale, source, order);
  try {
    loader.run(root);
  } catch (const ParseError& error) {
    engine::log("skeleton %s: %s", source.c_str(), error.message.c_str());
    return nullptr;
  } catch (const nlohmann::json::exception& error) {
    engine::log("skeleton %s: %s", source.c_str(), error.what());
    return nullptr;
  }
  return data;
}

const BoneData* SkeletonData::findBone(std::string_view name) const {
  return findNamed(bones, name);
}
const SlotData* SkeletonData::findSlot(std::string_view name) const {
  return findNamed(slots, name);
}
const Skin* SkeletonData::findSkin(std::string_view name) const {
  return findNamed(skins, name);
}
const Skin* SkeletonData::defaultSkin() const {
  return !skins.empty() && skins.front().name == "default" ? &skins.front() : nullptr;
}
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  return findNamed(animations, name);
}
const EventData* SkeletonData::findEvent(std::string_view name) const {
  return findNamed(events, name);
}
int SkeletonData::boneIndex(std::string_view name) const {
  const BoneData* bone = findBone(name);
  return bone ? bone->index : -1;
}
int SkeletonData::slotIndex(std::string_view name) const {
  const SlotData* slot = findSlot(name);
  return slot ? slot->index : -1;
}

}  // namespace skeleton
