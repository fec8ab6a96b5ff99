#pragma once
// A virtualised one-dimensional list on a vertical scroll view: a pool of
// typed cells shown on the element indices around the scroll position. The
// geometry (content size, start offset, cell position) belongs to a subclass.
// The cells live under the scroll view's content.
#include <cstdint>
#include <functional>

#include "engine/log/Log.h"
#include "game/ui/lists/Alignment.h"
#include "game/ui/lists/VirtualizedScrollList.h"

// (parent) -> a new cell component of type T.
template <class T>
using SpawnLayoutCell = std::function<T*(engine::Transform& parent)>;
// (cell component, element index): fills the cell.
template <class T>
using SetLayoutCell = std::function<void(T& cell, int32_t index)>;

class ScrollLayout : public VirtualizedScrollList {
 public:
  ScrollLayout() : VirtualizedScrollList("ScrollLayout") {}

  // Settings, authored with the view.
  bool _reverseOrder = false;  // element 0 at the bottom instead of the top
  engine::RectOffset _padding;
  int32_t _spacing = 0;  // layout units between cells
  engine::TextAnchor _childAlignement = engine::TextAnchor::UpperLeft;
  engine::Vector2 _cellSize;

  bool ReverseOrder() const { return _reverseOrder; }
  engine::Vector2 CellSize() const override { return _cellSize; }

  // One-time set-up over cells whose component of type T the callbacks see.
  template <class T>
  void Initialize(int32_t size, SpawnLayoutCell<T> spawnCellDelegate, SetLayoutCell<T> setCellDelegate);

  // Stores the count and sizes the content; shown cells stay as they are.
  void SetSize(int32_t size) { SetCount(size, "SetSize"); }

  // Where content of `requiredSpaceWithoutPadding` units starts on an axis
  // (0 horizontal, 1 vertical) of the content rectangle, and the alignment's
  // factor on that axis.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;

 protected:
  virtual void UpdateStartOffset() = 0;
  // The index the window centres on: round half to even of the position
  // (from the top, or from the bottom when reversed) times the last index.
  int32_t CentreAt(float verticalNormalizedPosition) const override;
  IndexWindow WindowAround(int32_t index) const override;

 private:
  void InitializeUntyped(int32_t size, SpawnCell spawn, SetCell set);
};

template <class T>
void ScrollLayout::Initialize(int32_t size, SpawnLayoutCell<T> spawnCellDelegate, SetLayoutCell<T> setCellDelegate) {
  if (!spawnCellDelegate || !setCellDelegate) {
    InitializeUntyped(size, nullptr, nullptr);
    return;
  }
  SpawnCell spawn = [typed = std::move(spawnCellDelegate)](engine::Transform& parent) -> engine::RectTransform* {
    T* cell = typed(parent);
    return cell ? dynamic_cast<engine::RectTransform*>(&cell->GetTransform()) : nullptr;
  };
  SetCell set = [this, typed = std::move(setCellDelegate)](engine::RectTransform& rect, int32_t index) {
    if (T* cell = rect.GetComponent<T>()) {
      typed(*cell, index);
    } else {
      engine::Log::Error(GetName() + ": a ScrollLayout cell has lost its cell component.");
    }
  };
  InitializeUntyped(size, std::move(spawn), std::move(set));
}
