/*
 * Decides whether an object may be used or hit by walking from it up through its parents, ending
 * at the first enabled group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

template <class Flag>
bool AllGroups(const GameObject& object, Flag flag) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    bool ignoresParents = false;
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      if (!flag(*group)) return false;
      ignoresParents = ignoresParents || group->ignoreParentGroups;
    }
    // Tested after all groups on this object, so one that ignores its parents cannot hide a
    // refusal by another group beside it.
    if (ignoresParents) return true;
  }
  return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
