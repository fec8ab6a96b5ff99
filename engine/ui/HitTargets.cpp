#include "engine/ui/HitTargets.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HitTargets::Refresh(GameObject& root) {
  if (builtAt_ != GameObject::HierarchyChanges()) {
    scopes_.assign(1, Scope{nullptr, 0});
    targets_.clear();
    Add(root, 0);
    builtAt_ = GameObject::HierarchyChanges();
  }
  allowed_.resize(scopes_.size());
  allowed_[0] = CanvasGroup::AllowsRaycasts(root);
  // Scopes come after the ones they sit in, so each outer one is worked out first.
  for (size_t i = 1; i < scopes_.size(); ++i) {
    const Scope& s = scopes_[i];
    allowed_[i] = (allowed_[s.outer] || s.group->ignoreParentGroups) && s.group->blocksRaycasts;
  }
}

void HitTargets::Add(GameObject& object, int32_t scope) {
  if (object.IsDestroyed() || !object.ActiveSelf()) return;
  // One pass over the components: the object's groups apply to its own
  // graphic too, and its first enabled graphic is the one tested.
  const Graphic* graphic = nullptr;
  const Component* transform = &object.GetTransform();
  for (const auto& c : object.Components()) {
    if (c.get() == transform || c->IsDestroyed()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
      if (!graphic && g->Enabled()) graphic = g;
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) {
      scopes_.push_back({group, scope});
      scope = static_cast<int32_t>(scopes_.size() - 1);
    }
  }
  if (const RectTransform* rect = graphic ? graphic->GetRectTransform() : nullptr)
    targets_.push_back({&object, graphic, rect, scope});
  for (Transform* child : object.GetTransform().Children()) Add(child->GetGameObject(), scope);
}

bool HitTargets::Hit(const Target& target, Vector2 point) const {
  if (!allowed_[static_cast<size_t>(target.scope)] || !target.graphic->raycastTarget) return false;
  Rect r = target.rect->WorldRect();
  // Edges count as inside: a pointer on the border of a button presses it.
  return point.x >= r.xMin() && point.x <= r.xMax() && point.y >= r.yMin() && point.y <= r.yMax();
}

GameObject* HitTargets::Topmost(GameObject& root, Vector2 point) {
  Refresh(root);
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
    if (Hit(*it, point)) return it->object;
  return nullptr;
}

void HitTargets::CollectAll(GameObject& root, Vector2 point, std::vector<GameObject*>& hits) {
  Refresh(root);
  for (const Target& target : targets_)
    if (Hit(target, point)) hits.push_back(target.object);
}

}  // namespace engine
