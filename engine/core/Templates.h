#pragma once
// Templates ("prefabs"): builder functions that fill a new game object, found
// by resource path. Instantiating runs the builder with the new object's hooks
// held back, then wakes the whole new hierarchy (Awake, OnEnable) at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  // The root's transform; a plain Transform when unset (UI templates make a RectTransform).
  std::function<std::unique_ptr<Transform>()> makeTransform;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// A copy of the template named "<name>(Clone)", under `parent` (or at the
// root of the active scene). An empty template gives null and an error.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent = nullptr);
// The template's component of type T on the new root (null when it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
  GameObject* go = Instantiate(prefab, parent);
  return go ? go->GetComponent<T>() : nullptr;
}

namespace Templates {
void Register(const std::string& path, Prefab prefab);
// Null when nothing is registered under the path.
const Prefab* Find(const std::string& path);
// Every registered path, in order.
std::vector<std::string> Paths();
void Clear();
}  // namespace Templates

}  // namespace engine
