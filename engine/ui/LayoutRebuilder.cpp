/*
 * Collects rectangles whose layout is out of date and rebuilds them together in the LateUpdate
 * step. Each mark is traced up to the outermost layout group that can be affected, and each such
 * root is rebuilt once. A rebuild calculates sizes from the children up, then places from the
 * parent down, first for width and then for height. ForceRebuildLayoutImmediate does the same at
 * once for the given rectangle, without looking for its root.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutRebuilder {
namespace {

std::vector<Ref<RectTransform>>& Marked() {
  static std::vector<Ref<RectTransform>> marked;
  // Runs once, on first use, so the step and reset hooks are not added twice.
  static bool installed = [] {
    Player::AddStepHook(FrameStep::LateUpdate, [] { RebuildMarked(); });
    AddResetHook([] { marked.clear(); });
    return true;
  }();
  (void)installed;
  return marked;
}

bool Live(const Component& c) {
  auto* b = dynamic_cast<const Behaviour*>(&c);
  return !c.IsDestroyed() && (!b || b->IsActiveAndEnabled());
}

template <class I>
std::vector<I*> LiveOn(RectTransform& rect) {
  std::vector<I*> found;
  for (const auto& c : rect.GetGameObject().Components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && Live(*c)) found.push_back(i);
  return found;
}

template <class F>
void ForChildren(RectTransform& rect, F&& f) {
  for (Transform* child : rect.Children())
    if (auto* r = dynamic_cast<RectTransform*>(child); r && r->GetGameObject().ActiveInHierarchy()) f(*r);
}

void Calculate(RectTransform& rect, int axis) {
  // Children first, since a group's totals are built from sizes its children have just calculated.
  ForChildren(rect, [&](RectTransform& child) { Calculate(child, axis); });
  for (ILayoutElement* e : LiveOn<ILayoutElement>(rect)) {
    if (axis == 0) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

void Place(RectTransform& rect, int axis) {
  auto controllers = LiveOn<ILayoutController>(rect);
  // A self-sizing controller runs before the group that places the children in it.
  std::stable_partition(controllers.begin(), controllers.end(),
                        [](ILayoutController* c) { return dynamic_cast<LayoutGroup*>(c) == nullptr; });
  for (ILayoutController* c : controllers) {
    if (axis == 0) c->SetLayoutHorizontal();
    else c->SetLayoutVertical();
  }
  // Children last, since they divide the size that this rectangle's controllers have just given
  // them.
  ForChildren(rect, [&](RectTransform& child) { Place(child, axis); });
}

// The outermost rectangle of the chain of layout groups around `rect`.
RectTransform* LayoutRoot(RectTransform* rect) {
  RectTransform* root = rect;
  for (auto* parent = dynamic_cast<RectTransform*>(rect->Parent()); parent;
       parent = dynamic_cast<RectTransform*>(parent->Parent())) {
    // The chain ends at the first parent without a live layout group, even if there is another
    // group further up.
    if (LiveOn<LayoutGroup>(*parent).empty()) break;
    root = parent;
  }
  return root;
}

}  // namespace

void ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || rect->IsDestroyed()) return;
  // Width is finished for the whole tree before height starts, so a height that depends on width
  // can read the final one.
  Calculate(*rect, 0);
  Place(*rect, 0);
  Calculate(*rect, 1);
  Place(*rect, 1);
}

void MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || rect->IsDestroyed()) return;
  auto& marked = Marked();
  // A rectangle already marked is not added again, so repeated SetDirty calls cost one rebuild.
  for (auto& m : marked)
    if (m == rect) return;
  marked.emplace_back(rect);
}

void RebuildMarked() {
  // Takes the list away before working, so marks made during the rebuild wait for the next run
  // instead of changing the list being walked. The clear gives the moved-from vector a known empty
  // state.
  auto marked = std::move(Marked());
  Marked().clear();
  std::vector<RectTransform*> roots;
  for (auto& m : marked) {
    if (!m) continue;
    RectTransform* root = LayoutRoot(m.Get());
    // Two marked children of one group lead to the same root, which is kept once.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  // Marks are already used up here, so an inactive root is skipped and not retried; enabling a
  // group or element marks it again.
  for (RectTransform* root : roots)
    if (root->GetGameObject().ActiveInHierarchy()) ForceRebuildLayoutImmediate(root);
}

}  // namespace engine::LayoutRebuilder
