/*
 * Turns the text of a JSON skeleton into the read-only SkeletonData that nodes share, and answers
 * name lookups on it. SkeletonData::load reads the file and hands its text to parse, which builds
 * a JSON tree and lets a Loader walk it to fill the data. Sections are read in dependency order:
 * slots look up bones, skins look up slots and atlas regions, and animations look up bones, slots
 * and events. A value the Loader rejects throws a ParseError from deep in the walk; parse catches
 * it, so the caller gets complete data or null. Unsupported features are logged and skipped
 * instead.
 */
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/skeleton/json_tree.h"

namespace skeleton {

namespace {

// A fault in the file; the loader turns it into one log line and null data.
struct ParseError {
  std::string message;
};

// Ends the whole load from any depth of helper calls: parse catches the ParseError, logs its
// message and returns null. Being noreturn, it lets inheritFrom and blendFrom end without a return
// value.
[[noreturn]] void fail(std::string message) {
  throw ParseError{std::move(message)};
}

// The JSON number under `key` as a double; `fallback` when there is none.
double wideNumber(const JsonValue& object, const char* key, double fallback,
                  const std::string& where) {
  const JsonValue* value = object.find(key);
  if (!value) return fallback;
  // An explicit JSON null counts as a wrong type here, whereas text() treats null as absent.
  if (!value->isNumber()) fail(where + ": \"" + key + "\" is not a number");
  return value->number();
}

// NaN and infinity fail this comparison too, so a value that passes can be cast to float without
// undefined behaviour.
bool fitsFloat(double value) {
  return std::abs(value) <= std::numeric_limits<float>::max();
}

float number(const JsonValue& object, const char* key, float fallback, const std::string& where) {
  double value = wideNumber(object, key, fallback, where);
  if (!fitsFloat(value)) fail(where + ": \"" + key + "\" is out of range");
  return static_cast<float>(value);
}

// A curve's number as a float; a fault when it is beyond float range.
float curveNumber(const JsonValue& value, const std::string& where) {
  double wide = value.number();
  if (!fitsFloat(wide)) fail(where + ": the curve is out of range");
  return static_cast<float>(wide);
}

// A whole number that fits an int; a fraction is cut towards zero.
int integer(const JsonValue& object, const char* key, int fallback, const std::string& where) {
  double value = wideNumber(object, key, fallback, where);
  // The bounds lie one beyond the int limits and are exclusive because the cast drops the
  // fraction: with a 32-bit int, 2147483647.9 passes and becomes 2147483647, while 2147483648
  // fails. A double holds both bounds exactly, and the negated form also rejects NaN.
  if (!(value > std::numeric_limits<int>::min() - 1.0 &&
        value < std::numeric_limits<int>::max() + 1.0)) {
    fail(where + ": \"" + key + "\" is out of range");
  }
  return static_cast<int>(value);
}

// A missing key and an explicit null both give the fallback; any other non-string is a fault. The
// result is a copy, so it can outlive the JSON tree.
std::string text(const JsonValue& object, const char* key, const std::string& fallback,
                 const std::string& where) {
  const JsonValue* value = object.find(key);
  if (!value || value->isNull()) return fallback;
  if (!value->isString()) fail(where + ": \"" + key + "\" is not a string");
  return std::string(value->string());
}

// Hands the value back so that a check can wrap an expression, as where run() passes array(*bones,
// "bones") straight to readBones. `kind` is the wording for the message and has to agree with
// `expected`.
const JsonValue& expect(const JsonValue& value, JsonValue::Kind expected, const char* kind,
                        const std::string& where) {
  if (value.kind() != expected) fail(where + " is not " + kind);
  return value;
}

const JsonValue& array(const JsonValue& value, const std::string& where) {
  return expect(value, JsonValue::Kind::Array, "an array", where);
}

const JsonValue& object(const JsonValue& value, const std::string& where) {
  return expect(value, JsonValue::Kind::Object, "an object", where);
}

// With no colour given, the result is what a default-constructed Color holds; a given one must
// parse or the load fails.
Color color(const JsonValue& object, const char* key, const std::string& where) {
  Color result;
  std::string hex = text(object, key, "", where);
  if (!hex.empty() && !parseHexColor(hex, result)) {
    fail(where + ": \"" + key + "\" is not a hex colour");
  }
  return result;
}

// An unknown name stops the load instead of falling back to Normal, so a pose is not silently
// computed by the wrong rule.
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
  // Room for the widest timeline, a colour with four channels; narrower timelines leave the rest
  // at zero.
  float values[4] = {};
  // Borrowed from the JSON tree, which parse keeps alive for the whole load. readCurves and the
  // attachment, draw-order and event readers go back through it for fields that are not plain
  // channel values.
  const JsonValue* key = nullptr;
};

// Fills one SkeletonData from one JSON tree. It refers to objects that belong to parse and its
// caller, so it must not outlive that call; duration_ is scratch state for the animation being
// read.
class Loader {
 public:
  Loader(SkeletonData& data, float scale, const std::string& source)
      : data_(data), scale_(scale), source_(&source) {}

  void run(const JsonValue& root) {
    object(root, "the file");
    if (const JsonValue* info = root.find("skeleton")) {
      data_.version = text(object(*info, "skeleton"), "spine", "", "skeleton");
    }
    // Decides how readCurves takes lists of handles and whether rotation keys are unwrapped, so it
    // must be set before the animations are read. The test looks at the first character: "3.8"
    // gives false, "4.1" gives true, and a file without a version is read as an older one.
    curvesAreAbsolute_ = !data_.version.empty() && data_.version[0] >= '4';
    if (const JsonValue* bones = root.find("bones")) readBones(array(*bones, "bones"));
    if (const JsonValue* slots = root.find("slots")) readSlots(array(*slots, "slots"));
    for (const char* skipped : {"ik", "transform", "path", "physics"}) {
      // An empty list is passed over without a log line, since skipping it loses nothing.
      if (const JsonValue* list = root.find(skipped); list && !list->empty()) {
        engine::log("skeleton %s: %s constraints are not supported and are skipped",
                    source_->c_str(), skipped);
      }
    }
    if (const JsonValue* skins = root.find("skins")) readSkins(*skins);
    if (const JsonValue* events = root.find("events")) readEvents(object(*events, "events"));
    if (const JsonValue* animations = root.find("animations")) {
      for (const JsonValue& animation : object(*animations, "animations").children()) {
        std::string name(animation.key());
        readAnimation(name, object(animation, "animation " + name));
      }
    }
  }

 private:
  void readBones(const JsonValue& bones) {
    for (const JsonValue& entry : bones.children()) {
      std::string where = "bone " + std::to_string(data_.bones.size());
      object(entry, where);
      BoneData bone;
      bone.name = text(entry, "name", "", where);
      if (bone.name.empty()) fail(where + " has no name");
      where = "bone " + bone.name;
      // This entry has not been pushed yet, so a match means an earlier bone has the name. Names
      // must be unique because child bones, slots and timelines refer to bones by name.
      if (data_.findBone(bone.name)) fail(where + " is defined twice");
      bone.index = static_cast<int>(data_.bones.size());
      std::string parent = text(entry, "parent", "", where);
      if (!parent.empty()) {
        // The search covers just the bones read so far, so a parent must come before its children
        // in the file and a bone cannot be its own parent. Parent indices are therefore smaller
        // than the child's, and one forward pass over the list meets parents first.
        bone.parent = data_.boneIndex(parent);
        if (bone.parent < 0) fail(where + ": unknown parent bone \"" + parent + "\"");
      }
      // Lengths and positions take the load scale; angles, shears and scale factors do not depend
      // on the unit of length and stay as written.
      bone.length = number(entry, "length", 0, where) * scale_;
      bone.x = number(entry, "x", 0, where) * scale_;
      bone.y = number(entry, "y", 0, where) * scale_;
      bone.rotation = number(entry, "rotation", 0, where);
      bone.scaleX = number(entry, "scaleX", 1, where);
      bone.scaleY = number(entry, "scaleY", 1, where);
      bone.shearX = number(entry, "shearX", 0, where);
      bone.shearY = number(entry, "shearY", 0, where);
      // "inherit" wins over "transform", and with neither the mode is "normal". The inner call
      // runs in any case, so a "transform" that is not a string fails the load even beside a valid
      // "inherit".
      std::string inherit =
          text(entry, "inherit", text(entry, "transform", "normal", where), where);
      bone.inherit = inheritFrom(inherit, where);
      data_.bones.push_back(std::move(bone));
    }
  }

  void readSlots(const JsonValue& slots) {
    for (const JsonValue& entry : slots.children()) {
      std::string where = "slot " + std::to_string(data_.slots.size());
      object(entry, where);
      SlotData slot;
      slot.name = text(entry, "name", "", where);
      if (slot.name.empty()) fail(where + " has no name");
      where = "slot " + slot.name;
      if (data_.findSlot(slot.name)) fail(where + " is defined twice");
      // The index is the slot's position in the list; skins, timelines and draw orders address the
      // slot by it.
      slot.index = static_cast<int>(data_.slots.size());
      std::string bone = text(entry, "bone", "", where);
      slot.bone = data_.boneIndex(bone);
      if (slot.bone < 0) fail(where + ": unknown bone \"" + bone + "\"");
      slot.color = color(entry, "color", where);
      // Kept as a name and not checked against the skins, which are read later.
      slot.attachment = text(entry, "attachment", "", where);
      slot.blend = blendFrom(text(entry, "blend", "normal", where), where);
      data_.slots.push_back(std::move(slot));
    }
  }

  void readSkins(const JsonValue& skins) {
    // Two layouts are accepted: a list of objects that carry "name" and "attachments", or one
    // object whose keys are the skin names and whose values are the attachments themselves.
    if (skins.isArray()) {
      for (const JsonValue& entry : skins.children()) {
        object(entry, "skin");
        std::string name = text(entry, "name", "", "skin");
        if (name.empty()) fail("a skin has no name");
        readSkin(name, entry.find("attachments"));
      }
    } else {
      for (const JsonValue& attachments : object(skins, "skins").children()) {
        readSkin(std::string(attachments.key()), &attachments);
      }
    }
    // The default skin comes first so that lookups can fall back to it cheaply.
    std::stable_partition(data_.skins.begin(), data_.skins.end(),
                          [](const Skin& skin) { return skin.name == "default"; });
  }

  // Reads a skin from its attachments by slot (null: a skin with none).
  void readSkin(const std::string& name, const JsonValue* slots) {
    std::string where = "skin " + name;
    Skin skin;
    skin.name = name;
    // One map per slot, reached by slot index, so the slots must be complete by now. Skin::find
    // checks its index against this size.
    skin.slots.resize(data_.slots.size());
    for (const JsonValue& attachments :
         slots ? object(*slots, where).children() : JsonValue::Children{}) {
      std::string slotName(attachments.key());
      int slot = data_.slotIndex(slotName);
      if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
      for (const JsonValue& entry : object(attachments, where + " slot " + slotName).children()) {
        std::string key(entry.key());
        std::string at = where + " attachment " + key;
        object(entry, at);
        std::string type = text(entry, "type", "region", at);
        if (type != "region") {
          engine::log("skeleton %s: %s is a %s attachment, which is not supported; skipped",
                      source_->c_str(), at.c_str(), type.c_str());
          // Drops this one entry; the rest of the skin still loads.
          continue;
        }
        skin.slots[static_cast<size_t>(slot)].emplace(key, readRegion(key, entry, at));
      }
    }
    data_.skins.push_back(std::move(skin));
  }

  RegionAttachment readRegion(const std::string& key, const JsonValue& entry,
                              const std::string& at) {
    RegionAttachment attachment;
    // The defaults chain: an entry "hand" with neither name nor path looks up the region "hand",
    // with the name "glove" it looks up "glove", and a path overrides the lookup without changing
    // the name.
    attachment.name = text(entry, "name", key, at);
    attachment.path = text(entry, "path", attachment.name, at);
    const AtlasRegion* region = data_.atlas->findRegion(attachment.path);
    if (!region) fail(at + ": the atlas has no region \"" + attachment.path + "\"");
    attachment.x = number(entry, "x", 0, at) * scale_;
    attachment.y = number(entry, "y", 0, at) * scale_;
    attachment.rotation = number(entry, "rotation", 0, at);
    attachment.scaleX = number(entry, "scaleX", 1, at);
    attachment.scaleY = number(entry, "scaleY", 1, at);
    // The default is the picture's size before its border was stripped, the size that place()
    // expects. At scale 0.5 a picture 120 pixels wide gives a width of 60.
    attachment.width =
        number(entry, "width", static_cast<float>(region->originalWidth), at) * scale_;
    attachment.height =
        number(entry, "height", static_cast<float>(region->originalHeight), at) * scale_;
    attachment.color = color(entry, "color", at);
    // Points into the atlas, which the data keeps alive through its shared pointer; the page list
    // must not be reallocated while attachments refer to it.
    attachment.page = &data_.atlas->pages[static_cast<size_t>(region->page)];
    // Comes last because place() computes the corners from the position, rotation, scale and size
    // set above.
    attachment.place(region);
    return attachment;
  }

  void readEvents(const JsonValue& events) {
    for (const JsonValue& entry : events.children()) {
      std::string name(entry.key());
      std::string where = "event " + name;
      object(entry, where);
      EventData event;
      event.name = name;
      // These values are defaults: readEventKeys uses them for a key that leaves the field out.
      event.intValue = integer(entry, "int", 0, where);
      event.floatValue = number(entry, "float", 0, where);
      event.stringValue = text(entry, "string", "", where);
      data_.events.push_back(std::move(event));
    }
  }

  // Reads the keys of a timeline with `channels` values each, through `values`, which fills the
  // values of one key; checks that times are non-negative and in order.
  template <typename ReadValues>
  std::vector<RawKey> readKeys(const JsonValue& keys, const std::string& where, ReadValues values) {
    std::vector<RawKey> raw;
    for (const JsonValue& key : array(keys, where).children()) {
      object(key, where);
      RawKey entry;
      entry.time = number(key, "time", 0, where);
      if (entry.time < 0) fail(where + ": negative key time");
      // Equal times are allowed and make a jump at one instant; readCurves guards its division
      // against the zero span this gives.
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
    const JsonValue* curve = key.key->find("curve");
    // Filled before any return, so a channel that gets no easing below holds a default Curve and
    // not a leftover.
    std::fill(out, out + channels, Curve{});
    if (!curve) return;
    if (curve->isString()) {
      if (curve->string() != "stepped") fail(where + ": unknown curve");
      std::fill(out, out + channels, Curve{CurveKind::Stepped});
      return;
    }
    if (curve->isNumber()) {
      // The flat form keeps the first number in "curve" itself and the others in "c2" to "c4". A
      // lone "curve" of 0.25 gives the handles (0.25, 0) and (1, 1), already normalised and shared
      // by the channels.
      Curve shared{CurveKind::Bezier, curveNumber(*curve, where), number(*key.key, "c2", 0, where),
                   number(*key.key, "c3", 1, where), number(*key.key, "c4", 1, where)};
      std::fill(out, out + channels, shared);
      return;
    }
    if (!curve->isArray()) fail(where + ": the curve is not a name, number or list");
    std::vector<float> handles;
    for (const JsonValue& value : curve->children()) {
      if (!value.isNumber()) fail(where + ": the curve holds a non-number");
      handles.push_back(curveNumber(value, where));
    }
    // Four numbers are ambiguous: in a newer file's one-channel timeline they are absolute and
    // handled here, while in an older file, or with several channels, they fall through to the
    // shared normalised form below.
    if (curvesAreAbsolute_ && handles.size() == 4 * static_cast<size_t>(channels)) {
      // Handles in seconds and in the values' own units, four per channel.
      float span = next.time - key.time;
      for (int c = 0; c < channels; ++c) {
        const float* h = handles.data() + 4 * c;
        float change = next.values[c] - key.values[c];
        // With no time or no change between the keys the divisions below would be by zero, so the
        // channel keeps its default curve.
        if (span <= 0 || change == 0) continue;
        // Handles become fractions of the way to the next key. From a value of 10 at 1 s to 30 at
        // 3 s, the list 1.5, 15, 2.5, 25 becomes 0.25, 0.25, 0.75, 0.75.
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

  // Values are scaled after readCurves has used the raw ones: absolute handles are in the file's
  // units, so scaling the keys first would spoil the ratios. Each key's time also extends
  // duration_.
  CurveTimeline buildCurve(std::vector<RawKey>& keys, int channels, float valueScale,
                           const std::string& where) {
    CurveTimeline timeline(channels);
    for (size_t i = 0; i < keys.size(); ++i) {
      Curve curves[4];
      // The last key has no successor to ease towards, so it keeps default curves and its own
      // "curve" entry is not looked at.
      if (i + 1 < keys.size()) readCurves(keys[i], keys[i + 1], channels, where, curves);
      float values[4];
      for (int c = 0; c < channels; ++c) values[c] = keys[i].values[c] * valueScale;
      timeline.addKey(keys[i].time, values, curves);
      duration_ = std::max(duration_, keys[i].time);
    }
    return timeline;
  }

  void readBoneTimelines(Animation& animation, const std::string& boneName, const JsonValue& entry,
                         const std::string& where) {
    int bone = data_.boneIndex(boneName);
    if (bone < 0) fail(where + ": unknown bone \"" + boneName + "\"");
    for (const JsonValue& keys : object(entry, where + " bone " + boneName).children()) {
      std::string type(keys.key());
      std::string at = where + " bone " + boneName + " " + type;
      BoneTimeline timeline;
      timeline.bone = bone;
      if (type == "rotate") {
        std::vector<RawKey> raw = readKeys(keys, at, [&](const JsonValue& key, float* values) {
          // "value" is taken first, then "angle", then 0, so both spellings of the field work.
          values[0] = number(key, "value", number(key, "angle", 0, at), at);
        });
        if (!curvesAreAbsolute_) {
          // Older files turn the short way between keys.
          for (size_t i = 1; i < raw.size(); ++i) {
            // Whole turns are removed so that each step lies within half a turn. From 170 to -170
            // the delta is -340, which rounds to -1 turn, and the key becomes 190: a turn of 20
            // degrees. The previous key is already adjusted, so the angles run on continuously.
            float delta = raw[i].values[0] - raw[i - 1].values[0];
            raw[i].values[0] -= 360.0f * std::round(delta / 360.0f);
          }
        }
        timeline.property = BoneProperty::Rotate;
        timeline.curve = buildCurve(raw, 1, 1, at);
      } else if (type == "translate" || type == "scale" || type == "shear") {
        // A missing axis takes the value that changes nothing: 1 for a factor, 0 for an offset or
        // shear.
        float fallback = type == "scale" ? 1.0f : 0.0f;
        std::vector<RawKey> raw = readKeys(keys, at, [&](const JsonValue& key, float* values) {
          values[0] = number(key, "x", fallback, at);
          values[1] = number(key, "y", fallback, at);
        });
        timeline.property = type == "translate" ? BoneProperty::Translate
                            : type == "scale"   ? BoneProperty::Scale
                                                : BoneProperty::Shear;
        // Translation is a distance, so it takes the load scale; scale and shear keys do not.
        timeline.curve = buildCurve(raw, 2, type == "translate" ? scale_ : 1.0f, at);
      } else {
        engine::log("skeleton %s: %s timelines are not supported; skipped", source_->c_str(),
                    at.c_str());
        // Leaves before the push below, so the half-filled timeline is dropped.
        continue;
      }
      animation.boneTimelines.push_back(std::move(timeline));
    }
  }

  void readSlotTimelines(Animation& animation, const std::string& slotName, const JsonValue& entry,
                         const std::string& where) {
    int slot = data_.slotIndex(slotName);
    if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
    for (const JsonValue& keys : object(entry, where + " slot " + slotName).children()) {
      std::string type(keys.key());
      std::string at = where + " slot " + slotName + " " + type;
      if (type == "attachment") {
        AttachmentTimeline timeline;
        timeline.slot = slot;
        std::vector<RawKey> raw = readKeys(keys, at, [](const JsonValue&, float*) {});
        for (const RawKey& key : raw) {
          timeline.times.push_back(key.time);
          // Read by hand and not through text(), because a missing or null name must become
          // nullopt, which stays distinct from every string.
          const JsonValue* name = key.key->find("name");
          if (name && !name->isNull() && !name->isString()) fail(at + ": name is not a string");
          timeline.names.push_back(
              name && name->isString() ? std::optional<std::string>(name->string()) : std::nullopt);
          duration_ = std::max(duration_, key.time);
        }
        animation.attachmentTimelines.push_back(std::move(timeline));
      } else if (type == "color" || type == "rgba") {
        // With four channels, an absolute curve list needs sixteen numbers here. A key without
        // "color" takes the values of a default Color.
        std::vector<RawKey> raw = readKeys(keys, at, [&](const JsonValue& key, float* values) {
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

  void readDrawOrder(Animation& animation, const JsonValue& keys, const std::string& where) {
    DrawOrderTimeline timeline;
    std::vector<RawKey> raw = readKeys(keys, where, [](const JsonValue&, float*) {});
    int slotCount = static_cast<int>(data_.slots.size());
    for (const RawKey& key : raw) {
      timeline.times.push_back(key.time);
      duration_ = std::max(duration_, key.time);
      const JsonValue* offsets = key.key->find("offsets");
      if (!offsets || offsets->isNull()) {
        // The empty order keeps `orders` in step with `times`, which are matched by position.
        timeline.orders.emplace_back();
        continue;
      }
      // Listed slots move by their offset; the others keep their relative order in the gaps.
      std::vector<int> order(static_cast<size_t>(slotCount), -1);
      std::vector<int> unchanged;
      // The first slot not yet dealt with. It sweeps upwards once, and each slot it passes goes
      // either to a listed target or to `unchanged`.
      int original = 0;
      for (const JsonValue& offset : array(*offsets, where + " offsets").children()) {
        object(offset, where + " offset");
        std::string slotName = text(offset, "slot", "", where);
        int slot = data_.slotIndex(slotName);
        if (slot < 0) fail(where + ": unknown slot \"" + slotName + "\"");
        // Offsets must follow ascending slot order for the single sweep to work. A slot listed
        // twice is caught here too, as `original` has already moved past it.
        if (slot < original) fail(where + ": offsets out of slot order");
        while (original < slot) unchanged.push_back(original++);
        // The sum is taken in a wider type because an offset near the int limit would overflow an
        // int. The test below also refuses a place that another slot has taken.
        long long target = slot + static_cast<long long>(integer(offset, "offset", 0, where));
        if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] >= 0) {
          fail(where + ": an offset moves a slot out of range");
        }
        order[static_cast<size_t>(target)] = original++;
      }
      while (original < slotCount) unchanged.push_back(original++);
      size_t next = 0;
      // With four slots and slot 0 moved by 2, the order starts as -1, -1, 0, -1 and `unchanged`
      // holds 1, 2, 3, giving 1, 2, 0, 3. Free places and unchanged slots are equal in number, so
      // `next` stays in range.
      for (int& index : order) {
        if (index < 0) index = unchanged[next++];
      }
      timeline.orders.push_back(std::move(order));
    }
    animation.drawOrder = std::move(timeline);
  }

  void readEventKeys(Animation& animation, const JsonValue& keys, const std::string& where) {
    std::vector<RawKey> raw = readKeys(keys, where, [](const JsonValue&, float*) {});
    for (const RawKey& key : raw) {
      std::string name = text(*key.key, "name", "", where);
      const EventData* event = data_.findEvent(name);
      if (!event) fail(where + ": unknown event \"" + name + "\"");
      EventKey entry;
      entry.time = key.time;
      // findEvent returns an address inside data_.events, so the difference is the event's
      // position. An index stays valid however the list is later moved.
      entry.event = static_cast<int>(event - data_.events.data());
      entry.intValue = integer(*key.key, "int", event->intValue, where);
      entry.floatValue = number(*key.key, "float", event->floatValue, where);
      entry.stringValue = text(*key.key, "string", event->stringValue, where);
      animation.events.push_back(std::move(entry));
      duration_ = std::max(duration_, key.time);
    }
  }

  void readAnimation(const std::string& name, const JsonValue& entry) {
    std::string where = "animation " + name;
    Animation animation;
    animation.name = name;
    // Reset for each animation, since the timeline readers below can only raise it.
    duration_ = 0;
    for (const JsonValue& content : entry.children()) {
      std::string kind(content.key());
      if (kind == "bones") {
        for (const JsonValue& timelines : object(content, where + " bones").children()) {
          readBoneTimelines(animation, std::string(timelines.key()), timelines, where);
        }
      } else if (kind == "slots") {
        for (const JsonValue& timelines : object(content, where + " slots").children()) {
          readSlotTimelines(animation, std::string(timelines.key()), timelines, where);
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
    // The latest key time among the timelines read, draw-order and event keys included; skipped
    // kinds do not lengthen it, and an animation without keys lasts 0.
    animation.duration = duration_;
    data_.animations.push_back(std::move(animation));
  }

  SkeletonData& data_;
  float scale_;
  const std::string* source_;
  bool curvesAreAbsolute_ = false;
  float duration_ = 0;
};

// A linear search that returns the first match, or null. The pointer leads into the list and goes
// stale if the list grows.
template <typename T>
const T* findNamed(const std::vector<T>& list, std::string_view name) {
  for (const T& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace

// Derives `offsets` and `uvs` from the other fields, so it has to run again after a change to
// size, position, rotation or scale. A null region stands for a whole texture: the full box with
// coordinates from 0 to 1.
void RegionAttachment::place(const AtlasRegion* region) {
  float left = -width / 2, bottom = -height / 2, right = width / 2, top = height / 2;
  // Inside this block scaleX and scaleY hide the members of the same name and mean attachment
  // units per source pixel. The size test keeps the divisions from dividing by zero.
  if (region && region->originalWidth > 0 && region->originalHeight > 0) {
    // Whitespace stripped from the picture when packing shrinks the quad, not the attachment.
    float scaleX = width / static_cast<float>(region->originalWidth);
    float scaleY = height / static_cast<float>(region->originalHeight);
    // For a width of 100 on a 200-pixel original, the factor is 0.5. A kept part 100 pixels wide
    // at offset 20 then runs from -50 + 10 = -40 to -40 + 50 = 10.
    left += static_cast<float>(region->offsetX) * scaleX;
    bottom += static_cast<float>(region->offsetY) * scaleY;
    right = left + static_cast<float>(region->width) * scaleX;
    top = bottom + static_cast<float>(region->height) * scaleY;
  }
  float radians = rotation * std::numbers::pi_v<float> / 180.0f;
  float cosine = std::cos(radians), sine = std::sin(radians);
  // Corners go bottom-left, top-left, top-right, bottom-right as x, y pairs. The two coordinate
  // tables below use the same order and must change with it.
  const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
  for (int i = 0; i < 8; i += 2) {
    // Scaling comes first, then rotation, then the move to (x, y); another order would skew the
    // quad or swing its position around the bone. Here scaleX and scaleY are the members again.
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
    // An angle other than 90 is treated as upright.
    turned = region->degrees == 90;
  }
  // Texture v grows downwards. A turned region lies on its page with its top edge on the right.
  const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
  const float sideways[8] = {u, v, u2, v, u2, v2, u, v2};
  std::copy_n(turned ? sideways : upright, 8, uvs);
}

// Null for a slot outside this skin or a name the slot lacks. The result points into the skin,
// which must outlive its use.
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
    // The check limits the log line for a missing file, but the result is null each time.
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
  // The tree lives for this call alone, so the Loader copies strings out of it and leaves no
  // JsonValue pointers in the data.
  JsonTree tree;
  switch (tree.read(json, kSkeletonMaxDepth)) {
    case JsonTree::Outcome::Read:
      break;
    case JsonTree::Outcome::TooDeep:
      engine::log("skeleton %s: nested deeper than %d", source.c_str(), kSkeletonMaxDepth);
      return nullptr;
    case JsonTree::Outcome::Malformed:
      engine::log("skeleton %s: not valid JSON", source.c_str());
      return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->scale = scale;
  // Must be in place before the Loader runs, because readRegion finds its regions through
  // data_.atlas.
  data->atlas = std::move(atlas);
  Loader loader(*data, scale, source);
  // On a fault the partly filled data is released with `data` and no caller sees it. Exceptions of
  // other types pass through.
  try {
    loader.run(tree.root());
  } catch (const ParseError& error) {
    engine::log("skeleton %s: %s", source.c_str(), error.message.c_str());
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
// Looks at the front alone, which relies on readSkins having moved "default" there; null when the
// skeleton has no such skin.
const Skin* SkeletonData::defaultSkin() const {
  return !skins.empty() && skins.front().name == "default" ? &skins.front() : nullptr;
}
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  return findNamed(animations, name);
}
const EventData* SkeletonData::findEvent(std::string_view name) const {
  return findNamed(events, name);
}
// Gives -1 for an unknown name, which the Loader's callers test for. During loading it sees just
// the bones read so far, and readBones depends on that for its parents-first rule.
int SkeletonData::boneIndex(std::string_view name) const {
  const BoneData* bone = findBone(name);
  return bone ? bone->index : -1;
}
int SkeletonData::slotIndex(std::string_view name) const {
  const SlotData* slot = findSlot(name);
  return slot ? slot->index : -1;
}

}  // namespace skeleton
