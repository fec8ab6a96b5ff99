#pragma once
// The common part of the virtualised lists on a vertical scroll view (the
// scroll grid and the scroll layouts): a fixed pool of cells created up front,
// shown only on the element indices of a window around the scroll position and
// filled by the caller. Subclasses give the geometry: the content size, each
// element's cell position, and which indices the scroll position shows.
//
// The window never creates cells: when the pool runs out, the rest of the
// window has none. Cells are anchored at the content's top-left corner and
// expected to pivot on their centres.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/lists/GridLayout.h"
#include "game/ui/lists/ScrollElement.h"

class VirtualizedScrollList : public engine::Behaviour {
 public:
  // `owner`: the list's class name, for log lines.
  explicit VirtualizedScrollList(const char* owner) : _owner(owner) {}

  // (parent) -> a new cell; the list passes its content as the parent.
  using SpawnCell = std::function<engine::RectTransform*(engine::Transform& parent)>;
  // (cell, element index): fills the cell for that element.
  using SetCell = std::function<void(engine::RectTransform& cell, int32_t index)>;

  // Settings, authored with the view.
  engine::Ref<engine::ScrollRect> _scrollRect;
  // The content rectangle that holds the cells; the list sets its size.
  engine::Ref<engine::RectTransform> _content;
  int32_t _preWarm = 0;
  // Indices shown before (x) and after (y) the window's centre.
  ShowRange _toShow;

  // Pools every shown cell and lays the window out again.
  void Rebuild();
  // Lays the window out when the scroll position's centre changed, or when forced.
  void UpdateShowable(bool force);
  void ForceUpdateShowable();

  bool IsShowed(int32_t index) const { return _pool.IsShowed(index); }
  bool TryGet(int32_t index, engine::RectTransform*& cell) const;
  int32_t IndexOf(const engine::RectTransform* cell) const;
  static int32_t GetShowedIndex(const std::vector<ScrollElement>& list, int32_t index) {
    return ScrollCellPool::GetShowedIndex(list, index);
  }

  // The anchored position of an element's cell, whether or not it has one.
  virtual engine::Vector2 GetPosition(int32_t index) const = 0;
  virtual engine::Vector2 CellSize() const = 0;

  const std::vector<ScrollElement>& ScrollElements() const { return _pool.Showed(); }
  const std::deque<engine::Ref<engine::RectTransform>>& HiddenCells() const { return _pool.Hidden(); }
  IndexWindow Window() const { return _window; }

 protected:
  // Stores the count, sizes the content, listens to the scroll view, creates
  // the pool and shows the first window. `content` holds the cells.
  void InitializeList(engine::RectTransform* content, int32_t size, SpawnCell spawn, SetCell set);
  bool Ready(const char* operation) const;
  // Logs an index outside 0..limit-1 under the operation's name.
  bool CheckIndex(int32_t index, int32_t limit, const char* operation) const;
  // Stores a non-negative count and sizes the content.
  bool SetCount(int32_t size, const char* operation);

  virtual void UpdateContentSize() = 0;
  // The window's centre (a row or an index) for a vertical normalised position.
  virtual int32_t CentreAt(float verticalNormalizedPosition) const = 0;
  virtual IndexWindow WindowAround(int32_t centre) const = 0;

  engine::RectTransform* NewCell();
  // The first pooled cell, or a new inactive one when the pool is empty.
  engine::RectTransform* TakeCell();
  void Place(engine::RectTransform& cell, int32_t index) const { cell.SetAnchoredPosition(GetPosition(index)); }
  void Fill(engine::RectTransform& cell, int32_t index) const { _setCellDelegate(cell, index); }
  static void Hide(const engine::Ref<engine::RectTransform>& cell);
  static void SetCellActive(engine::RectTransform& cell, bool active) { cell.GetGameObject().SetActive(active); }

  ScrollCellPool _pool;
  int32_t _size = 0;
  int32_t _current = -1;  // the centre the window was last laid out on; -1: stale
  engine::Vector2 _startOffset;
  IndexWindow _window;

 private:
  const char* _owner;
  SetCell _setCellDelegate;
  SpawnCell _spawnCellDelegate;
  bool _initialized = false;
  engine::Subscription _scrolled;
};
