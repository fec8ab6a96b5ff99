/*
 * Answers size queries by asking the layout providers on a rectangle's object and picking one
 * value by priority. The min, preferred and flexible queries share Property and differ only in the
 * getter they pass in. Nothing is cached here, so each query reads what the providers report at
 * that moment.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
  if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

namespace LayoutUtility {
namespace {

// Components that are not Behaviours have no enabled state and count until destroyed.
bool Live(const Component& c) {
  auto* b = dynamic_cast<const Behaviour*>(&c);
  return !c.IsDestroyed() && (!b || b->IsActiveAndEnabled());
}

template <class Read>
float Property(const RectTransform& rect, Read read) {
  float best = 0;
  int32_t bestPriority = INT32_MIN;
  for (const auto& c : rect.GetGameObject().Components()) {
    auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element || !Live(*c)) continue;
    float value = read(*element);
    // A negative value means no opinion, so even a high-priority provider then leaves the choice
    // to the others.
    if (value < 0) continue;
    int32_t priority = element->layoutPriority();
    // Priority beats size: 30 at priority 1 wins over 100 at priority 0. At equal priority the
    // larger value wins, so 30 and 50 give 50.
    if (priority > bestPriority) {
      best = value;
      bestPriority = priority;
    } else if (priority == bestPriority && value > best) {
      best = value;
    }
  }
  return best;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                              : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
  // A minimum of 80 with a preferred size of 50 gives 80, so callers can blend from minimum up to
  // preferred.
  return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool IgnoresLayout(const RectTransform& rect) {
  for (auto* element : rect.GetGameObject().GetComponents<LayoutElement>())
    if (element->IsActiveAndEnabled() && element->ignoreLayout) return true;
  return false;
}

}  // namespace LayoutUtility
}  // namespace engine
