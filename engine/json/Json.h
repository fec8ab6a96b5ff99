#pragma once
// The one serialisation layer. A record type lists its fields once:
//
//   struct GameVersionConfig {
//     std::string MinVersion = "1.0.0";
//     bool ForceUpdate = false;
//     static constexpr auto Fields() {
//       return std::tuple{engine::json::Field("MinVersion", &GameVersionConfig::MinVersion),
//                         engine::json::Field("ForceUpdate", &GameVersionConfig::ForceUpdate)};
//     }
//   };
//
// and gets writing (`ToJson`), reading into a new object (`FromJson`) and
// populating an existing one (`Populate`). Supported member types: bool,
// integers, float, double, std::string, enums (by name when `EnumNames` is
// specialised, else by number), DateTime (round-trip text), TimeSpan
// ("c" text), std::optional (null), std::vector, std::map/tsl ordered maps
// with string keys, nested records, and polymorphic std::unique_ptr<Base>
// with a "$type" name from a `Polymorphic<Base>` registry. A std::map keyed
// by an enum is an object whose keys are the enum's names (its number when a
// value has none); a key that names no value is reported and left out. A
// std::map with other non-text keys has no JSON form of its own: it is
// written {} and read as empty.
//
// Reading never throws: a member of the wrong type, a malformed value or an
// unknown "$type" is reported in the ReadResult (and logged when the caller
// asks) and the member keeps the value it had (its default).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/Readers.h"
#include "engine/json/Writers.h"
#include "engine/time/DateTime.h"

namespace engine::json {

template <class T, class M>
struct FieldDef {
  std::string_view name;
  M T::*member;
};
template <class T, class M>
constexpr FieldDef<T, M> Field(std::string_view name, M T::*member) {
  return {name, member};
}

// Names of an enum's values: specialise with
//   static constexpr std::array<std::pair<E, std::string_view>, N> values{...};
template <class E>
struct EnumNames;

template <class T>
concept Record = requires { T::Fields(); };
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

struct WriteOptions {
  bool omitDefaults = false;  // leave out members equal to a default-constructed record's
  bool omitNulls = true;      // leave out empty optionals and null pointers
  bool enumNumbersAsText = false;  // an enum value without a name is written "7", not 7
};

struct ReadOptions {
  bool caseInsensitive = false;  // member names match whatever their case
  bool rejectUnknown = false;    // a member the record does not list is an error
  bool quotedScalars = false;    // "true" and "1.5" read as a boolean and a number (integers always may)
  bool exactEnumNames = false;   // enum names match in case exactly; an unknown name reads as the value 0
  bool log = false;              // write each problem to the engine's warning log
  std::string context;           // named in those log lines
};

struct ReadResult {
  std::vector<std::string> errors;  // "Field: what was wrong", in reading order
  bool ok() const { return errors.empty(); }
  explicit operator bool() const { return ok(); }
};

// Where a value being read stands: the member names and item numbers that lead
// to it. Each level's lives on the stack of the walk and refers to its parent;
// it becomes text ("items[2].name") only for a report, which most reads never make.
class Path {
 public:
  enum Kind { kRoot, kField, kKey, kItem };
  Path() = default;
  // A record's member (`kField`) or a map's entry (`kKey`), named `name`, which must outlive this.
  Path(const Path& parent, std::string_view name, Kind kind = kField) : parent_(&parent), name_(name), kind_(kind) {}
  Path(const Path& parent, size_t item) : parent_(&parent), item_(item), kind_(kItem) {}
  // "" for the root; a member follows a "." unless it stands at the root, a map's entry always.
  std::string Text() const;

 private:
  const Path* parent_ = nullptr;
  std::string_view name_;
  size_t item_ = 0;
  Kind kind_ = kRoot;
};

// Polymorphic values: each derived type is registered under its "$type" name.
template <class Base>
class Polymorphic {
 public:
  template <class Derived>
  static void Register(std::string name = TypeName<Derived>());
  static std::unique_ptr<Base> Create(const std::string& name);
  static const std::string* NameOf(const Base& value);
  static Json Write(const Base& value, const WriteOptions& options);
  static bool Read(const Json& in, Base& value, const ReadOptions& options, ReadResult& result, const Path& path);

 private:
  struct Entry {
    std::string name;
    const std::type_info* type;
    std::function<std::unique_ptr<Base>()> create;
    std::function<Json(const Base&, const WriteOptions&)> write;
    std::function<void(const Json&, Base&, const ReadOptions&, ReadResult&, const Path&)> read;
  };
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
  static const Entry* ByType(const std::type_info& type) {
    for (const auto& e : Entries())
      if (*e.type == type) return &e;
    return nullptr;
  }
};

template <class T>
Json ToJson(const T& value, const WriteOptions& options = {});
template <class T>
ReadResult Populate(const Json& in, T& value, const ReadOptions& options = {});
// All of `text` read straight into `value`, without a tree: the result Populate
// gives for the tree Parse makes of it, but a malformed text (text.Failed())
// may leave `value` read in part, so this is for a caller that drops it then;
// and a member named twice is read each time (the tree keeps the last alone).
template <class T>
ReadResult Populate(TextReader& text, T& value, const ReadOptions& options = {});
template <class T>
T FromJson(const Json& in, ReadResult* result = nullptr, const ReadOptions& options = {});

// Text forms. Parsing malformed text gives an error result, never a throw.
template <class T>
std::string Serialize(const T& value, const WriteOptions& options = {}, int indent = -1) {
  return ToJson(value, options).dump(indent);
}
//
// Arrays and objects nested deeper than MaxDepth are refused: every walk over a
// value (copying, writing, reading, messages) recurses once per level, and a
// body of 70,000 brackets would overflow the stack. No record nests near it.
inline constexpr int MaxDepth = 128;
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
// The exact compact text of `value`: no whitespace; in texts only the quotation
// mark, the backslash and controls are escaped (\n \r \t \b \f, the other controls
// as \u with upper-case hex digits); every other byte, "/" and UTF-8 included,
// is written as it is (so bytes that are not valid UTF-8 pass instead of throwing).
std::string CompactText(const Json& value);
// CompactText(ToJson(value)), written straight from the value without the tree.
template <class T>
std::string ToCompactText(const T& value, const WriteOptions& options = {});
// The start of CompactText(value) for messages: at most ShortTextLength
// characters, "..." added when cut. Walks no further than it prints.
inline constexpr size_t ShortTextLength = 64;
std::string ShortText(const Json& value);
template <class T>
ReadResult PopulateFromText(std::string_view text, T& value, const ReadOptions& options = {});
// The members of the object `in` that the record type does not list ("$type"
// aside), for a reader that must write them back as it found them.
template <Record T>
Json UnknownMembers(const Json& in);

// Enum text by EnumNames (empty when the value has no name).
template <NamedEnum E>
std::string_view EnumToString(E value) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (v == value) return name;
  return {};
}
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text, bool caseInsensitive = false);

bool NamesEqual(std::string_view a, std::string_view b, bool caseInsensitive);
void Report(ReadResult& result, const ReadOptions& options, const Path& path, const std::string& what);

}  // namespace engine::json

#include "engine/json/Json.inl"
