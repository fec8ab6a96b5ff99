#pragma once
// The model behind a browsable list of items: the items, the indexes of the
// selected ones, and the notifications a list view follows. It draws nothing.
// Main thread only, like the engine's events it raises.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/event/Event.h"

namespace Orvane::Utils {

template <class T>
class Explorer {
 public:
  Explorer() : _selection(std::make_unique<std::vector<int32_t>>()), _items(std::make_unique<std::vector<T>>()) {}

  // The lists themselves, not copies. Missing after Dispose.
  std::vector<int32_t>* Selection() const { return _selection.get(); }
  std::vector<T>* Items() const { return _items.get(); }

  const T& operator[](int32_t key) const { return _items->at(key); }
  // Replaces the item at key; a null item is ignored.
  void Set(int32_t key, T value) {
    if (IsNull(value)) return;
    _items->at(key) = std::move(value);
  }

  // An empty list when indexes is missing; the given array otherwise.
  void Select(const std::vector<int32_t>* indexes) {
    _selection->clear();
    std::vector<int32_t> empty;
    if (indexes) _selection->insert(_selection->end(), indexes->begin(), indexes->end());
    Raise(selectionChanged, indexes ? *indexes : empty);
  }
  void ContextClick(const std::vector<int32_t>& selection) { Raise(contextClicked, selection); }
  // Replaces the items; raises collectionChanged only when some were added.
  void Fill(const std::vector<T>* items) {
    _items->clear();
    if (!items || items->empty()) return;
    _items->insert(_items->end(), items->begin(), items->end());
    Raise(collectionChanged);
  }
  // Outside [0, count) the item is appended; a null item is ignored.
  void Insert(int32_t index, T item) {
    if (IsNull(item)) return;
    if (index < 0 || index >= static_cast<int32_t>(_items->size())) _items->push_back(item);
    else _items->insert(_items->begin() + index, item);
    Raise(itemAdded, item);
  }
  // Other selected indexes are not shifted.
  void RemoveAt(int32_t index) {
    _items->erase(_items->begin() + index);
    Raise(itemRemoved, index);
    for (auto it = _selection->begin(); it != _selection->end(); ++it)
      if (*it == index) {
        _selection->erase(it);
        break;
      }
  }
  void Clear() { _items->clear(); }
  void Dispose() {
    if (_disposed) return;
    _disposed = true;
    _selection.reset();
    _items.reset();
    collectionChanged.Clear();
    itemAdded.Clear();
    itemRemoved.Clear();
    contextClicked.Clear();
    selectionChanged.Clear();
  }

  engine::Event<> collectionChanged;
  engine::Event<const T&> itemAdded;
  engine::Event<int32_t> itemRemoved;
  engine::Event<const std::vector<int32_t>&> contextClicked;
  engine::Event<const std::vector<int32_t>&> selectionChanged;

 private:
  static bool IsNull(const T& value) {
    if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T>) return !value;
    else return false;
  }
  template <class E, class... A>
  static void Raise(E& event, A&&... args) {
    if (!event.Empty()) event.Invoke(std::forward<A>(args)...);
  }

  bool _disposed = false;
  std::unique_ptr<std::vector<int32_t>> _selection;
  std::unique_ptr<std::vector<T>> _items;
};

}  // namespace Orvane::Utils
