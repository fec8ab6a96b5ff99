// Template definitions of Json.h.
#pragma once

#include <cmath>
#include <limits>

namespace engine::json {

template <class T>
struct Codec;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsOtherKeyMap : std::false_type {};
template <class K, class V, class C, class A>
  requires(!std::is_same_v<K, std::string>)
struct IsOtherKeyMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
concept StringMap = requires(T m) {
  typename T::key_type;
  typename T::mapped_type;
  requires std::is_same_v<typename T::key_type, std::string>;
  m.begin();
};

// Numbers written as text by some peers ("123") are accepted for integers.
template <class I>
bool ReadInteger(const Json& in, I& out) {
  if (in.is_number_integer() || in.is_number_unsigned()) {
    if (in.is_number_unsigned()) {
      auto v = in.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
      out = static_cast<I>(v);
      return true;
    }
    auto v = in.get<int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
      if (v < 0) return false;
    }
    if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
      return false;
    out = static_cast<I>(v);
    return true;
  }
  if (in.is_number_float()) {
    // The range first: casting a double outside int64's range is undefined.
    double d = in.get<double>();
    if (!(d >= -0x1p63 && d < 0x1p63) || d != std::trunc(d)) return false;
    return ReadInteger(Json(static_cast<int64_t>(d)), out);
  }
  if (in.is_string()) {
    const auto& s = in.get_ref<const std::string&>();
    if (s.empty()) return false;
    size_t i = 0;
    bool negative = s[0] == '-';
    if (negative || s[0] == '+') i = 1;
    if (i == s.size()) return false;
    unsigned long long magnitude = 0;
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      if (magnitude > (std::numeric_limits<unsigned long long>::max() - (s[i] - '0')) / 10) return false;
      magnitude = magnitude * 10 + static_cast<unsigned>(s[i] - '0');
    }
    if (!negative) return ReadInteger(Json(magnitude), out);
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()) + 1) return false;
    // Negated unsigned, so 2^63 becomes the lowest int64 without a signed overflow.
    return ReadInteger(Json(static_cast<int64_t>(0 - magnitude)), out);
  }
  return false;
}

// A decimal number text with "." as the separator, whatever the locale.
std::optional<double> ParseDecimal(std::string_view text);

template <class T>
struct IsEnumKeyMap : std::false_type {};
template <class K, class V, class C, class A>
  requires std::is_enum_v<K>
struct IsEnumKeyMap<std::map<K, V, C, A>> : std::true_type {};

// The text form of an enum map key: its name, or its number when it has none.
// JSON objects have text keys only.
template <class K>
std::string KeyToText(const K& key) {
  if constexpr (NamedEnum<K>) {
    auto name = EnumToString(key);
    if (!name.empty()) return std::string(name);
  }
  return std::to_string(static_cast<std::underlying_type_t<K>>(key));
}
template <class K>
bool KeyFromText(const std::string& text, K& key) {
  if constexpr (NamedEnum<K>) {
    if (auto parsed = EnumFromString<K>(text)) {
      key = *parsed;
      return true;
    }
  }
  std::underlying_type_t<K> number{};
  if (!ReadInteger(Json(text), number)) return false;
  key = static_cast<K>(number);
  return true;
}

// True when writing `value` gives null: a record leaves such members out under `omitNulls`.
template <class T>
bool WritesNull(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value.is_null();
  } else if constexpr (IsOptional<T>::value) {
    return !value || WritesNull(*value);
  } else if constexpr (IsUniquePtr<T>::value) {
    using Base = typename T::element_type;
    if constexpr (Record<Base> && !std::is_polymorphic_v<Base>) return !value;
    else return !value || !Polymorphic<Base>::NameOf(*value);  // an unregistered type is written null
  } else {
    return false;
  }
}

// Codec<T>::Emit, or for a specialisation that only writes a tree, that tree.
template <class T, class Out>
void EmitValue(const T& value, const WriteOptions& options, Out& out) {
  if constexpr (requires { Codec<T>::Emit(value, options, out); }) Codec<T>::Emit(value, options, out);
  else out.Value(Codec<T>::Write(value, options));
}

// The value Codec<T>::Read reads: a node of a tree, or the next value of a
// TextReader, which each of these reads as it looks at it.
inline bool TakeNull(const Json& in) { return in.is_null(); }
inline bool TakeNull(TextReader& in) { return in.TakeNull(); }
inline const Json& TakeTree(const Json& in) { return in; }
inline Json TakeTree(TextReader& in) { return in.Take(); }
inline void Skip(const Json&) {}
inline void Skip(TextReader& in) { in.Skip(); }
// A string straight into `out`; false, reading nothing, for anything else.
inline bool TakeString(const Json& in, std::string& out) {
  if (!in.is_string()) return false;
  out = in.get_ref<const std::string&>();
  return true;
}
inline bool TakeString(TextReader& in, std::string& out) { return in.TakeString(out); }
// `each(item, index)` for every item of an array; false, reading nothing, for anything else.
template <class Each>
bool ForEachItem(const Json& in, Each each) {
  if (!in.is_array()) return false;
  for (size_t i = 0; i < in.size(); ++i) each(in[i], i);
  return true;
}
template <class Each>
bool ForEachItem(TextReader& in, Each each) {
  if (!in.EnterArray()) return false;
  for (size_t i = 0; in.NextItem(); ++i) each(in, i);
  return true;
}
// `each(name, value)` for every member of an object; false, reading nothing, for anything else.
template <class Each>
bool ForEachMember(const Json& in, Each each) {
  if (!in.is_object()) return false;
  for (auto it = in.begin(); it != in.end(); ++it) each(it.key(), it.value());
  return true;
}
template <class Each>
bool ForEachMember(TextReader& in, Each each) {
  if (!in.EnterObject()) return false;
  std::string name;
  while (in.NextMember(name)) each(std::as_const(name), in);
  return true;
}

// Codec<T>::Read, or for a specialisation that reads only a tree, that of the value taken whole.
template <class In, class T>
bool ReadValue(In& in, T& value, const ReadOptions& options, ReadResult& result, const Path& path) {
  if constexpr (requires { Codec<T>::Read(in, value, options, result, path); })
    return Codec<T>::Read(in, value, options, result, path);
  else
    return Codec<T>::Read(TakeTree(in), value, options, result, path);
}

}  // namespace detail

template <class T>
struct Codec {
  static Json Write(const T& value, const WriteOptions& options) {
    TreeWriter out;
    Emit(value, options, out);
    return out.Take();
  }

  // Writes `value` to a TreeWriter or a TextWriter: one walk for both forms.
  template <class Out>
  static void Emit(const T& value, const WriteOptions& options, Out& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (NamedEnum<T>) {
        auto name = EnumToString(value);
        if (!name.empty()) return out.String(name);
      }
      auto number = static_cast<std::underlying_type_t<T>>(value);
      if (options.enumNumbersAsText) return out.String(std::to_string(number));
      detail::EmitValue(number, options, out);
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
      out.Unsigned(value);
    } else if constexpr (std::is_integral_v<T>) {
      out.Integer(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      out.Float(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      out.String(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      out.String(value.ToRoundTripString());
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      out.String(value.ToString());
    } else if constexpr (std::is_same_v<T, Json>) {
      out.Value(value);
    } else if constexpr (detail::IsOptional<T>::value) {
      if (!value) return out.Null();
      detail::EmitValue(*value, options, out);
    } else if constexpr (detail::IsUniquePtr<T>::value) {
      using Base = typename T::element_type;
      if (!value) return out.Null();
      if constexpr (Record<Base> && !std::is_polymorphic_v<Base>) detail::EmitValue(*value, options, out);
      else out.Value(Polymorphic<Base>::Write(*value, options));
    } else if constexpr (detail::IsVector<T>::value) {
      out.BeginArray();
      for (const auto& item : value) detail::EmitValue<typename T::value_type>(item, options, out);
      out.EndArray();
    } else if constexpr (detail::StringMap<T>) {
      out.BeginObject();
      for (const auto& [k, v] : value) {
        out.Key(k);
        detail::EmitValue(v, options, out);
      }
      out.EndObject();
    } else if constexpr (detail::IsEnumKeyMap<T>::value) {
      out.BeginObject();
      for (const auto& [k, v] : value) {
        out.Key(detail::KeyToText(k));
        detail::EmitValue(v, options, out);
      }
      out.EndObject();
    } else if constexpr (detail::IsOtherKeyMap<T>::value) {
      out.BeginObject();
      out.EndObject();
    } else if constexpr (Record<T>) {
      out.BeginObject();
      static const T defaults{};
      std::apply(
          [&](const auto&... field) {
            (
                [&] {
                  const auto& member = value.*(field.member);
                  if constexpr (requires { member == member; }) {
                    if (options.omitDefaults && member == defaults.*(field.member)) return;
                  }
                  if (options.omitNulls && detail::WritesNull(member)) return;
                  out.Key(field.name);
                  detail::EmitValue(member, options, out);
                }(),
                ...);
          },
          T::Fields());
      out.EndObject();
    } else {
      static_assert(sizeof(T) == 0, "type has no JSON form: give it Fields()");
    }
  }

  // True when `in` was read into `value`; on false `value` is unchanged. `in`
  // is a node of a tree, or a TextReader whose next value this reads whole.
  template <class In>
  static bool Read(In& in, T& value, const ReadOptions& options, ReadResult& result, const Path& path) {
    auto fail = [&](const char* expected) { return Fail(detail::TakeTree(in), expected, options, result, path); };
    if constexpr (detail::IsOptional<T>::value) {
      if (detail::TakeNull(in)) {
        value.reset();
        return true;
      }
      typename T::value_type inner = value ? *value : typename T::value_type{};
      if (!detail::ReadValue(in, inner, options, result, path)) return false;
      value = std::move(inner);
      return true;
    } else if constexpr (detail::IsUniquePtr<T>::value) {
      using Base = typename T::element_type;
      if (detail::TakeNull(in)) {
        value.reset();
        return true;
      }
      if constexpr (Record<Base> && !std::is_polymorphic_v<Base>) {
        auto made = std::make_unique<Base>();
        if (!detail::ReadValue(in, *made, options, result, path)) return false;
        value = std::move(made);
        return true;
      } else {
        auto&& tree = detail::TakeTree(in);
        if (!tree.is_object() || !tree.contains("$type") || !tree["$type"].is_string())
          return Fail(tree, "an object with a \"$type\"", options, result, path);
        auto made = Polymorphic<Base>::Create(tree["$type"].template get<std::string>());
        if (!made) return Fail(tree, "a known \"$type\"", options, result, path);
        Polymorphic<Base>::Read(tree, *made, options, result, path);
        value = std::move(made);
        return true;
      }
    } else if constexpr (detail::IsVector<T>::value) {
      T items;
      if constexpr (std::is_same_v<std::remove_const_t<In>, Json>) items.reserve(in.size());
      const bool isArray = detail::ForEachItem(in, [&](auto& item, size_t i) {
        typename T::value_type read{};
        if (detail::ReadValue(item, read, options, result, Path(path, i)))
          items.push_back(std::move(read));
      });
      if (!isArray) return fail("an array");
      value = std::move(items);
      return true;
    } else if constexpr (detail::StringMap<T>) {
      T items;
      const bool isObject = detail::ForEachMember(in, [&](const std::string& key, auto& member) {
        typename T::mapped_type item{};
        if (detail::ReadValue(member, item, options, result, Path(path, key, Path::kKey))) items[key] = std::move(item);
      });
      if (!isObject) return fail("an object");
      value = std::move(items);
      return true;
    } else if constexpr (detail::IsEnumKeyMap<T>::value) {
      T items;
      const bool isObject = detail::ForEachMember(in, [&](const std::string& key, auto& member) {
        typename T::key_type k{};
        if (!detail::KeyFromText(key, k)) {
          detail::Skip(member);
          return Report(result, options, Path(path, key, Path::kKey), "unknown key");
        }
        typename T::mapped_type item{};
        if (detail::ReadValue(member, item, options, result, Path(path, key, Path::kKey))) items[k] = std::move(item);
      });
      if (!isObject) return fail("an object");
      value = std::move(items);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return detail::TakeString(in, value) || fail("a string");
    } else if constexpr (Record<T>) {
      auto fields = T::Fields();
      const bool isObject = detail::ForEachMember(in, [&](const std::string& key, auto& member) {
        bool known = key == "$type", read = false;
        std::apply(
            [&](const auto&... field) {
              (
                  [&] {
                    if (known || !NamesEqual(field.name, key, options.caseInsensitive)) return;
                    known = read = true;
                    detail::ReadValue(member, value.*(field.member), options, result, Path(path, field.name));
                  }(),
                  ...);
            },
            fields);
        if (!read) detail::Skip(member);
        if (!known && options.rejectUnknown)
          Report(result, options, Path(path, key), "unknown member");
      });
      if (!isObject) return fail("an object");
      return true;
    } else {
      return ReadTree(detail::TakeTree(in), value, options, result, path);
    }
  }

 private:
  static bool Fail(const Json& in, const char* expected, const ReadOptions& options, ReadResult& result,
                   const Path& path) {
    Report(result, options, path, std::string("expected ") + expected + ", got " + ShortText(in));
    return false;
  }

  // The values read whole: other scalars, dates, raw JSON and maps without text keys.
  static bool ReadTree(const Json& in, T& value, const ReadOptions& options, ReadResult& result,
                       const Path& path) {
    auto fail = [&](const char* expected) { return Fail(in, expected, options, result, path); };
    if constexpr (std::is_same_v<T, bool>) {
      if (options.quotedScalars && in.is_string()) {
        const auto& s = in.get_ref<const std::string&>();
        if (s != "true" && s != "false") return fail("a boolean");
        value = s == "true";
        return true;
      }
      if (!in.is_boolean()) return fail("a boolean");
      value = in.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (NamedEnum<T>) {
        if (in.is_string()) {
          auto parsed = EnumFromString<T>(in.get_ref<const std::string&>(), !options.exactEnumNames);
          if (!parsed && options.exactEnumNames) {
            // A quoted number is the value of that number; any other unknown name is 0.
            std::underlying_type_t<T> number{};
            value = static_cast<T>(detail::ReadInteger(in, number) ? number : 0);
            return true;
          }
          if (!parsed) return fail("an enum name");
          value = *parsed;
          return true;
        }
      }
      std::underlying_type_t<T> number{};
      if (!detail::ReadInteger(in, number)) return fail("an enum value");
      value = static_cast<T>(number);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      T number{};
      if (!detail::ReadInteger(in, number)) return fail("an integer in range");
      value = number;
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (options.quotedScalars && in.is_string()) {
        auto number = detail::ParseDecimal(in.get_ref<const std::string&>());
        if (!number) return fail("a number");
        value = static_cast<T>(*number);
        return true;
      }
      if (!in.is_number()) return fail("a number");
      value = in.get<T>();
      return true;
    } else if constexpr (std::is_same_v<T, DateTime>) {
      if (!in.is_string()) return fail("a date text");
      auto parsed = DateTime::ParseIso(in.get_ref<const std::string&>());
      if (!parsed) return fail("a round-trip date");
      value = *parsed;
      return true;
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      if (in.is_number()) {
        value = TimeSpan::FromSeconds(in.get<double>());
        return true;
      }
      return fail("a number of seconds");
    } else if constexpr (std::is_same_v<T, Json>) {
      value = in;
      return true;
    } else if constexpr (detail::IsOtherKeyMap<T>::value) {
      value = T{};
      return true;
    } else {
      static_assert(sizeof(T) == 0, "type has no JSON form: give it Fields()");
    }
  }
};

template <class Base>
template <class Derived>
void Polymorphic<Base>::Register(std::string name) {
  static_assert(std::is_base_of_v<Base, Derived> && Record<Derived>);
  for (const auto& e : Entries())
    if (*e.type == typeid(Derived)) return;
  Entries().push_back(
      {std::move(name), &typeid(Derived), [] { return std::make_unique<Derived>(); },
       [](const Base& b, const WriteOptions& o) { return Codec<Derived>::Write(static_cast<const Derived&>(b), o); },
       [](const Json& in, Base& b, const ReadOptions& o, ReadResult& r, const Path& p) {
         Codec<Derived>::Read(in, static_cast<Derived&>(b), o, r, p);
       }});
}

template <class Base>
std::unique_ptr<Base> Polymorphic<Base>::Create(const std::string& name) {
  for (const auto& e : Entries())
    if (e.name == name) return e.create();
  return nullptr;
}

template <class Base>
const std::string* Polymorphic<Base>::NameOf(const Base& value) {
  const Entry* e = ByType(typeid(value));
  return e ? &e->name : nullptr;
}

template <class Base>
Json Polymorphic<Base>::Write(const Base& value, const WriteOptions& options) {
  const Entry* e = ByType(typeid(value));
  if (!e) return nullptr;
  Json body = e->write(value, options);
  Json out = Json::object();
  out["$type"] = e->name;
  for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = it.value();
  return out;
}

template <class Base>
bool Polymorphic<Base>::Read(const Json& in, Base& value, const ReadOptions& options, ReadResult& result,
                             const Path& path) {
  const Entry* e = ByType(typeid(value));
  if (!e) return false;
  e->read(in, value, options, result, path);
  return true;
}

template <class T>
Json ToJson(const T& value, const WriteOptions& options) {
  return Codec<T>::Write(value, options);
}

template <class T>
std::string ToCompactText(const T& value, const WriteOptions& options) {
  std::string text;
  TextWriter out(text);
  detail::EmitValue(value, options, out);
  return text;
}

template <class T>
ReadResult Populate(const Json& in, T& value, const ReadOptions& options) {
  ReadResult result;
  Codec<T>::Read(in, value, options, result, Path());
  return result;
}

template <class T>
ReadResult Populate(TextReader& text, T& value, const ReadOptions& options) {
  ReadResult result;
  try {
    detail::ReadValue(text, value, options, result, Path());
    text.End();
  } catch (const TextReader::Malformed& e) {
    Report(result, options, Path(), std::string("malformed JSON: ") + e.what());
  }
  return result;
}

template <class T>
T FromJson(const Json& in, ReadResult* result, const ReadOptions& options) {
  T value{};
  ReadResult local = Populate(in, value, options);
  if (result) *result = std::move(local);
  return value;
}

template <Record T>
Json UnknownMembers(const Json& in) {
  Json unknown = Json::object();
  if (!in.is_object()) return unknown;
  for (auto it = in.begin(); it != in.end(); ++it) {
    bool known = it.key() == "$type";
    std::apply([&](const auto&... field) { ((known = known || field.name == it.key()), ...); }, T::Fields());
    if (!known) unknown[it.key()] = it.value();
  }
  return unknown;
}

template <class T>
ReadResult PopulateFromText(std::string_view text, T& value, const ReadOptions& options) {
  std::string error;
  auto parsed = Parse(text, &error);
  if (!parsed) {
    ReadResult result;
    Report(result, options, Path(), "malformed JSON: " + error);
    return result;
  }
  return Populate(*parsed, value, options);
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text, bool caseInsensitive) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (NamesEqual(name, text, caseInsensitive)) return v;
  return std::nullopt;
}

}  // namespace engine::json
