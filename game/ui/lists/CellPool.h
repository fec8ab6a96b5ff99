#pragma once
// The bookkeeping of a virtualised list's fixed set of cells: the pooled,
// inactive cells (taken from the front, returned at the back) and the shown
// elements (cell and element index) in the order they were taken. The list
// that owns the pool does the cells' activation and placement through the
// callbacks; the pool never creates a cell.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/ui/lists/GridLayout.h"

template <class Cell>
struct PooledElement {
  Cell Rect{};
  int32_t Index = -1;
  bool operator==(const PooledElement&) const = default;
};

template <class Cell>
class CellPool {
 public:
  using Element = PooledElement<Cell>;

  const std::deque<Cell>& Hidden() const { return _hidden; }
  const std::vector<Element>& Showed() const { return _showed; }
  std::vector<Element>& Showed() { return _showed; }

  bool IsShowed(int32_t index) const { return GetShowedIndex(_showed, index) >= 0; }
  bool TryGet(int32_t index, Cell& cell) const {
    const int32_t at = GetShowedIndex(_showed, index);
    if (at < 0) return false;
    cell = _showed[at].Rect;
    return true;
  }
  int32_t IndexOf(const Cell& cell) const {
    for (const Element& e : _showed)
      if (e.Rect == cell) return e.Index;
    return -1;
  }
  // Position in `list` of the first element with `index`, or -1.
  static int32_t GetShowedIndex(const std::vector<Element>& list, int32_t index) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].Index == index) return static_cast<int32_t>(i);
    return -1;
  }

  // Pools a cell that is already inactive.
  void AddHidden(Cell cell) { _hidden.push_back(std::move(cell)); }
  bool HasHidden() const { return !_hidden.empty(); }
  // The first pooled cell; the caller checks HasHidden first.
  Cell TakeHidden() {
    Cell cell = std::move(_hidden.front());
    _hidden.pop_front();
    return cell;
  }
  void Show(Cell cell, int32_t index) { _showed.push_back({std::move(cell), index}); }

  // Takes the shown element at position `at` out and pools its cell;
  // `deactivate` (cell) runs before the cell joins the pool.
  template <class Deactivate>
  void HideAt(int32_t at, Deactivate&& deactivate) {
    Cell cell = _showed[at].Rect;
    _showed.erase(_showed.begin() + at);
    deactivate(cell);
    _hidden.push_back(std::move(cell));
  }

  // Pools every shown cell whose index lies outside `window`, in shown order.
  template <class Deactivate>
  void HideOutside(IndexWindow window, Deactivate&& deactivate) {
    for (size_t i = 0; i < _showed.size();) {
      if (window.Contains(_showed[i].Index)) {
        ++i;
      } else {
        HideAt(static_cast<int32_t>(i), deactivate);
      }
    }
  }

  // Pools every shown cell in shown order.
  template <class Deactivate>
  void HideAll(Deactivate&& deactivate) {
    for (Element& e : _showed) {
      deactivate(e.Rect);
      _hidden.push_back(std::move(e.Rect));
    }
    _showed.clear();
  }

  // Gives each index of `window` that has no cell the first pooled cell, in
  // index order, until the pool runs out; `place` (cell, index) activates,
  // positions and fills it.
  template <class Place>
  void ShowWindow(IndexWindow window, Place&& place) {
    for (int32_t index = window.first; index <= window.last && !_hidden.empty(); ++index) {
      if (IsShowed(index)) continue;
      Cell cell = TakeHidden();
      _showed.push_back({cell, index});
      place(cell, index);
    }
  }

 private:
  std::deque<Cell> _hidden;
  std::vector<Element> _showed;
};
