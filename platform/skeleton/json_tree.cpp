/*
 * Turns JSON text into one flat array of values linked by relative distances, driven by nlohmann's
 * event parser. Reading hands a Builder to the parser; value events append to the array and link
 * the new value to its parent or previous sibling, while text is copied into blocks the tree owns.
 * When an object closes, its repeated keys are merged. An event that returns false stops the
 * parse.
 */
#include "platform/skeleton/json_tree.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace skeleton {

namespace {

// Strings are kept in blocks of this size (a longer one gets a block of its own).
constexpr std::size_t kBlockSize = 32 * 1024;

using Json = nlohmann::json;

}  // namespace

// Scans the members in file order; once repeated keys are merged, the first match is the only one.
const JsonValue* JsonValue::find(std::string_view name) const {
  if (!isObject()) return nullptr;
  for (const JsonValue& member : children()) {
    if (member.key_ == name) return &member;
  }
  return nullptr;
}

// Receives the reader's events and appends each value to the tree where the text has it.
class JsonTree::Builder {
 public:
  Builder(JsonTree& tree, int maxDepth) : tree_(tree), maxDepth_(static_cast<size_t>(maxDepth)) {}

  bool tooDeep() const { return tooDeep_; }

  bool null() { return add(Kind::Null); }
  bool boolean(bool) { return add(Kind::Boolean); }
  // Numbers are held as double, so integers beyond 2^53 in magnitude may be rounded.
  bool number_integer(Json::number_integer_t value) {
    return addNumber(static_cast<double>(value));
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return addNumber(static_cast<double>(value));
  }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return addNumber(value); }
  bool string(Json::string_t& value) {
    add(Kind::String);
    tree_.values_.back().string_ = tree_.keep(value);
    return true;
  }
  bool binary(Json::binary_t&) { return false; }  // JSON text has no binary values
  bool start_object(std::size_t) { return open(Kind::Object); }
  bool key(Json::string_t& key) {
    key_ = tree_.keep(key);
    return true;
  }
  bool end_object() {
    // No value is appended during the merge, so the pointers it gathers into values_ stay valid.
    tree_.mergeRepeatedKeys(tree_.values_[open_.back().index]);
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(Kind::Array); }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

 private:
  using Kind = JsonValue::Kind;

  // A container being read: where it is, and its latest child so far (0 for none, as the
  // outermost value, at 0, is nobody's child).
  struct Open {
    std::size_t index, last;
  };

  // Links are distances because values_ may move as it grows. For [[1],2] the values sit at 0 to
  // 3: the outer array's first_ is 1, and the inner array's next_ is 3 - 1 = 2.
  bool add(Kind kind) {
    std::vector<JsonValue>& values = tree_.values_;
    std::size_t index = values.size();
    values.emplace_back().kind_ = kind;
    if (open_.empty()) return true;
    Open& parent = open_.back();
    // Taken after emplace_back, which may reallocate and would leave an earlier reference
    // dangling.
    JsonValue& container = values[parent.index];
    if (parent.last) {
      values[parent.last].next_ = index - parent.last;
    } else {
      container.first_ = index - parent.index;
    }
    parent.last = index;
    // The name is copied now, before the keys of a nested object overwrite key_.
    if (container.isObject()) values[index].key_ = key_;
    return true;
  }
  bool addNumber(double value) {
    add(Kind::Number);
    tree_.values_.back().number_ = value;
    return true;
  }
  bool open(Kind kind) {
    // open_ holds the enclosing containers: with a limit of 2, a third level finds two open and is
    // refused.
    if (open_.size() >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    add(kind);
    open_.push_back({tree_.values_.size() - 1, 0});
    return true;
  }

  JsonTree& tree_;
  std::size_t maxDepth_;
  std::vector<Open> open_;  // outermost first
  std::string_view key_;    // of the member whose value comes next
  bool tooDeep_ = false;
};

JsonTree::Outcome JsonTree::read(std::string_view text, int maxDepth) {
  Builder builder(*this, maxDepth);
  if (Json::sax_parse(text, &builder)) return Outcome::Read;
  // The parse fails the same way for both causes, so the builder's flag tells them apart.
  return builder.tooDeep() ? Outcome::TooDeep : Outcome::Malformed;
}

std::string_view JsonTree::keep(std::string_view text) {
  if (text.empty()) return {};
  // blockUsed_ never exceeds blockSize_, so the subtraction cannot wrap. Both start at 0, which
  // makes the first non-empty text allocate a block.
  if (text.size() > blockSize_ - blockUsed_) {
    blockSize_ = std::max(kBlockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, text.data(), text.size());
  blockUsed_ += text.size();
  return {at, text.size()};
}

// With members a, b, a at distances 1, 2, 3, sorting brings both a's together; the one at 1 takes
// the value of the one at 3, and the chain becomes 1, 2.
void JsonTree::mergeRepeatedKeys(JsonValue& object) {
  scratch_.clear();
  for (JsonValue* member = object.first_ ? &object + object.first_ : nullptr; member;
       member = member->next_ ? member + member->next_ : nullptr) {
    scratch_.push_back(member);
  }
  if (scratch_.size() < 2) return;
  // By key, and in file order within one key.
  std::sort(scratch_.begin(), scratch_.end(), [](const JsonValue* a, const JsonValue* b) {
    int order = a->key_.compare(b->key_);
    return order != 0 ? order < 0 : a < b;
  });
  bool merged = false;
  for (std::size_t run = 0, end; run < scratch_.size(); run = end) {
    for (end = run + 1; end < scratch_.size() && scratch_[end]->key_ == scratch_[run]->key_;) {
      ++end;
    }
    if (end - run == 1) continue;
    // The first member takes the last one's value; the others leave the object.
    JsonValue& first = *scratch_[run];
    const JsonValue& last = *scratch_[end - 1];
    first.kind_ = last.kind_;
    first.number_ = last.number_;
    first.string_ = last.string_;
    // Children stay where they are, so their distance is measured again from the first member.
    first.first_ = last.first_ ? static_cast<std::size_t>(&last + last.first_ - &first) : 0;
    std::fill(scratch_.begin() + static_cast<std::ptrdiff_t>(run) + 1,
              scratch_.begin() + static_cast<std::ptrdiff_t>(end), nullptr);
    merged = true;
  }
  if (!merged) return;
  std::erase(scratch_, nullptr);
  // Sorting by address restores file order before the siblings are linked again.
  std::sort(scratch_.begin(), scratch_.end());
  object.first_ = static_cast<std::size_t>(scratch_.front() - &object);
  for (std::size_t i = 0; i + 1 < scratch_.size(); ++i) {
    scratch_[i]->next_ = static_cast<std::size_t>(scratch_[i + 1] - scratch_[i]);
  }
  scratch_.back()->next_ = 0;
}

}  // namespace skeleton
