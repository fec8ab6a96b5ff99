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

  // True when `in` was read into `value`; on false `value` is unchanged.
  static bool Read(const Json& in, T& value, const ReadOptions& options, ReadResult& result,
                   const std::string& path) {
    auto fail = [&](const char* expected) {
      Report(result, options, path, std::string("expected ") + expected + ", got " + ShortText(in));
      return false;
    };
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
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!in.is_string()) return fail("a string");
      value = in.get<std::string>();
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
    } else if constexpr (detail::IsOptional<T>::value) {
      if (in.is_null()) {
        value.reset();
        return true;
      }
      typename T::value_type inner = value ? *value : typename T::value_type{};
      if (!Codec<typename T::value_type>::Read(in, inner, options, result, path)) return false;
      value = std::move(inner);
      return true;
    } else if constexpr (detail::IsUniquePtr<T>::value) {
      using Base = typename T::element_type;
      if (in.is_null()) {
        value.reset();
        return true;
      }
      if constexpr (Record<Base> && !std::is_polymorphic_v<Base>) {
        auto made = std::make_unique<Base>();
        if (!Codec<Base>::Read(in, *made, options, result, path)) return false;
        value = std::move(made);
        return true;
      } else {
        if (!in.is_object() || !in.contains("$type") || !in["$type"].is_string())
          return fail("an object with a \"$type\"");
        auto made = Polymorphic<Base>::Create(in["$type"].get<std::string>());
        if (!made) return fail("a known \"$type\"");
        Polymorphic<Base>::Read(in, *made, options, result, path);
        value = std::move(made);
        return true;
      }
    } else if constexpr (detail::IsVector<T>::value) {
      if (!in.is_array()) return fail("an array");
      T items;
      items.reserve(in.size());
      for (size_t i = 0; i < in.size(); ++i) {
        typename T::value_type item{};
        if (Codec<typename T::value_type>::Read(in[i], item, options, result, path + "[" + std::to_string(i) + "]"))
          items.push_back(std::move(item));
      }
      value = std::move(items);
      return true;
    } else if constexpr (detail::StringMap<T>) {
      if (!in.is_object()) return fail("an object");
      T items;
      for (auto it = in.begin(); it != in.end(); ++it) {
        typename T::mapped_type item{};
        if (Codec<typename T::mapped_type>::Read(it.value(), item, options, result, path + "." + it.key()))
          items[it.key()] = std::move(item);
      }
      value = std::move(items);
      return true;
    } else if constexpr (detail::IsEnumKeyMap<T>::value) {
      if (!in.is_object()) return fail("an object");
      T items;
      for (auto it = in.begin(); it != in.end(); ++it) {
        typename T::key_type key{};
        if (!detail::KeyFromText(it.key(), key)) {
          Report(result, options, path + "." + it.key(), "unknown key");
          continue;
        }
        typename T::mapped_type item{};
        if (Codec<typename T::mapped_type>::Read(it.value(), item, options, result, path + "." + it.key()))
          items[key] = std::move(item);
      }
      value = std::move(items);
      return true;
    } else if constexpr (detail::IsOtherKeyMap<T>::value) {
      value = T{};
      return true;
    } else if constexpr (Record<T>) {
      if (!in.is_object()) return fail("an object");
      auto fields = T::Fields();
      for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "$type";
        std::apply(
            [&](const auto&... field) {
              (
                  [&] {
                    if (known || !NamesEqual(field.name, key, options.caseInsensitive)) return;
                    known = true;
                    using M = std::decay_t<decltype(value.*(field.member))>;
                    std::string fieldPath = path.empty() ? std::string(field.name) : path + "." + std::string(field.name);
                    Codec<M>::Read(it.value(), value.*(field.member), options, result, fieldPath);
                  }(),
                  ...);
            },
            fields);
        if (!known && options.rejectUnknown)
          Report(result, options, path.empty() ? key : path + "." + key, "unknown member");
      }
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
       [](const Json& in, Base& b, const ReadOptions& o, ReadResult& r, const std::string& p) {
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
                             const std::string& path) {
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
  Codec<T>::Read(in, value, options, result, "");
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
    Report(result, options, "", "malformed JSON: " + error);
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
