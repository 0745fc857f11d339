#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace skeleton {

namespace {

using Json = nlohmann::ordered_json;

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

float number(const Json& object, const char* key, float fallback, const std::string& where) {
  double value = wideNumber(object, key, fallback, where);
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
    fail(where + ": \"" + key + "\" is out of range");
  }
  return static_cast<float>(value);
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
  Loader(SkeletonData& data, float scale, const std::string& source)
      : data_(data), scale_(scale), source_(&source) {}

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
      for (const auto& [name, animation] : object(*animations, "animations").items()) {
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
        readSkin(name, attachments ? *attachments : Json::object());
      }
    } else {
      for (const auto& [name, attachments] : object(skins, "skins").items()) {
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
    for (const auto& [slotName, attachments] : slots.items()) {
      int slot = data_.slotIndex(slotName);
      if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
      for (const auto& [key, entry] : object(attachments, where + " slot " + slotName).items()) {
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
    for (const auto& [name, entry] : events.items()) {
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
      Curve shared{CurveKind::Bezier, curve->get<float>(), number(*key.key, "c2", 0, where),
                   number(*key.key, "c3", 1, where), number(*key.key, "c4", 1, where)};
      std::fill(out, out + channels, shared);
      return;
    }
    if (!curve->is_array()) fail(where + ": the curve is not a name, number or list");
    for (const Json& value : *curve) {
      if (!value.is_number()) fail(where + ": the curve holds a non-number");
    }
    size_t size = curve->size();
    if (curvesAreAbsolute_ && size == 4 * static_cast<size_t>(channels)) {
      // Handles in seconds and in the values' own units, four per channel.
      float span = next.time - key.time;
      for (int c = 0; c < channels; ++c) {
        size_t i = 4 * static_cast<size_t>(c);
        float change = next.values[c] - key.values[c];
        if (span <= 0 || change == 0) continue;
        out[c] = {CurveKind::Bezier, ((*curve)[i].get<float>() - key.time) / span,
                  ((*curve)[i + 1].get<float>() - key.values[c]) / change,
                  ((*curve)[i + 2].get<float>() - key.time) / span,
                  ((*curve)[i + 3].get<float>() - key.values[c]) / change};
      }
      return;
    }
    if (size != 4) fail(where + ": the curve list has the wrong length");
    Curve shared{CurveKind::Bezier, (*curve)[0].get<float>(), (*curve)[1].get<float>(),
                 (*curve)[2].get<float>(), (*curve)[3].get<float>()};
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
    for (const auto& [type, keys] : object(entry, where + " bone " + boneName).items()) {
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
    for (const auto& [type, keys] : object(entry, where + " slot " + slotName).items()) {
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
    for (const auto& [kind, content] : entry.items()) {
      if (kind == "bones") {
        for (const auto& [bone, timelines] : object(content, where + " bones").items()) {
          readBoneTimelines(animation, bone, timelines, where);
        }
      } else if (kind == "slots") {
        for (const auto& [slot, timelines] : object(content, where + " slots").items()) {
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

  SkeletonData& data_;
  float scale_;
  const std::string* source_;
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
  Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    engine::log("skeleton %s: not valid JSON", source.c_str());
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->scale = scale;
  data->atlas = std::move(atlas);
  Loader loader(*data, scale, source);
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
