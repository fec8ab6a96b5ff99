/*
 * Keeps a pool of cells on the indices around the scroll position. A scroll event reaches
 * UpdateShowable, which asks the subclass for the centre and, if it changed, has
 * ForceUpdateShowable compute the window, release cells outside it and place and fill cells inside
 * it. InitializeList must succeed first; until then layout calls do nothing and checked operations
 * log an error.
 */
#include "game/ui/lists/VirtualizedScrollList.h"

#include <string>

#include "engine/log/Log.h"
#include "game/ui/lists/LayoutChecks.h"

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

void VirtualizedScrollList::InitializeList(RectTransform* content, int32_t size, SpawnCell spawn, SetCell set) {
  const std::string owner = _owner;
  if (_initialized) {
    engine::Log::Error(GetName() + ": " + owner + "::Initialize called twice; ignored.");
    return;
  }
  if (!content || !spawn || !set) {
    engine::Log::Error(GetName() + ": " + owner + "::Initialize needs a content rectangle and both callbacks.");
    return;
  }
  const std::string where = GetName() + ": " + owner;
  LayoutChecks::NonNegative(size, "element count", where);
  LayoutChecks::NonNegative(_preWarm, "pool size", where);
  LayoutChecks::NonNegative(_toShow.x, "indices shown before the centre", where);
  LayoutChecks::NonNegative(_toShow.y, "indices shown after the centre", where);
  // Set before the first layout, since UpdateShowable returns early while it is false.
  _initialized = true;
  _content = content;
  _size = size;
  _current = -1;
  // The content is sized before the subscription below, so scroll events caused by the resize
  // cannot reach the layout while the fill callback is still unset.
  UpdateContentSize();
  if (_scrollRect) _scrolled = _scrollRect->onValueChanged.Subscribe([this](Vector2) { UpdateShowable(false); });
  _setCellDelegate = std::move(set);
  _spawnCellDelegate = std::move(spawn);
  for (int32_t i = 0; i < _preWarm; ++i) {
    RectTransform* cell = NewCell();
    // A failed spawn leaves the pool one cell smaller; it is not retried here.
    if (!cell) continue;
    SetCellActive(*cell, false);
    _pool.AddHidden(cell);
  }
  UpdateShowable(false);
}

bool VirtualizedScrollList::Ready(const char* operation) const {
  if (_initialized) return true;
  engine::Log::Error(GetName() + ": " + _owner + "::" + operation + " before Initialize; ignored.");
  return false;
}

bool VirtualizedScrollList::CheckIndex(int32_t index, int32_t limit, const char* operation) const {
  if (index >= 0 && index < limit) return true;
  engine::Log::Error(GetName() + ": " + _owner + "::" + operation + " index " + std::to_string(index) +
                     " is outside 0.." + std::to_string(limit - 1) + "; ignored.");
  return false;
}

// Leaves _current and _window alone, so indices added inside the window get no cell until the
// centre changes or a layout is forced.
bool VirtualizedScrollList::SetCount(int32_t size, const char* operation) {
  if (!Ready(operation)) return false;
  if (size < 0) {
    engine::Log::Error(GetName() + ": " + _owner + "::" + operation + " element count " + std::to_string(size) +
                       " is negative; ignored.");
    return false;
  }
  _size = size;
  UpdateContentSize();
  return true;
}

void VirtualizedScrollList::Rebuild() {
  if (!Ready("Rebuild")) return;
  _current = -1;
  // Releasing the cells first makes the forced layout place and fill them again, even for indices
  // that were already shown.
  _pool.HideAll(Hide);
  UpdateShowable(true);
}

void VirtualizedScrollList::UpdateShowable(bool force) {
  if (!_initialized) return;
  // Without a scroll view the list stays at the top.
  const int32_t centre = CentreAt(_scrollRect ? _scrollRect->VerticalNormalizedPosition() : 1.0f);
  // Scrolling within one centre costs no layout. In a ScrollLayout of 11 elements, positions 0.80
  // and 0.78 both centre on index 2.
  if (force || centre != _current) {
    _current = centre;
    ForceUpdateShowable();
  }
}

void VirtualizedScrollList::ForceUpdateShowable() {
  if (!_initialized) return;
  _window = WindowAround(_current);
  // Hiding comes first because the window is served from the pool alone: moving from 2..6 to 3..7
  // frees the cell of 2 for 7.
  _pool.HideOutside(_window, Hide);
  _pool.ShowWindow(_window, [this](const Ref<RectTransform>& cell, int32_t index) {
    if (!cell) return;
    SetCellActive(*cell, true);
    Place(*cell, index);
    Fill(*cell, index);
  });
}

// On false, `cell` keeps its earlier value; an index whose cell was destroyed counts as not found.
bool VirtualizedScrollList::TryGet(int32_t index, RectTransform*& cell) const {
  Ref<RectTransform> found;
  if (!_pool.TryGet(index, found) || !found) return false;
  cell = found.Get();
  return true;
}

int32_t VirtualizedScrollList::IndexOf(const RectTransform* cell) const {
  // A null argument must not match an entry whose own cell is gone.
  if (!cell) return -1;
  for (const ScrollElement& e : _pool.Showed())
    if (e.Rect.Get() == cell) return e.Index;
  return -1;
}

RectTransform* VirtualizedScrollList::NewCell() {
  RectTransform* cell = _spawnCellDelegate(*_content);
  if (!cell) {
    engine::Log::Error(GetName() + ": " + _owner + "'s spawn callback gave no cell.");
    return nullptr;
  }
  // Both anchors sit on the top-left corner, so the size delta is the cell's full size and
  // positions run downwards as negative y.
  cell->SetAnchors({0, 1}, {0, 1});
  cell->SetSizeDelta(CellSize());
  return cell;
}

RectTransform* VirtualizedScrollList::TakeCell() {
  while (_pool.HasHidden()) {
    Ref<RectTransform> cell = _pool.TakeHidden();
    if (cell) return cell.Get();  // a pooled cell destroyed from outside is dropped
  }
  // This can take the list beyond _preWarm cells. The new cell starts inactive like a pooled one,
  // and the result is null only when the spawn callback gives none.
  RectTransform* cell = NewCell();
  if (cell) SetCellActive(*cell, false);
  return cell;
}

void VirtualizedScrollList::Hide(const Ref<RectTransform>& cell) {
  if (cell) SetCellActive(*cell, false);
}
