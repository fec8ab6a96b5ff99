#pragma once
// Two operations on objects: switching a group of scene objects, and a deep
// copy of a value graph (which must be free of cycles: nothing detects them).
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Object.h"

namespace SceneObjectExtension {
// Activates or deactivates each object in order; null entries are skipped.
template <class Collection>
void SetActive(const Collection& objects, bool value) {
  for (engine::GameObject* object : objects)
    if (object) object->SetActive(value);
}
}  // namespace SceneObjectExtension

namespace Orvane::Utils::ObjectExtension {

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A, class S>
struct IsMap<tsl::ordered_map<K, V, H, E, A, S>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsUnique : std::false_type {};
template <class T> struct IsUnique<std::unique_ptr<T>> : std::true_type {};
}  // namespace detail

// Values and text are copied; lists and maps element by element in order;
// objects behind pointers get a copy of their own; empty pointers stay empty.
template <class T>
T DeepCopy(const T& value) {
  if constexpr (detail::IsShared<T>::value || detail::IsUnique<T>::value) {
    using U = typename T::element_type;
    if (!value) return T{};
    if constexpr (detail::IsShared<T>::value) return std::make_shared<U>(DeepCopy(*value));
    else return std::make_unique<U>(DeepCopy(*value));
  } else if constexpr (detail::IsVector<T>::value) {
    T copy;
    copy.reserve(value.size());
    for (const auto& element : value) copy.push_back(DeepCopy(element));
    return copy;
  } else if constexpr (detail::IsMap<T>::value) {
    T copy;
    for (const auto& [key, element] : value) copy.emplace(DeepCopy(key), DeepCopy(element));
    return copy;
  } else {
    return value;  // a record copies its members: each member type follows these same rules
  }
}

}  // namespace Orvane::Utils::ObjectExtension
