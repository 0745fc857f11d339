/*
 * Turns a manifest entry into a Spine skeleton: a page image, the atlas text that locates each
 * region on it, and the skeleton JSON, plus a picture of the setup pose for the caller.
 * writeSkeleton first draws and packs the attachments, since the atlas text and drawPose both need
 * the finished regions. The regions stay in the order of the entry's attachments, and drawPose
 * relies on this to pair them by index. The animations are filled in by boneTimelines and
 * slotTimelines. Ordered JSON keeps the keys in the order they are added.
 */
#include "assets/generator/skeletons.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "assets/generator/pictures.h"

namespace gen {

namespace {

using nlohmann::json;
using Ordered = nlohmann::ordered_json;

struct Region {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;   // on the page
  std::unique_ptr<Canvas> picture;  // at the attachment's size, for the pose
  std::unique_ptr<Canvas> onPage;   // shrunk to the page's texel scale; none at full size
  // The pixels that go on the page, and the source of w and h: the shrunk copy where there is one,
  // otherwise the full picture.
  const Canvas& texels() const { return onPage ? *onPage : *picture; }
};

// Each motion leaves the setup pose, peaks at half the duration and returns, so a loop has no
// jump. With duration 2 and rotate 30 the angle is 0 at time 0, 30 at 1 and 0 at 2. Scale rests at
// 1 because it is a factor; the other two are offsets and rest at 0.
Ordered boneTimelines(const json& motions, double duration) {
  Ordered bones = Ordered::object();
  double half = duration / 2;
  for (const json& motion : motions) {
    // The lookup creates the bone's object on first use, so several motions for one bone merge;
    // for the same kind of timeline the later one wins.
    Ordered& timelines = bones[motion["bone"].get<std::string>()];
    if (motion.contains("rotate")) {
      double angle = motion["rotate"];
      timelines["rotate"] = Ordered::array({{{"time", 0.0}, {"angle", 0.0}},
                                            {{"time", half}, {"angle", angle}},
                                            {{"time", duration}, {"angle", 0.0}}});
    }
    if (motion.contains("translate")) {
      double x = motion["translate"][0], y = motion["translate"][1];
      timelines["translate"] = Ordered::array({{{"time", 0.0}, {"x", 0.0}, {"y", 0.0}},
                                               {{"time", half}, {"x", x}, {"y", y}},
                                               {{"time", duration}, {"x", 0.0}, {"y", 0.0}}});
    }
    if (motion.contains("scale")) {
      double x = motion["scale"][0], y = motion["scale"][1];
      timelines["scale"] = Ordered::array({{{"time", 0.0}, {"x", 1.0}, {"y", 1.0}},
                                           {{"time", half}, {"x", x}, {"y", y}},
                                           {{"time", duration}, {"x", 1.0}, {"y", 1.0}}});
    }
  }
  return bones;
}

Ordered slotTimelines(const json& motions, double duration) {
  Ordered slots = Ordered::object();
  for (const json& motion : motions) {
    Ordered& timelines = slots[motion["slot"].get<std::string>()];
    if (motion.contains("attachments")) {
      const json& names = motion["attachments"];
      Ordered keys = Ordered::array();
      // The names share the duration evenly and the first returns at the end to close the loop:
      // two names over 1 second change at 0, 0.5 and 1. The list must hold at least one name.
      for (size_t i = 0; i < names.size(); ++i) {
        keys.push_back({{"time", duration * double(i) / double(names.size())},
                        {"name", names[i].get<std::string>()}});
      }
      keys.push_back({{"time", duration}, {"name", names[0].get<std::string>()}});
      timelines["attachment"] = keys;
    }
    if (motion.contains("alpha")) {
      const json& values = motion["alpha"];
      Ordered keys = Ordered::array();
      for (size_t i = 0; i < values.size(); ++i) {
        // Rounds to the nearest byte, so 0.5 gives 128 and the colour "ffffff80". The clamp keeps
        // alpha to two hex digits, which fills the buffer exactly with its terminator.
        int alpha = std::clamp(int(values[i].get<double>() * 255 + 0.5), 0, 255);
        char color[9];
        std::snprintf(color, sizeof color, "ffffff%02x", alpha);
        // Dividing by one less than the count puts the last value at the end: three values over 2
        // seconds fall at 0, 1 and 2. A single value would divide by zero, so it is placed at the
        // end directly.
        double time =
            values.size() > 1 ? duration * double(i) / double(values.size() - 1) : duration;
        keys.push_back({{"time", time}, {"color", color}});
      }
      timelines["color"] = keys;
    }
  }
  return slots;
}

// The setup pose drawn from the region pictures: bone offsets add up (the rigs use no bone
// rotation or scale), each slot's setup attachment is turned by its own rotation.
std::unique_ptr<Canvas> drawPose(const json& entry, const std::vector<Region>& regions) {
  // Bone positions relative to the skeleton's origin. Parents must be listed before their
  // children, because a parent's sum has to be complete when a child adds its own offset: a parent
  // at y 100 and a child at y 50 give 150.
  std::map<std::string, Point> world;
  for (const json& bone : entry["bones"]) {
    Point at{bone.value("x", 0.0f), bone.value("y", 0.0f)};
    if (bone.contains("parent")) {
      Point parent = world[bone["parent"].get<std::string>()];
      at = {at.x + parent.x, at.y + parent.y};
    }
    world[bone["name"].get<std::string>()] = at;
  }
  json size = entry.value("size", json::array({200, 400}));
  int w = size[0].get<int>(), h = size[1].get<int>();
  auto pose = std::make_unique<Canvas>(w, h);
  // Slots are drawn in list order, so later ones cover earlier ones; a slot without a setup
  // attachment shows nothing.
  for (const json& slot : entry["slots"]) {
    if (!slot.contains("attachment")) continue;
    const std::string name = slot["attachment"];
    const std::string slotName = slot["name"];
    for (size_t i = 0; i < regions.size(); ++i) {
      const json& attachment = entry["attachments"][i];
      // Both name and slot must match, since different slots may use attachments of the same name.
      if (regions[i].name != name || attachment["slot"] != slotName) continue;
      Point bone = world[slot["bone"].get<std::string>()];
      // The skeleton's origin is the bottom centre of the canvas, and y flips because the canvas
      // counts downwards. On a 200 by 400 canvas, a bone at (0, 150) with no attachment offset is
      // centred at (100, 250).
      float cx = w / 2.0f + bone.x + attachment.value("x", 0.0f);
      float cy = h - (bone.y + attachment.value("y", 0.0f));
      float angle = attachment.value("rotation", 0.0f) * 3.14159265f / 180;
      float c = std::cos(angle), s = std::sin(angle);
      const Canvas& picture = *regions[i].picture;
      auto* pixels = static_cast<const uint8_t*>(picture.surface()->pixels);
      // Half the diagonal plus a pixel covers the picture at any angle: 30 by 40 gives 26.
      float reach = std::hypot(float(picture.width()), float(picture.height())) / 2 + 1;
      for (int y = int(cy - reach); y <= int(cy + reach); ++y) {
        for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
          // Pose space is y up: turn the offset back by the attachment's rotation.
          float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
          // Works backwards from each canvas pixel to the picture's nearest texel, so a turned
          // picture gets no holes. Positions outside the picture are skipped before the pixel is
          // read.
          float u = dx * c + dy * s + picture.width() / 2.0f;
          float v = picture.height() / 2.0f - (-dx * s + dy * c);
          if (u < 0 || v < 0 || u >= picture.width() || v >= picture.height()) continue;
          const uint8_t* p = pixels + int(v) * picture.surface()->pitch + int(u) * 4;
          pose->blend(x, y, {p[0], p[1], p[2], 255}, p[3] / 255.0f);
        }
      }
    }
  }
  return pose;
}

}  // namespace

// Both canvases are set before the first file is written, so the caller has them even when false
// is returned for a failed write.
bool writeSkeleton(const json& entry, const std::string& dir, std::unique_ptr<Canvas>& page,
                   std::unique_ptr<Canvas>& pose) {
  // Pack the region pictures in shelves onto one page, at its texels per skeleton unit: a rig
  // drawn small on every screen needs no more.
  double texelScale = std::clamp(entry.value("texel_scale", 1.0), 0.01, 1.0);
  std::vector<Region> regions;
  for (const json& attachment : entry["attachments"]) {
    Region region;
    region.name = attachment["name"];
    region.picture = drawPicture(attachment);
    if (texelScale < 1) {
      auto side = [texelScale](int full) {
        // A very small picture would round to 0, so each side is kept at 1 texel or more.
        return std::max(1, static_cast<int>(std::lround(full * texelScale)));
      };
      region.onPage =
          region.picture->shrunk(side(region.picture->width()), side(region.picture->height()));
    }
    region.w = region.texels().width();
    region.h = region.texels().height();
    regions.push_back(std::move(region));
  }
  int pageWidth = 512;
  // The page widens for the widest region plus a margin of 2 on either side, so any region fits on
  // a shelf of its own.
  for (const Region& region : regions) pageWidth = std::max(pageWidth, region.w + 4);
  int x = 2, y = 2, shelf = 0;
  for (Region& region : regions) {
    // Starts a new shelf below the tallest region of the current one. Two regions of 300 by 100 on
    // a page 512 wide land at (2, 2) and (2, 104), because 304 + 300 + 2 exceeds 512.
    if (x + region.w + 2 > pageWidth) {
      x = 2;
      y += shelf + 2;
      shelf = 0;
    }
    region.x = x;
    region.y = y;
    x += region.w + 2;
    shelf = std::max(shelf, region.h);
  }
  // Adds the bottom margin and rounds up to a multiple of 4: 104 + 100 + 2 = 206 becomes 208.
  int pageHeight = (y + shelf + 2 + 3) / 4 * 4;
  page = std::make_unique<Canvas>(pageWidth, pageHeight);
  for (const Region& region : regions) page->draw(region.texels(), region.x, region.y);
  pose = drawPose(entry, regions);
  const std::string pageName = entry["page"];
  if (IMG_SavePNG(page->surface(), (dir + "/" + pageName).c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", pageName.c_str(), IMG_GetError());
    return false;
  }

  std::ostringstream atlas;
  atlas << pageName << "\n"
        << "size: " << pageWidth << "," << pageHeight << "\n"
        << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // Nothing is trimmed or turned when packing, so orig equals size and the offset is zero. Sizes
  // here are page texels, after any shrinking.
  for (const Region& region : regions) {
    atlas << region.name << "\n"
          << "  rotate: false\n"
          << "  xy: " << region.x << ", " << region.y << "\n"
          << "  size: " << region.w << ", " << region.h << "\n"
          << "  orig: " << region.w << ", " << region.h << "\n"
          << "  offset: 0, 0\n"
          << "  index: -1\n";
  }

  // Converts between the two JSON types by way of text, which keeps a whole number whole.
  auto ordered = [](const json& value) { return Ordered::parse(value.dump()); };
  Ordered skeleton;
  json size = entry.value("size", json::array({200, 400}));
  skeleton["skeleton"] = {{"hash", entry["name"].get<std::string>()},
                          {"spine", "3.8.99"},
                          {"x", -size[0].get<double>() / 2},
                          {"y", 0.0},
                          {"width", size[0].get<double>()},
                          {"height", size[1].get<double>()},
                          {"images", "./"},
                          {"audio", ""}};
  skeleton["bones"] = Ordered::array();
  // The manifest's order is kept, as Spine also expects a parent bone before its children.
  for (const json& bone : entry["bones"]) {
    Ordered out = {{"name", bone["name"].get<std::string>()}};
    if (bone.contains("parent")) out["parent"] = bone["parent"].get<std::string>();
    for (const char* key : {"length", "x", "y", "rotation"}) {
      if (bone.contains(key)) out[key] = bone[key].get<double>();
    }
    skeleton["bones"].push_back(out);
  }
  skeleton["slots"] = Ordered::array();
  for (const json& slot : entry["slots"]) {
    Ordered out = {{"name", slot["name"].get<std::string>()},
                   {"bone", slot["bone"].get<std::string>()}};
    if (slot.contains("attachment")) out["attachment"] = slot["attachment"].get<std::string>();
    skeleton["slots"].push_back(out);
  }
  Ordered attachments = Ordered::object();
  for (const json& attachment : entry["attachments"]) {
    // Width and height come from the manifest, not from the page, so a region shrunk to save
    // texels still appears at full size.
    attachments[attachment["slot"].get<std::string>()][attachment["name"].get<std::string>()] = {
        {"x", attachment.value("x", 0.0)},
        {"y", attachment.value("y", 0.0)},
        {"rotation", attachment.value("rotation", 0.0)},
        {"width", ordered(attachment["size"][0])},
        {"height", ordered(attachment["size"][1])}};
  }
  skeleton["skins"] = Ordered::array({{{"name", "default"}, {"attachments", attachments}}});
  skeleton["animations"] = Ordered::object();
  for (const json& animation : entry["animations"]) {
    double duration = animation["duration"];
    Ordered out = Ordered::object();
    if (animation.contains("bones")) out["bones"] = boneTimelines(animation["bones"], duration);
    if (animation.contains("slots")) out["slots"] = slotTimelines(animation["slots"], duration);
    skeleton["animations"][animation["name"].get<std::string>()] = out;
  }

  std::ofstream jsonFile(dir + "/" + entry["json"].get<std::string>());
  jsonFile << skeleton.dump(1) << "\n";
  std::ofstream atlasFile(dir + "/" + entry["atlas"].get<std::string>());
  atlasFile << atlas.str();
  // One test covers both files. The page image is already on disk by now and stays there on
  // failure.
  if (!jsonFile || !atlasFile) {
    std::fprintf(stderr, "cannot write skeleton %s\n", entry["json"].get<std::string>().c_str());
    return false;
  }
  return true;
}

}  // namespace gen
