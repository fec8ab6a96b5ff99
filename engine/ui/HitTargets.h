#pragma once
// The graphics under a root canvas that can take pointer hits, in draw order,
// kept from one hit test to the next: walking the hierarchy and asking every
// component what it is costs far more than testing a rectangle. The list
// follows the hierarchy's shape and is rebuilt after it changed
// (GameObject::HierarchyChanges). What changes without telling (a graphic's
// raycastTarget, a canvas group's blocksRaycasts and ignoreParentGroups) is
// read at every test, and each rectangle comes from its RectTransform's cache.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

class HitTargets {
 public:
  // The topmost object under `root` (itself included) whose graphic takes a
  // hit at the point, or null.
  GameObject* Topmost(GameObject& root, Vector2 point);
  // Appends every object under `root` hit at the point, bottom first.
  void CollectAll(GameObject& root, Vector2 point, std::vector<GameObject*>& hits);

 private:
  // An enabled canvas group, in force for its object and everything below,
  // over the scope `outer`. Scope 0 is what the groups above the root allow.
  struct Scope {
    const CanvasGroup* group;
    int32_t outer;
  };
  struct Target {
    GameObject* object;
    const Graphic* graphic;
    const RectTransform* rect;
    int32_t scope;
  };

  // Rebuilds the list if the hierarchy changed, then works out each scope.
  void Refresh(GameObject& root);
  void Add(GameObject& object, int32_t scope);
  bool Hit(const Target& target, Vector2 point) const;

  uint64_t builtAt_ = UINT64_MAX;
  std::vector<Scope> scopes_;
  std::vector<Target> targets_;
  std::vector<bool> allowed_;  // per scope, for the test under way
};

}  // namespace engine
