/*
 * Animates edits to a virtualised grid whose cells come from a pool and are filled through a
 * callback. An edit renumbers the shown elements at once and then slides their cells to the
 * matching positions, so the pool already describes the final order while the slides run. Slides
 * and delayed calls carry a tag unique to the grid, through which a later add, remove or move, or
 * the grid's destruction, cancels them together. Moves and sorts update the shown window only
 * after the animation time.
 */
#include "game/ui/lists/ScrollGrid.h"

#include "engine/log/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

void ScrollGrid::Initialize(int32_t gridSize, SpawnGridCell spawnGridCellDelegate, SetGridCell setGridCellDelegate) {
  // Runs first so that the geometry divides by a count of at least 1.
  ValidateLayout(GetName());
  InitializeList(_content.Get(), gridSize, std::move(spawnGridCellDelegate), std::move(setGridCellDelegate));
}

void ScrollGrid::UpdateContentSize() {
  const Vector2 size = ContentSize(_size);
  _content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  _content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  // Reads the rectangle back, so both axes must be set before this.
  _startOffset = StartOffset(_content->GetRect().size(), _size);
}

void ScrollGrid::Refresh() {
  if (!Ready("Refresh")) return;
  const std::vector<ScrollElement> shown = _pool.Showed();  // the callback may edit the grid
  for (const ScrollElement& e : shown)
    if (e.Rect) Fill(*e.Rect, e.Index);
}

// Common step of adding, removing and moving. `newIndex` must keep the shown indices distinct,
// because lookups by index stop at the first match.
void ScrollGrid::Shift(const std::function<int32_t(int32_t)>& newIndex, float time) {
  for (ScrollElement& e : _pool.Showed()) {
    // Renumbered even when the cell no longer exists, so the list stays consistent.
    e.Index = newIndex(e.Index);
    if (!e.Rect) continue;
    RectTransform& cell = *e.Rect;
    Fill(cell, e.Index);
    const Vector2 target = GetPosition(e.Index);
    KillCellAnimations(cell);
    // Compares squared distance: a cell within 0.00001 units of its target gets no tween.
    if ((cell.AnchoredPosition() - target).SqrMagnitude() >= 1e-10f) SlideTo(cell, target, time);
  }
}

void ScrollGrid::ActivateAfter(RectTransform& cell, float time) {
  // The cell may be destroyed during the wait, so the callback holds a handle and tests it.
  After(time, [cell = Ref<RectTransform>(&cell)] {
    if (cell) SetCellActive(*cell, true);
  });
}

void ScrollGrid::RemoveElement(int32_t index, float time, bool updateGridSize) {
  if (!Ready("RemoveElement") || !CheckIndex(index, _size, "RemoveElement")) return;
  const int32_t at = GetShowedIndex(_pool.Showed(), index);
  if (updateGridSize) SetCount(_size - 1, "RemoveElement");
  // Hidden before the shift because the next element takes over its index: removing 3 from 2, 3, 4
  // leaves 2 and 3.
  if (at >= 0) HideShownAt(at);
  CancelAnimations();
  Shift([index](int32_t k) { return k >= 1 && k >= index ? k - 1 : k; }, time);
}

void ScrollGrid::AddElement(int32_t index, float time, bool updateGridSize) {
  // The bound is one past the current size, so an element can be appended at the end.
  if (!Ready("AddElement") || !CheckIndex(index, _size + 1, "AddElement")) return;
  if (updateGridSize) SetCount(_size + 1, "AddElement");
  if (!_window.Contains(index)) return;
  CancelAnimations();
  // Frees the index before the new cell is shown: inserting at 3 turns 2, 3, 4 into 2, 4, 5.
  Shift([index](int32_t k) { return k >= index ? k + 1 : k; }, time);
  RectTransform* cell = TakeCell();
  if (!cell) return;
  _pool.Show(cell, index);
  Fill(*cell, index);
  SetCellActive(*cell, false);
  Place(*cell, index);
  // The new cell is filled and placed while inactive, then appears as its neighbours finish
  // sliding.
  ActivateAfter(*cell, time);
}

void ScrollGrid::RemoveAndAddElement(int32_t removeIndex, int32_t addIndex, float time) {
  if (!Ready("RemoveAndAddElement") || !CheckIndex(removeIndex, _size, "RemoveAndAddElement") ||
      !CheckIndex(addIndex, _size, "RemoveAndAddElement"))
    return;
  if (removeIndex == addIndex) {
    RectTransform* cell = nullptr;
    if (!TryGet(removeIndex, cell)) return;
    Fill(*cell, removeIndex);
    SetCellActive(*cell, false);
    ActivateAfter(*cell, time);
    return;
  }
  CancelAnimations();
  const int32_t at = GetShowedIndex(_pool.Showed(), removeIndex);
  if (at >= 0) HideShownAt(at);
  Shift([removeIndex](int32_t k) { return k > removeIndex ? k - 1 : k; }, time);
  // `addIndex` counts positions before the removal, so moving 2 to 5 inserts at 4, while moving 5
  // to 2 still inserts at 2.
  if (removeIndex < addIndex) --addIndex;
  if (_window.Contains(addIndex)) {
    // Undoes the first shift for elements past both places: when 1 moves to 4, element 4 goes to 3
    // and back to 4, and its first slide is killed.
    Shift([addIndex](int32_t k) { return k >= addIndex ? k + 1 : k; }, time);
    if (RectTransform* cell = TakeCell()) {
      SetCellActive(*cell, false);
      KillCellAnimations(*cell);
      _pool.Show(cell, addIndex);
      Fill(*cell, addIndex);
      Place(*cell, addIndex);
      ActivateAfter(*cell, time);
    }
  }
  After(time, [this] { ForceUpdateShowable(); });
}

// Each handled entry is taken out of the caller's list by the pass that matches its move. Entries
// that start and end outside the window stay in it.
void ScrollGrid::Sort(std::vector<SortElement>& sortedElements, float time) {
  if (!Ready("Sort")) return;
  // Entries with an index outside the grid are logged once and left in the list.
  for (const SortElement& e : sortedElements) {
    if (CheckIndex(e.PreviousIndex, _size, "Sort")) CheckIndex(e.NewIndex, _size, "Sort");
  }
  auto valid = [this](const SortElement& e) {
    return e.PreviousIndex >= 0 && e.PreviousIndex < _size && e.NewIndex >= 0 && e.NewIndex < _size;
  };
  auto take = [&sortedElements](size_t i) {
    // Copied because the erase invalidates references into the list; callers use the copy from
    // then on.
    const SortElement s = sortedElements[i];
    sortedElements.erase(sortedElements.begin() + static_cast<std::ptrdiff_t>(i));
    return s;
  };
  // Pass 1, last to first: elements leaving the window slide out on temporary cells.
  for (size_t i = sortedElements.size(); i-- > 0;) {
    // Going backwards lets an entry be erased without skipping any still to be visited.
    const SortElement& e = sortedElements[i];
    if (!_window.Contains(e.PreviousIndex) || _window.Contains(e.NewIndex) || !valid(e)) continue;
    const SortElement s = take(i);
    Vector2 from = GetPosition(s.PreviousIndex);
    const int32_t at = GetShowedIndex(_pool.Showed(), s.PreviousIndex);
    if (at >= 0) {
      // Starts from where the cell is now, possibly midway through an earlier slide. It has to be
      // read before the cell is hidden.
      if (const Ref<RectTransform>& old = _pool.Showed()[at].Rect) from = old->AnchoredPosition();
      HideShownAt(at);
    }
    // The shown cell has gone back to the pool, where pass 3 can reuse it, so a separate cell
    // plays the exit and is destroyed afterwards.
    RectTransform* temporary = NewCell();
    if (!temporary) continue;
    SetCellActive(*temporary, true);
    Fill(*temporary, s.NewIndex);
    temporary->SetAnchoredPosition(from);
    SlideTo(*temporary, GetPosition(s.NewIndex), time, [cell = Ref<RectTransform>(temporary)] {
      if (cell) engine::Object::Destroy(&cell->GetGameObject());
    });
  }
  // Pass 2, last to first: elements that stay in the window move to their new places.
  const std::vector<ScrollElement> before = _pool.Showed();
  for (size_t i = sortedElements.size(); i-- > 0;) {
    const SortElement& e = sortedElements[i];
    if (!_window.Contains(e.PreviousIndex) || !_window.Contains(e.NewIndex) || !valid(e)) continue;
    const SortElement s = take(i);
    // Looked up in the snapshot because this pass overwrites live indices. When 2 and 3 swap, the
    // live list briefly holds two 3s, and a search there could pick the wrong cell. Positions
    // still match, as this pass adds and removes no shown elements.
    const int32_t at = GetShowedIndex(before, s.PreviousIndex);
    if (at < 0) continue;  // in the window but without a cell: nothing to move
    ScrollElement& moved = _pool.Showed()[at];
    moved = {before[at].Rect, s.NewIndex};
    if (!moved.Rect) continue;
    Fill(*moved.Rect, s.NewIndex);
    SlideTo(*moved.Rect, GetPosition(s.NewIndex), time);
  }
  // Pass 3, first to last: elements entering the window slide in from their old places.
  for (size_t i = 0; i < sortedElements.size();) {
    const SortElement& e = sortedElements[i];
    if (_window.Contains(e.PreviousIndex) || !_window.Contains(e.NewIndex) || !valid(e)) {
      // Advances only past entries that stay; taking one moves the next into position i.
      ++i;
      continue;
    }
    const SortElement s = take(i);
    RectTransform* cell = TakeCell();
    if (!cell) continue;
    _pool.Show(cell, s.NewIndex);
    Fill(*cell, s.NewIndex);
    Place(*cell, s.PreviousIndex);
    SetCellActive(*cell, true);
    SlideTo(*cell, GetPosition(s.NewIndex), time);
  }
  After(time, [this] { ForceUpdateShowable(); });
}

// The instance id keeps one grid's cancellation from touching another's animations.
std::string ScrollGrid::AnimationTag() const { return "ScrollGrid#" + std::to_string(GetInstanceID()); }

void ScrollGrid::SlideTo(RectTransform& cell, Vector2 target, float time, std::function<void()> onEnd) {
  engine::Tween slide = engine::DOAnchorPos(cell, target, time).SetEase(engine::Ease::OutQuad).SetId(AnimationTag());
  // Tied to the kill rather than to completion, so a cancelled slide also destroys its temporary
  // cell.
  if (onEnd) slide.OnKill(std::move(onEnd));
}

void ScrollGrid::After(float time, std::function<void()> action) {
  // Linked to the grid because some actions capture `this` and must not run after it is destroyed.
  engine::Tweens::DelayedCall(time, std::move(action), true).SetId(AnimationTag()).SetLink(this);
}

// Selects by cell, whereas CancelAnimations selects by tag and so reaches the delayed calls too.
void ScrollGrid::KillCellAnimations(RectTransform& cell) { engine::Tweens::Kill(&cell); }

void ScrollGrid::CancelAnimations() { engine::Tweens::KillById(AnimationTag()); }

void ScrollGrid::OnDestroy() { CancelAnimations(); }
