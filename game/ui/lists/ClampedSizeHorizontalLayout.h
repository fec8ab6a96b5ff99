#pragma once
// A horizontal layout group whose width pass clamps every child's width between
// a global minimum and maximum, then shrinks or grows the children to fit the
// group's width (see ClampedWidths). Its vertical passes are the plain group's.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/ui/lists/ClampedWidths.h"

class ClampedSizeHorizontalLayout : public engine::HorizontalLayoutGroup {
 public:
  float globalMinChildWidth = -1;
  float globalMaxChildWidth = -1;
  bool redistributeExtra = true;

  void CalculateLayoutInputHorizontal() override;
  void SetLayoutHorizontal() override { DoLayoutHorizontal(); }

 private:
  void DoLayoutHorizontal();
  ClampedWidthSettings Settings() const;
  // The laid-out children that still exist, and their own layout widths.
  std::vector<engine::RectTransform*> LiveChildren() const;
  static std::vector<ClampedWidths::Child> Widths(const std::vector<engine::RectTransform*>& children);
};
