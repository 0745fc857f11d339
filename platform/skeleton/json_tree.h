#pragma once
// A read-only tree of a JSON text that keeps each object's members in file order, read in one
// pass with a bound on nesting. Lighter than a general JSON document: values sit in one array,
// strings in shared blocks, and nothing is sorted or looked up by hash. A tree is read on one
// thread; once read, any thread may read its values.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace skeleton {

/// One value of a JsonTree, reached by reference through its tree (a copy on its own would lose
/// its children).
class JsonValue {
 public:
  /// What kind of JSON value it is.
  enum class Kind : uint8_t { Null, Boolean, Number, String, Array, Object };

  /// Iterates over the elements of an array or the members of an object, in file order.
  class Iterator {
   public:
    /// An iterator at `at`; null is the end.
    explicit Iterator(const JsonValue* at) : at_(at) {}
    /// The value it is at, owned by the tree.
    const JsonValue& operator*() const { return *at_; }
    /// Moves to the next sibling, or to the end after the last.
    Iterator& operator++() {
      at_ = at_->next_ ? at_ + at_->next_ : nullptr;
      return *this;
    }
    /// Whether the two are at different values.
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const JsonValue* at_;
  };
  /// The children of a value, for a range-for loop.
  struct Children {
    Iterator first{nullptr};
    Iterator begin() const { return first; }
    Iterator end() const { return Iterator(nullptr); }
  };

  /// What kind of value it is; the tests below ask for one kind each.
  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  /// True for null and for an array or object with nothing in it.
  bool empty() const { return kind_ == Kind::Null || ((isArray() || isObject()) && !first_); }

  /// A number's value (integers converted to double); 0 for any other kind.
  double number() const { return number_; }
  /// A string's text; empty for any other kind.
  std::string_view string() const { return string_; }
  /// This value's name when it is a member of an object; empty otherwise.
  std::string_view key() const { return key_; }

  /// The elements of an array or the members of an object in file order; nothing for others.
  Children children() const { return {Iterator(first_ ? this + first_ : nullptr)}; }
  /// The member of an object with this name, or null (and null for any other kind).
  const JsonValue* find(std::string_view name) const;

 private:
  friend class JsonTree;

  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string_view string_, key_;
  // Distances to the first child and to the next sibling, always forward; 0 for none.
  std::size_t first_ = 0, next_ = 0;
};

class JsonTree {
 public:
  /// How a read ended: read whole, refused as not JSON, or refused as nested too deep.
  enum class Outcome { Read, Malformed, TooDeep };

  /// Reads `text` into the tree. Objects and arrays nested deeper than `maxDepth` (the outermost
  /// value at level 1) are refused as they are reached, before anything deeper is built. A key
  /// repeated within one object keeps its first place and takes its last value.
  Outcome read(std::string_view text, int maxDepth);

  /// The outermost value, owned by the tree; only after a read that answered Read.
  const JsonValue& root() const { return values_.front(); }

 private:
  class Builder;

  /// Copies `text` to storage that lives as long as the tree and never moves.
  std::string_view keep(std::string_view text);
  /// Gives each key of `object` one member, in the place of its first appearance.
  void mergeRepeatedKeys(JsonValue& object);

  std::vector<JsonValue> values_;  // in file order: each container before its children
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0, blockSize_ = 0;
  std::vector<JsonValue*> scratch_;
};

}  // namespace skeleton
