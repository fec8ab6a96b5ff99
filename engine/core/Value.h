#pragma once
// A boxed value: what the game passes where a value "of any kind" travels
// (composite-format arguments, loosely typed dictionaries read from JSON,
// operands chosen by data). Reading it as the wrong type throws InvalidCast.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <tsl/ordered_map.h>

#include "engine/core/Exceptions.h"

namespace engine {

class Value;
// Members in insertion order, as a JSON reader yields them.
using ValueDictionary = tsl::ordered_map<std::string, Value>;
using ValueList = std::vector<Value>;

class Value {
 public:
  // Containers are shared, not copied: a boxed dictionary read twice is the same object.
  using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<ValueDictionary>, std::shared_ptr<ValueList>,
                               std::shared_ptr<const nlohmann::ordered_json>>;

  Value() = default;
  Value(std::nullptr_t) {}                                 // NOLINT: null converts implicitly
  Value(bool v) : storage_(v) {}                           // NOLINT
  Value(int32_t v) : storage_(v) {}                        // NOLINT
  Value(int64_t v) : storage_(v) {}                        // NOLINT
  // Other integer widths (sizes, counts, unsigned ids) box as int64; values
  // beyond its range wrap. A char boxes as a one-character text.
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, int32_t> &&
             !std::is_same_v<I, int64_t> && !std::is_same_v<I, char>)
  Value(I v) : storage_(static_cast<int64_t>(v)) {}  // NOLINT
  Value(char c) : storage_(std::string(1, c)) {}     // NOLINT
  Value(float v) : storage_(v) {}                          // NOLINT
  Value(double v) : storage_(v) {}                         // NOLINT
  Value(std::string v) : storage_(std::move(v)) {}         // NOLINT
  Value(std::string_view v) : storage_(std::string(v)) {}  // NOLINT
  Value(const char* v) : storage_(std::string(v)) {}       // NOLINT
  Value(std::shared_ptr<ValueDictionary> v) : storage_(std::move(v)) {}               // NOLINT
  Value(std::shared_ptr<ValueList> v) : storage_(std::move(v)) {}                     // NOLINT
  Value(std::shared_ptr<const nlohmann::ordered_json> v) : storage_(std::move(v)) {}  // NOLINT

  bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(storage_);
  }
  // The value as exactly T; InvalidCast when it holds something else.
  template <class T>
  const T& As() const {
    if (const T* v = std::get_if<T>(&storage_)) return *v;
    throw InvalidCast();
  }
  template <class T>
  const T* TryGet() const {
    return std::get_if<T>(&storage_);
  }
  const Storage& Get() const { return storage_; }

  bool operator==(const Value&) const = default;

 private:
  Storage storage_;
};

}  // namespace engine
