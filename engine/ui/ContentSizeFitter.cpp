/*
 * Asks for a layout rebuild when enabled, and during layout writes the size reported for each axis
 * onto its own rectangle.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetDirty() {
  if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ContentSizeFitter::Fit(int axis) {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  // An unconstrained axis keeps the size it has, so a fitter may drive the height alone and leave
  // the width to others.
  if (!rect || mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                        : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
