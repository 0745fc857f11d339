/*
 * Turns skeleton JSON and an already loaded atlas into SkeletonData and checks what comes out:
 * file order, references resolved to indices, animation lengths, and region attachments worked out
 * as corner positions and texture coordinates. Intact files are loaded from the fixtures, while
 * most broken ones are written inline and passed to parse. Input that is refused gives null and a
 * log line, but features that are merely unsupported are logged and skipped.
 */
#include "platform/skeleton/skeleton_data.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace {

std::string fixture(const std::string& name) {
  return std::string(ZEN_TEST_FIXTURES) + "/skeleton/" + name;
}

// Tests that compare page addresses keep the returned atlas in a variable, so that they look at
// the same object the data was resolved against.
std::shared_ptr<skeleton::Atlas> heroAtlas() {
  return skeleton::Atlas::load(fixture("hero.atlas"));
}

// Works for lists whose items have a string name. Comparing the result as a whole checks order,
// count and spelling at once.
template <typename T>
std::vector<std::string> names(const std::vector<T>& list) {
  std::vector<std::string> result;
  for (const T& item : list) result.push_back(item.name);
  return result;
}

TEST(SkeletonData, KeepsTheFileOrderOfBonesSlotsAndAnimations) {
  auto data = skeleton::SkeletonData::load(fixture("hero.json"), heroAtlas());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->version, "3.8.99");
  EXPECT_EQ(names(data->bones), (std::vector<std::string>{"root", "hip", "arm", "head"}));
  EXPECT_EQ(names(data->slots), (std::vector<std::string>{"body", "arm", "head"}));
  EXPECT_EQ(names(data->animations), (std::vector<std::string>{"walk", "idle", "jump"}));

  // Parents are indices into the bone list, with -1 for the root. Index 1 is hip, so arm and head
  // both hang from it.
  EXPECT_EQ(data->bones[0].parent, -1);
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_EQ(data->bones[3].parent, 1);
  EXPECT_EQ(data->bones[3].inherit, skeleton::Inherit::NoScale);
  EXPECT_FLOAT_EQ(data->bones[2].rotation, 90);
  EXPECT_FLOAT_EQ(data->bones[3].scaleX, 2);

  const skeleton::SlotData* arm = data->findSlot("arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->bone, 2);
  EXPECT_EQ(arm->attachment, "arm");
  // Hex colour bytes become fractions of 255, so an alpha byte of 128 is about 0.502. A slot
  // without a colour of its own, such as body below, has the default one.
  EXPECT_EQ(arm->color, (skeleton::Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(data->findSlot("head")->blend, skeleton::BlendMode::Additive);
  EXPECT_EQ(data->findSlot("body")->color, skeleton::Color{});
}

TEST(SkeletonData, DurationIsTheLastKeyOfAnyTimeline) {
  auto data = skeleton::SkeletonData::load(fixture("hero.json"), heroAtlas());
  ASSERT_NE(data, nullptr);
  // The length decides when a track ends or loops, so the longest timeline of whatever kind has to
  // count. If event keys were left out, idle would come out shorter than 1.5 s.
  EXPECT_FLOAT_EQ(data->findAnimation("walk")->duration, 2.0f);  // the scale keys
  EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 1.5f);  // the event key
  EXPECT_FLOAT_EQ(data->findAnimation("jump")->duration, 1.0f);
  EXPECT_EQ(data->findAnimation("run"), nullptr);
}

TEST(SkeletonData, KeepsEventsWithTheirValues) {
  auto data = skeleton::SkeletonData::load(fixture("hero.json"), heroAtlas());
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->events.size(), 1u);
  EXPECT_EQ(data->events[0].intValue, 3);
  const skeleton::Animation* idle = data->findAnimation("idle");
  ASSERT_EQ(idle->events.size(), 1u);
  EXPECT_FLOAT_EQ(idle->events[0].time, 1.5f);
  // The key's own 7 wins over the definition's 3. A value the key leaves out falls back to the
  // definition, as the string does.
  EXPECT_EQ(idle->events[0].intValue, 7);
  EXPECT_EQ(idle->events[0].stringValue, "left");  // taken from the event's definition
}

TEST(SkeletonData, ResolvesRegionAttachmentsAgainstTheAtlas) {
  auto atlas = heroAtlas();
  auto data = skeleton::SkeletonData::load(fixture("hero.json"), atlas);
  ASSERT_NE(data, nullptr);
  const skeleton::Skin* skin = data->defaultSkin();
  ASSERT_NE(skin, nullptr);
  const skeleton::RegionAttachment* body = skin->find(data->slotIndex("body"), "body");
  ASSERT_NE(body, nullptr);
  // The attachment points into the atlas's own page list, which is why this test holds the atlas
  // in a local variable.
  EXPECT_EQ(body->page, &atlas->pages[0]);
  // Corners are x, y pairs running bottom-left, top-left, top-right, bottom-right. The 20 x 40
  // quad is centred on x = 0 and stands on y = 0.
  const float corners[8] = {-10, 0, -10, 40, 10, 40, 10, 0};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(body->offsets[i], corners[i]) << i;
  // v grows down the page, while y grows up the skeleton, so the bottom corners take the larger
  // v2.
  EXPECT_FLOAT_EQ(body->uvs[0], 2.0f / 128);  // bottom-left: u, v2
  EXPECT_FLOAT_EQ(body->uvs[1], 42.0f / 64);

  // Stripped whitespace (offset 1, 2 in a 10 x 20 picture) shrinks the quad; then the
  // attachment turns by -90 degrees and moves 10 along the bone.
  const skeleton::RegionAttachment* arm = skin->find(data->slotIndex("arm"), "arm");
  ASSERT_NE(arm, nullptr);
  // The full 10 x 20 picture is centred, so its bottom-left is (-5, -10), and the offset (1, 2)
  // moves that to (-4, -8). Turning by -90 degrees maps (x, y) to (y, -x), giving (-8, 4), and the
  // move of 10 along x ends at (2, 4). Stripping has to be handled before the turn, or the offsets
  // would act along the wrong axes.
  EXPECT_NEAR(arm->offsets[0], 2, 1e-5);
  EXPECT_NEAR(arm->offsets[1], 4, 1e-5);
  EXPECT_EQ(skin->find(data->slotIndex("arm"), "arm-up")->color.a, 128.0f / 255);
  // The atlas does have a region called head, but a region alone does not make an attachment of
  // the arm slot.
  EXPECT_EQ(skin->find(data->slotIndex("arm"), "head"), nullptr);
}

TEST(SkeletonData, LoadScaleScalesPositionsLengthsAndSizes) {
  auto data = skeleton::SkeletonData::load(fixture("hero.json"), heroAtlas(), 2);
  ASSERT_NE(data, nullptr);
  // Distances double: the hip's y goes from 10 to 20. Angles and scale factors have no length in
  // them, so the rotation stays 90 and scaleX stays 2.
  EXPECT_FLOAT_EQ(data->bones[1].y, 20);
  EXPECT_FLOAT_EQ(data->bones[2].x, 10);
  EXPECT_FLOAT_EQ(data->bones[2].length, 40);
  EXPECT_FLOAT_EQ(data->bones[2].rotation, 90);
  EXPECT_FLOAT_EQ(data->bones[3].scaleX, 2);
  const skeleton::RegionAttachment* body = data->defaultSkin()->find(0, "body");
  EXPECT_FLOAT_EQ(body->width, 40);
  // Offset 3 is the y of the top-left corner, 40 at scale 1. The corners are worked out at load
  // time, so they must include the scale already.
  EXPECT_FLOAT_EQ(body->offsets[3], 80);
}

TEST(SkeletonData, ReadsSkinsAsAListAndSkipsUnsupportedAttachments) {
  auto atlas = skeleton::Atlas::load(fixture("hero4.atlas"));
  // Starts after the atlas is loaded, so the lines checked below come from reading the skeleton.
  engine::LogCapture log;
  auto data = skeleton::SkeletonData::load(fixture("hero4.json"), atlas);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(names(data->skins), (std::vector<std::string>{"default", "red"}));
  EXPECT_TRUE(log.contains("mesh attachment"));
  EXPECT_TRUE(log.contains("ik constraints are not supported and are skipped"));
  const skeleton::RegionAttachment* face = data->defaultSkin()->find(1, "face");
  ASSERT_NE(face, nullptr);
  // The name in the skin and the region it shows can differ: face is the key for the lookup, while
  // head is the region found in the atlas, on its second page.
  EXPECT_EQ(face->path, "head");
  EXPECT_EQ(face->page, &atlas->pages[1]);
  // An unsupported attachment is simply absent from the skin, and the rest of the file still
  // loads.
  EXPECT_EQ(data->defaultSkin()->find(1, "mesh"), nullptr);
  EXPECT_EQ(data->bones[1].inherit, skeleton::Inherit::OnlyTranslation);
  EXPECT_FLOAT_EQ(data->findAnimation("spin")->duration, 2.0f);
}

TEST(SkeletonData, BrokenFilesGiveNullAndALogLine) {
  struct Case {
    std::string file;  // a fixture, or empty to use `json`
    std::string json;
    std::string fault;
  };
  // Several cases sit on numeric limits. 1e300 and 1e39 fit a double but not a float, whose
  // largest value is about 3.4e38, and 3e9 is beyond a 32-bit int. The curve with 3e38 is subtler:
  // each number fits a float, but as a fraction of a key span of 1e-40 s it would be about 3e78,
  // so the derived value needs checking too. An offset of 3 is out of range because there is only
  // one slot to move among.
  const Case cases[] = {
      {"nowhere.json", "", "cannot read the file"},
      {"not_json.json", "", "not valid JSON"},
      {"wrong_types.json", "", "bone root: \"x\" is not a number"},
      {"missing_region.json", "", "the atlas has no region \"cape\""},
      {"", "[1, 2]", "the file is not an object"},
      {"", R"({"bones": {"name": "root"}})", "bones is not an array"},
      {"", R"({"bones": [{"name": "arm", "parent": "hip"}]})", "unknown parent bone \"hip\""},
      {"", R"({"bones": [{"name": "root"}, {"name": "root"}]})", "defined twice"},
      {"", R"({"bones": [{"x": 1}]})", "bone 0 has no name"},
      {"", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})",
       "slot s: unknown bone \"hip\""},
      {"",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
       "not a hex colour"},
      {"", R"({"bones": [{"name": "root", "transform": "sideways"}]})", "unknown inherit mode"},
      {"",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": -1}]}}}}})",
       "negative key time"},
      {"",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "keys out of time order"},
      {"",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"leg": {"rotate": []}}}}})",
       "unknown bone \"leg\""},
      {"",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"curve": [1, 2]}, {"time": 1}]}}}}})",
       "the curve list has the wrong length"},
      {"", R"({"animations": {"a": {"events": [{"name": "boom"}]}}})", "unknown event \"boom\""},
      {"",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 3}]}]}}})",
       "out of range"},
      {"", R"({"skins": {"default": {"cape": {}}}})", "unknown slot \"cape\""},
      {"", R"({"bones": [{"name": "root", "x": 1e300}]})", "bone root: \"x\" is out of range"},
      // Curves beyond float range would turn the bones' positions into NaN.
      {"",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"curve": [0.25, 1e300, 0.75, 1]}, {"time": 1, "angle": 9}]}}}}})",
       "rotate: the curve is out of range"},
      {"",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"curve": -1e39}, {"time": 1, "angle": 9}]}}}}})",
       "rotate: the curve is out of range"},
      {"",
       R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"translate": [{"x": 0, "curve": [0.3, 1e39, 0.6, 2, 0.3, 0, 0.6, 1]}, {"time": 1, "x": 3}]}}}}})",
       "translate: the curve is out of range"},
      {"",
       R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"curve": [3e38, 0, 0.6, 1]}, {"time": 1e-40, "value": 5}]}}}}})",
       "rotate: the curve is out of range"},
      {"", R"({"events": {"boom": {"int": 3e9}}})", "event boom: \"int\" is out of range"},
      {"",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": -1e10}]}]}}})",
       "\"offset\" is out of range"},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so that a message left by one fault cannot make another case
    // pass.
    engine::LogCapture log;
    // Inline cases go through parse, whose last argument is the name that log lines use in place
    // of a file name. Both routes have to report the fault in the same way.
    std::shared_ptr<const skeleton::SkeletonData> data =
        c.file.empty() ? skeleton::SkeletonData::parse(c.json, heroAtlas(), 1, "case.json")
                       : skeleton::SkeletonData::load(fixture(c.file), heroAtlas());
    EXPECT_EQ(data, nullptr) << c.fault;
    EXPECT_TRUE(log.contains(c.fault)) << c.fault;
    EXPECT_TRUE(log.contains(c.file.empty() ? "case.json" : c.file)) << c.fault;
  }
}

TEST(SkeletonData, KeepsTheFileOrderOfNamedMembers) {
  // Names out of alphabetical order, and a repeated key, which keeps its first place and takes
  // its last value.
  auto data = skeleton::SkeletonData::parse(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root"}],
      "events": {"zeta": {"int": 1}, "alpha": {"int": 2}, "zeta": {"int": 3}},
      "animations": {
        "tap": {"bones": {"root": {"translate": [{"time": 1}], "rotate": [{"time": 2}]}},
                "slots": {"s": {"rgba": [{"time": 3}], "color": [{"time": 4}]}}},
        "idle": {}
      }})",
                                            heroAtlas(), 1, "order.json");
  ASSERT_NE(data, nullptr);
  // A container sorted by name would put alpha before zeta, and likewise idle before tap and
  // rotate before translate. The repeated zeta stays first but holds 3, the later value.
  EXPECT_EQ(names(data->events), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(data->events[0].intValue, 3);
  EXPECT_EQ(names(data->animations), (std::vector<std::string>{"tap", "idle"}));
  const skeleton::Animation& tap = data->animations[0];
  ASSERT_EQ(tap.boneTimelines.size(), 2u);
  EXPECT_EQ(tap.boneTimelines[0].property, skeleton::BoneProperty::Translate);
  EXPECT_EQ(tap.boneTimelines[1].property, skeleton::BoneProperty::Rotate);
  // The longest key belongs to the slot's colour timeline at 4 s, so slot timelines count towards
  // the length as well as bone timelines.
  EXPECT_FLOAT_EQ(tap.duration, 4);
}

TEST(SkeletonData, NestingUpToTheBoundIsReadAndDeeperIsRefusedAsItIsRead) {
  // Unknown members are skipped, so only the depth decides; the file's object is level 1.
  auto nested = [](int levels) {
    // The outer object is level 1, so levels - 1 arrays are nested inside it: 63 pairs of brackets
    // make 64 levels.
    return R"({"bones": [{"name": "root"}], "extra": )" + std::string(levels - 1, '[') +
           std::string(levels - 1, ']') + "}";
  };
  // 64 and 65 pin the bound from both sides. The 200000 case needs the depth to be checked during
  // reading: a recursive reader that looked at it only afterwards could run out of stack first.
  const struct {
    int levels;
    bool read;
  } cases[] = {{64, true}, {65, false}, {200000, false}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    auto data = skeleton::SkeletonData::parse(nested(c.levels), heroAtlas(), 1, "deep.json");
    EXPECT_EQ(data != nullptr, c.read) << c.levels;
    // The message must also be absent when the file is accepted, so the check runs both ways.
    EXPECT_EQ(log.contains("skeleton deep.json: nested deeper than 64"), !c.read) << c.levels;
  }
}

TEST(SkeletonData, NoAtlasGivesNull) {
  engine::LogCapture log;
  // The skeleton file itself is intact, so only the null atlas can be the cause of the refusal.
  EXPECT_EQ(skeleton::SkeletonData::load(fixture("hero.json"), nullptr), nullptr);
  EXPECT_TRUE(log.contains("no atlas"));
}

}  // namespace
