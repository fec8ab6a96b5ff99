// The two outputs of writing a value (Codec<T>::Emit): a tree, or its compact
// text straight away. Both take the same calls in document order: a scalar, or
// Begin…End around the members of an object (each after its Key) or the items
// of an array. Writing text directly skips building a tree only to walk it
// again, which cost as much as the rest of a short server answer.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

// Builds a Json tree.
class TreeWriter {
 public:
  void Null() { Place(nullptr); }
  void Bool(bool value) { Place(value); }
  void Integer(int64_t value) { Place(value); }
  void Unsigned(uint64_t value) { Place(value); }
  void Float(double value) { Place(value); }
  void String(std::string_view value) { Place(value); }
  void Value(const Json& value) { Place(value); }
  void BeginObject() { open_.push_back(&Place(Json::object())); }
  void BeginArray() { open_.push_back(&Place(Json::array())); }
  void EndObject() { open_.pop_back(); }
  void EndArray() { open_.pop_back(); }
  void Key(std::string_view name) { key_ = name; }
  Json Take() { return std::move(root_); }

 private:
  // The new value's place, valid until the next value goes into the same container.
  Json& Place(Json value) {
    if (open_.empty()) return root_ = std::move(value);
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return container.back();
    }
    return container[key_] = std::move(value);
  }

  Json root_;
  std::vector<Json*> open_;  // the containers being filled, innermost last
  std::string key_;          // the name of the object member that comes next
};

// Appends to `out` the text CompactText would give the same tree.
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out), start_(out.size()) {}
  void Null() { Scalar("null"); }
  void Bool(bool value) { Scalar(value ? "true" : "false"); }
  void Integer(int64_t value);
  void Unsigned(uint64_t value);
  void Float(double value);
  void String(std::string_view value);
  void Value(const Json& value);
  void BeginObject() { Scalar("{"); }
  void BeginArray() { Scalar("["); }
  void EndObject() { out_ += '}'; }
  void EndArray() { out_ += ']'; }
  void Key(std::string_view name);

 private:
  // A comma before every value but the first of its container, and none after a key.
  void Separate() {
    if (out_.size() > start_ && out_.back() != '{' && out_.back() != '[' && out_.back() != ':') out_ += ',';
  }
  void Scalar(std::string_view text) {
    Separate();
    out_ += text;
  }

  std::string& out_;
  const size_t start_;  // where this writer's value begins in `out_`
};

}  // namespace engine::json
