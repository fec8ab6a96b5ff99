#pragma once
// A single-column virtualised list: cells stacked from the top (or from the
// bottom with the reverse order), `_spacing` apart.
#include "game/ui/lists/ScrollLayout.h"

class ScrollVerticalLayout : public ScrollLayout {
 public:
  engine::Vector2 GetPosition(int32_t index) const override;
  // Height from the bottom element's cell edge up to the centre of
  // `targetIndex`'s cell (clamped to the list); half a cell for the bottom one.
  float GetFillHeightFromBottom(int32_t targetIndex) const;

 protected:
  void UpdateStartOffset() override;
  void UpdateContentSize() override;
};
