#pragma once
// Sizes its own rectangle to the minimum or preferred size that the layout
// providers on its object report (a layout group's content, typically the
// content of a scroll view).
#include "engine/ui/LayoutElement.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }

 private:
  void Fit(int axis);
};

}  // namespace engine
