/*
 * Stores prefabs by path and builds game objects from them; Instantiate takes the prefab itself,
 * so callers look a path up with Find first.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::map<std::string, Prefab>& Registry() {
  static std::map<std::string, Prefab> registry;
  return registry;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("The Object you want to instantiate is null.");
    return nullptr;
  }
  detail::BeginBuild();
  GameObject* root = detail::NewGameObject(
      prefab.name + "(Clone)", parent,
      prefab.makeTransform ? prefab.makeTransform() : std::make_unique<Transform>());
  // A throwing builder is logged and swallowed so that EndBuild still runs; the caller then gets
  // the partly filled root, not null.
  try {
    prefab.build(*root);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  detail::EndBuild();
  return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent) {
  GameObject* go = Instantiate(prefab, parent);
  // World space, applied after EndBuild, so hooks woken there still see the unmoved object.
  if (go) go->GetTransform().SetPosition(position);
  return go;
}

namespace Templates {
// Replaces an earlier prefab in place; pointers from Find stay valid until Clear.
void Register(const std::string& path, Prefab prefab) { Registry()[path] = std::move(prefab); }
const Prefab* Find(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : &it->second;
}
std::vector<std::string> Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, prefab] : Registry()) paths.push_back(path);
  return paths;
}
void Clear() { Registry().clear(); }
}  // namespace Templates

}  // namespace engine
