/*
 * Checks how JSON text becomes a tree: read parses it under a nesting limit and reports an
 * outcome, and root gives access to the values. One test writes each tree back as text through a
 * recursive helper, so order, repeated keys and nesting are compared in one string. The others
 * look members up by key and check the outcome for broken or too deeply nested text.
 */
#include "platform/skeleton/json_tree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using skeleton::JsonTree;
using skeleton::JsonValue;

// The tree written back as compact JSON, members in the tree's order (strings unquoted inside).
std::string written(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      return "null";
    // True and false are written alike, so a comparison shows only that a boolean is there.
    case JsonValue::Kind::Boolean:
      return "bool";
    case JsonValue::Kind::Number: {
      std::ostringstream number;
      number << value.number();
      return number.str();
    }
    case JsonValue::Kind::String:
      return "\"" + std::string(value.string()) + "\"";
    case JsonValue::Kind::Array:
    case JsonValue::Kind::Object: {
      std::string text;
      for (const JsonValue& child : value.children()) {
        if (!text.empty()) text += ",";
        // Keys are written bare, so an empty key leaves just its colon, as in {:[-2.5],e:""}.
        if (value.isObject()) text += std::string(child.key()) + ":";
        text += written(child);
      }
      return value.isObject() ? "{" + text + "}" : "[" + text + "]";
    }
  }
  return "?";
}

TEST(JsonTree, KeepsFileOrderAndGivesARepeatedKeyItsFirstPlaceAndLastValue) {
  const struct {
    const char* json;
    const char* tree;
  } cases[] = {
      {R"({"z": 1, "a": [true, null, "s"], "m": {}})", R"({z:1,a:[bool,null,"s"],m:{}})"},
      {R"({"b": 1, "a": 2, "b": 3})", "{b:3,a:2}"},
      // The last value brings its own children; a value that was a container becomes a number.
      {R"({"x": [1], "y": 0, "x": {"z": [2, 3]}, "y": {"q": 1}, "y": 5})", "{x:{z:[2,3]},y:5}"},
      {R"({"k": 1, "k": 2, "k": 3})", "{k:3}"},
      {R"([{"a": 1, "a": 2}, {"a": 3}])", "[{a:2},{a:3}]"},
      {R"({"": 1, "e": "", "": [-2.5]})", R"({:[-2.5],e:""})"},
      // Many members, repeats interleaved.
      {R"({"d": 1, "c": 2, "b": 3, "a": 4, "c": 5, "e": 6, "d": 7, "f": 8, "a": 9, "g": 10})",
       "{d:7,c:5,b:3,a:9,e:6,f:8,g:10}"},
  };
  for (const auto& c : cases) {
    JsonTree tree;
    // The limit of 64 is far above the nesting of these cases, so it plays no part here.
    ASSERT_EQ(tree.read(c.json, 64), JsonTree::Outcome::Read) << c.json;
    EXPECT_EQ(written(tree.root()), c.tree) << c.json;
  }
}

TEST(JsonTree, FindsMembersByName) {
  JsonTree tree;
  ASSERT_EQ(tree.read(R"({"a": 1, "b": {"c": "d"}, "a": 2})", 64), JsonTree::Outcome::Read);
  const JsonValue& root = tree.root();
  ASSERT_NE(root.find("a"), nullptr);
  EXPECT_EQ(root.find("a")->number(), 2);
  EXPECT_EQ(root.find("b")->find("c")->string(), "d");
  // The key c exists only inside b: find looks at direct members and does not descend.
  EXPECT_EQ(root.find("c"), nullptr);
  EXPECT_EQ(root.find("a")->find("a"), nullptr);  // not an object
}

TEST(JsonTree, RefusesMalformedTextAndNestingPastTheBound) {
  const struct {
    std::string json;
    JsonTree::Outcome outcome;
  } cases[] = {
      {"[[[]]]", JsonTree::Outcome::Read},
      {"[[[[]]]]", JsonTree::Outcome::TooDeep},
      {R"({"a": {"b": [1]}})", JsonTree::Outcome::Read},
      {R"({"a": {"b": [{}]}})", JsonTree::Outcome::TooDeep},
      // The bound is met before the fault after it.
      {"[[[[", JsonTree::Outcome::TooDeep},
      {"[[]", JsonTree::Outcome::Malformed},
      {R"({"a": 1,})", JsonTree::Outcome::Malformed},
      {"1e400", JsonTree::Outcome::Malformed},
      {"", JsonTree::Outcome::Malformed},
  };
  for (const auto& c : cases) {
    JsonTree tree;
    // With a limit of 3, [[[]]] is read and a fourth opening bracket is too deep; objects count
    // like arrays. 1e400 is well-formed JSON but too large for a double, and is reported as
    // malformed.
    EXPECT_EQ(tree.read(c.json, 3), c.outcome) << c.json;
  }
}

}  // namespace
