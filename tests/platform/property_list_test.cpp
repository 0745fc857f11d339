#include "platform/engine/property_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"

namespace {
using engine::parsePropertyList;

// An XML property list whose root is `depth` arrays, one inside the other, around an integer;
// `filler` goes just inside the outermost array.
std::string nestedXml(int depth, const std::string& filler = "") {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  for (int i = 0; i < depth; ++i) text += i == 1 ? filler + "<array>" : "<array>";
  text += "<integer>7</integer>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text + "</plist>\n";
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

void putBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Ends a binary property list of `count` objects, root first, whose offset table starts at
// `table`: the trailer with the sizes of its offsets and references.
void putTrailer(std::string& out, uint64_t table, size_t count, char offsetSize,
                char referenceSize) {
  out.append(6, '\0');
  out.push_back(offsetSize);
  out.push_back(referenceSize);
  putBigEndian(out, count, 8);
  putBigEndian(out, 0, 8);
  putBigEndian(out, table, 8);
}

// A binary property list of arrays: `children[i]` lists the objects array i holds (by index);
// an array listed with no children is an empty array. Object 0 is the root.
std::string binaryArrays(const std::vector<std::vector<uint32_t>>& children) {
  std::string out = "bplist00";
  std::vector<uint64_t> offsets;
  for (const auto& refs : children) {
    offsets.push_back(out.size());
    if (refs.size() < 15) {
      out.push_back(static_cast<char>(0xa0 | refs.size()));
    } else {
      out.push_back(static_cast<char>(0xaf));
      out.push_back(static_cast<char>(0x12));  // a four-byte count follows
      putBigEndian(out, refs.size(), 4);
    }
    for (uint32_t ref : refs) putBigEndian(out, ref, 4);
  }
  uint64_t table = out.size();
  for (uint64_t offset : offsets) putBigEndian(out, offset, 8);
  putTrailer(out, table, children.size(), 8, 4);
  return out;
}

// Arrays 0 .. depth-1, each holding the next; the last one is empty.
std::vector<std::vector<uint32_t>> chain(uint32_t depth) {
  std::vector<std::vector<uint32_t>> children(depth);
  for (uint32_t i = 0; i + 1 < depth; ++i) children[i] = {i + 1};
  return children;
}

TEST(PropertyList, NestingUpToTheBoundIsReadAndDeeperIsRefusedBeforeParsing) {
  // A property list that would overflow the stack if it were ever built is refused first; the
  // depth bound (64) is far beyond any real list (a particle list is two deep, a shape list six).
  auto diamond = chain(64);
  for (auto& refs : diamond) {
    if (!refs.empty()) refs.push_back(refs[0]);  // every level twice: 2^63 nodes once expanded
  }
  auto loop = chain(3);
  loop[2] = {0};
  const struct {
    const char* name;
    std::string content;
    bool read;
    const char* fault;
  } cases[] = {
      {"xml at the bound", nestedXml(63), true, ""},
      {"xml one past", nestedXml(64), false, "nested deeper than 64"},
      {"xml 200000 deep", nestedXml(200000), false, "nested deeper than 64"},
      {"xml with a comment", nestedXml(2, "<!--" + std::string(100, '<') + "-->"), true, ""},
      {"xml with empty containers", nestedXml(63, "<array/><dict /><array></array>"), true, ""},
      // Closes that a parser might not see as closes are not counted; an open anywhere is.
      {"xml closed only in comments", repeated("<array><!--</array>-->", 65), false,
       "nested deeper than 64"},
      {"xml behind an open quote", "<plist><array a='>" + repeated("<array>", 200000), false,
       "nested deeper than 64"},
      {"xml with no closes", repeated("<dict><key>k</key>", 200000), false,
       "nested deeper than 64"},
      {"xml deep only in CDATA",
       nestedXml(2, "<string><![CDATA[" + std::string(500, '<') + "a>]]></string>"), true, ""},
      {"binary at the bound", binaryArrays(chain(64)), true, ""},
      {"binary one past", binaryArrays(chain(65)), false, "nested deeper than 64"},
      {"binary 200000 deep", binaryArrays(chain(200000)), false, "nested deeper than 64"},
      {"binary shared sixty-three times over", binaryArrays(diamond), false, "too many values"},
      {"binary holding itself", binaryArrays(loop), false, "holds itself"},
  };
  for (const auto& c : cases) {
    std::string fault;
    auto parsed = parsePropertyList(c.content, &fault);
    EXPECT_EQ(parsed.has_value(), c.read) << c.name << ": " << fault;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
  }
}

// A binary property list of the given objects, each its marker and bytes, referring to each other
// by one-byte numbers; object 0 is the root.
std::string binaryObjects(const std::vector<std::string>& objects) {
  std::string out = "bplist00";
  std::string offsets;
  for (const std::string& object : objects) {
    offsets.push_back(static_cast<char>(out.size()));
    out += object;
  }
  uint64_t table = out.size();
  out += offsets;
  putTrailer(out, table, objects.size(), 1, 1);
  return out;
}

TEST(PropertyList, AStringHoldingANulIsRefusedAndOthersAreReadWhole) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  struct Case {
    const char* name;
    std::string content;
    std::optional<std::string> read;  // the string read, or nothing for a refusal
  };
  const Case cases[] = {
      {"XML string with a NUL", xml + "<string>a" + '\0' + "b</string></plist>", {}},
      {"UTF-16 string with a NUL", binaryObjects({std::string("\x63\0a\0\0\0b", 7)}), {}},
      {"ASCII string with a NUL", binaryObjects({std::string("\x53\x61\0\x62", 4)}), {}},
      // A dictionary whose one key is a UTF-16 string with a NUL, its value the integer 1.
      {"UTF-16 key with a NUL",
       binaryObjects({"\xd1\x01\x02", std::string("\x62\0a\0\0", 5), "\x10\x01"}),
       {}},
      {"UTF-16 string", binaryObjects({std::string("\x62\0\xe9\0b", 5)}), "\xc3\xa9\x62"},
      {"XML string", xml + "<string>caf\xc3\xa9</string></plist>", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    std::string fault;
    auto parsed = parsePropertyList(c.content, &fault);
    if (c.read) {
      ASSERT_TRUE(parsed) << c.name << ": " << fault;
      EXPECT_EQ(*parsed, *c.read) << c.name;
    } else {
      EXPECT_FALSE(parsed) << c.name;
      EXPECT_EQ(fault, "a string holds a NUL byte") << c.name;
    }
  }
}

TEST(PropertyList, ADeepParticleListIsOneLogLineAndNoEmitter) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("zen_deep_" + std::to_string(::getpid()) + ".plist"))
                         .string();
  std::ofstream(path, std::ios::binary) << nestedXml(200000);
  engine::LogCapture log;
  EXPECT_EQ(engine::ParticleSystem::create(path), nullptr);
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"broken property list: " + path + " (nested deeper than 64)"});
  std::filesystem::remove(path);
}

}  // namespace
