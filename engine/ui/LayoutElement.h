#pragma once
// What the layout system asks of an element (its minimum, preferred and
// flexible sizes) and of a controller (to place and size its children or
// itself). `LayoutElement` overrides the sizes an element reports; a negative
// value leaves that size to the element's other providers.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class RectTransform;

struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  // Bottom-up passes: children are calculated before their parents.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  // Among several providers on one object, the highest priority with a value wins.
  virtual int32_t layoutPriority() const = 0;
};

struct ILayoutController {
  virtual ~ILayoutController() = default;
  // Top-down passes: a parent places its children before they place theirs.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  int32_t priority = 1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int32_t layoutPriority() const override { return priority; }

  // Asks the layout above to run again (after changing a value).
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
};

namespace LayoutUtility {
// The sizes the live layout providers on the element's object report along an
// axis (0 horizontal, 1 vertical); 0 where none reports one. The preferred size
// is never below the minimum.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// True when the element stays out of its parent's layout.
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
