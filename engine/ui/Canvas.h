#pragma once
// A canvas: the root of a tree of UI elements. A root canvas covers the screen
// (its rectangle is the screen divided by the scale factor, centred on it) and
// draws over the canvases of a lower sorting order; nested canvases draw with
// their parent. Draw order inside a canvas is the hierarchy, depth first,
// children in sibling order: a later element draws over an earlier one.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/HitTargets.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Behaviour {
 public:
  // The camera that turns pointer positions into this canvas's space (a
  // canvas placed in the world); null for a canvas over the screen.
  Ref<Camera> worldCamera;

  int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  float ScaleFactor() const { return scaleFactor_; }
  // Pixels per canvas unit; a root canvas resizes to the screen at once.
  void SetScaleFactor(float factor);
  bool IsRootCanvas() const;
  RectTransform* GetRectTransform() const;

  // Makes a root canvas over the screen cover it at its scale factor.
  void FitToScreen();

  // Between screen points (pixels from the bottom left) and the space its
  // elements' world rectangles are in: the screen itself for a canvas over
  // the screen, the world (seen through `worldCamera`) for one in the world.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Rect CanvasToScreenRect(const Rect& rect) const;

  // Enabled root canvases in draw order: sorting order, then the order they were enabled.
  static std::vector<Canvas*> RootCanvases();

  // What pointer hits can land on in this canvas, when it is a root one.
  HitTargets& GetHitTargets() { return hitTargets_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t sortingOrder_ = 0;
  float scaleFactor_ = 1;
  HitTargets hitTargets_;
};

}  // namespace engine
