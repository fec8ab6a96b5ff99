#pragma once
// The collection's owned items in list order, observable: `onAdd` and
// `onRemove` report the index an item was added at or removed from. Items are
// shared handles (a granted reward and the inventory hold the same gear); an
// item is found by its own equality.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Event.h"

template <class T>
class Inventory {
 public:
  using Item = std::shared_ptr<T>;

  engine::Event<int32_t> onAdd;
  engine::Event<int32_t> onRemove;

  const std::vector<Item>& Datas() const { return _datas; }
  const Item& operator[](int32_t index) const { return _datas[static_cast<size_t>(index)]; }
  int32_t Count() const { return static_cast<int32_t>(_datas.size()); }
  auto begin() const { return _datas.begin(); }
  auto end() const { return _datas.end(); }

  // The first equal item, -1 when absent or empty. The inventory's own
  // object is looked for first: callers mostly hold it, and a pointer is
  // cheaper to compare than the item.
  int32_t IndexOf(const T* item) const {
    if (!item) return -1;
    for (size_t i = 0; i < _datas.size(); ++i)
      if (_datas[i].get() == item) return static_cast<int32_t>(i);
    for (size_t i = 0; i < _datas.size(); ++i)
      if (*_datas[i] == *item) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t IndexOf(const Item& item) const { return IndexOf(item.get()); }

  void Add(Item item) {
    _datas.push_back(std::move(item));
    onAdd.Invoke(Count() - 1);
  }
  void Add(const std::vector<Item>& items) {
    for (const Item& item : items) Add(item);
  }
  void Remove(const Item& item) {
    const int32_t index = IndexOf(item);
    if (index < 0) return;
    _datas.erase(_datas.begin() + index);
    onRemove.Invoke(index);
  }
  // Highest index first, so that every reported index is valid when reported.
  // The items of one batch are distinct.
  void Remove(const std::vector<Item>& items) {
    std::vector<int32_t> indexes;
    for (const Item& item : items)
      if (int32_t index = IndexOf(item); index >= 0) indexes.push_back(index);
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int32_t index : indexes) {
      _datas.erase(_datas.begin() + index);
      onRemove.Invoke(index);
    }
  }

 private:
  std::vector<Item> _datas;
};

template <class T>
class IInventoryHolder {
 public:
  virtual ~IInventoryHolder() = default;
  virtual ::Inventory<T>& Inventory() = 0;
};
