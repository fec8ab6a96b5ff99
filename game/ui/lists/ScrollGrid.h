#pragma once
// A virtualised grid list on a vertical scroll view: the content is sized for
// any number of elements, a fixed pool of `_preWarm` cells shows the element
// indices around the scroll position, and inserted, removed, moved and
// re-sorted elements slide to their new places.
//
// The pool must hold a cell per index of the window (`_toShow.x + _toShow.y +
// 1`) plus one spare for AddElement. Every animation and delayed call of an
// edit carries the grid's tag, so cancelling the grid's animations stops them
// all, pending delayed calls included; delayed calls run on unscaled time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/lists/GridLayout.h"
#include "game/ui/lists/VirtualizedScrollList.h"

using SpawnGridCell = VirtualizedScrollList::SpawnCell;
using SetGridCell = VirtualizedScrollList::SetCell;

// One element's move in a re-sort.
struct SortElement {
  int32_t PreviousIndex = 0;
  int32_t NewIndex = 0;
  bool operator==(const SortElement&) const = default;
};

class ScrollGrid : public VirtualizedScrollList, public GridLayout {
 public:
  ScrollGrid() : VirtualizedScrollList("ScrollGrid") {}

  // One-time set-up: sizes the content, creates the pool, shows the first window.
  void Initialize(int32_t gridSize, SpawnGridCell spawnGridCellDelegate, SetGridCell setGridCellDelegate);

  // Change the element count and the content size; shown cells stay as they are.
  void SetSize(int32_t size) { SetCount(size, "SetSize"); }
  void IncreaseGridSize(int32_t amount) { SetCount(_size + amount, "IncreaseGridSize"); }
  void DecreaseGridSize(int32_t amount) { SetCount(_size - amount, "DecreaseGridSize"); }

  // Fills every shown cell again for its index, in shown order.
  void Refresh();

  engine::Vector2 GetPosition(int32_t index) const override { return CellPosition(_startOffset, index); }
  engine::Vector2 CellSize() const override { return _cellSize; }

  // Animated edits; `time` is the animation length in seconds.
  void RemoveElement(int32_t index, float time, bool updateGridSize);
  void AddElement(int32_t index, float time, bool updateGridSize);
  void RemoveAndAddElement(int32_t removeIndex, int32_t addIndex, float time);
  // Handled entries are removed from `sortedElements`; entries with both
  // indices outside the window stay.
  void Sort(std::vector<SortElement>& sortedElements, float time);

  int32_t GridSize() const { return _size; }

 protected:
  void UpdateContentSize() override;
  int32_t CentreAt(float verticalNormalizedPosition) const override { return RowAt(verticalNormalizedPosition, _size); }
  IndexWindow WindowAround(int32_t row) const override { return WindowAt(row, _size, _toShow); }
  void OnDestroy() override;

 private:
  // Renumbers every shown element through `newIndex`, refills it and slides
  // it to its new place.
  void Shift(const std::function<int32_t(int32_t)>& newIndex, float time);
  void HideShownAt(int32_t at) { _pool.HideAt(at, Hide); }
  // Shows a taken cell after `time`.
  void ActivateAfter(engine::RectTransform& cell, float time);

  // Tweens and delayed calls under the grid's tag. `onEnd` runs when the
  // slide completes or is cut short.
  void SlideTo(engine::RectTransform& cell, engine::Vector2 target, float time, std::function<void()> onEnd = {});
  void After(float time, std::function<void()> action);
  static void KillCellAnimations(engine::RectTransform& cell);
  void CancelAnimations();
  std::string AnimationTag() const;
};
