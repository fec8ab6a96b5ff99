#pragma once
// Named pools of short-lived battle effects and labels ("Tap", "Merge",
// "DamageNumber"...), made in advance when the scene starts. A spawn takes the
// oldest object of the tag's queue when it has finished (deactivated
// itself), otherwise makes one more: objects are never handed back, a pool
// grows by one each time all its objects are busy, and never shrinks.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace Tallowmere::Managers {

class ResourceManager : public engine::Behaviour {
 public:
  // Authored per scene.
  struct Pool {
    std::string Tag;
    const engine::Prefab* Template = nullptr;  // a registered template, outlives the manager
    int32_t Size = 0;
    engine::Ref<engine::Transform> Parent;
  };

  std::vector<Pool> pools;

  // The live singleton, or null.
  static ResourceManager* Instance();

  // The object, activated at the position (re-parented there keeping its world
  // position when a parent is given), or null with a log line when the
  // manager is gone, its scene is unloading or the tag has no pool.
  engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vector3 position, engine::Transform* parent);
  // Replaces the tag's objects by as many fresh ones of another template;
  // later growth still uses the authored template.
  void UpdatePool(const std::string& tag, const engine::Prefab& templateObject);
  // The tag's objects in queue order.
  std::vector<engine::GameObject*> GetObjectReferenceList(const std::string& tag) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Make(const engine::Prefab& templateObject, engine::Transform* parent);

  std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;
  std::unordered_map<std::string, Pool> objectReferenceDict;
};

}  // namespace Tallowmere::Managers
