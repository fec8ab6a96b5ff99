#pragma once
// A deck of slots over shared items that know whether they are equipped
// (`IEquipable`). A slot holds at most one item and may be locked; the deck
// checks ranges and answers -1 or none outside them.
#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class Slot {
 public:
  using Item = std::shared_ptr<T>;
  Slot() = default;
  explicit Slot(Item content) : _content(std::move(content)) {}

  const Item& Content() const { return _content; }
  bool IsEmpty() const { return !_content; }
  void SetContent(Item value) { _content = std::move(value); }
  bool IsLocked() const { return _isLocked; }
  // Empties the slot without touching the item's equip flag.
  void SetLocked() {
    _content.reset();
    _isLocked = true;
  }
  void SetUnlocked() { _isLocked = false; }

 private:
  Item _content;
  bool _isLocked = false;
};

template <class T>
class Deck {
 public:
  using Item = std::shared_ptr<T>;
  explicit Deck(std::vector<Slot<T>> slots) : Slots(std::move(slots)) {}

  std::vector<Slot<T>> Slots;

  int32_t Count() const { return static_cast<int32_t>(Slots.size()); }
  Slot<T>& operator[](int32_t index) { return Slots[static_cast<size_t>(index)]; }
  const Slot<T>& operator[](int32_t index) const { return Slots[static_cast<size_t>(index)]; }
  bool Contains(int32_t index) const { return index >= 0 && index < Count(); }

  // The old content (none outside the slots), its equip flag cleared.
  Item Unequip(int32_t index) {
    if (!Contains(index)) return nullptr;
    Item old = (*this)[index].Content();
    if (old) old->SetIsEquipped(false);
    (*this)[index].SetContent(nullptr);
    return old;
  }
  // The slot, or -1 outside the slots or for no item. A locked slot is not refused.
  int32_t Equip(const Item& item, int32_t index) {
    if (!Contains(index) || !item) return -1;
    if (!(*this)[index].IsEmpty()) Unequip(index);
    item->SetIsEquipped(true);
    (*this)[index].SetContent(item);
    return index;
  }
  // Into the first empty unlocked slot; -1 when there is none.
  int32_t Equip(const Item& item) {
    const int32_t slot = GetEmptySlotIndex();
    return slot < 0 ? -1 : Equip(item, slot);
  }
  int32_t IndexOf(const T* item) const {
    if (!item) return -1;
    for (int32_t i = 0; i < Count(); ++i)
      if (const Item& content = (*this)[i].Content(); content && *content == *item) return i;
    return -1;
  }
  int32_t GetEmptySlotIndex() const {
    for (int32_t i = 0; i < Count(); ++i)
      if ((*this)[i].IsEmpty() && !(*this)[i].IsLocked()) return i;
    return -1;
  }
  int32_t GetEmptySlotAmount() const {
    int32_t empty = 0;
    for (const Slot<T>& slot : Slots) empty += slot.IsEmpty() && !slot.IsLocked();
    return empty;
  }
  bool HasEmptySlot() const { return GetEmptySlotIndex() >= 0; }
  void Activate() { SetEquipped(true); }
  void Deactivate() { SetEquipped(false); }
  // The contents of the non-empty slots, in slot order.
  std::vector<Item> GetDeck() const {
    std::vector<Item> items;
    for (const Slot<T>& slot : Slots)
      if (slot.Content()) items.push_back(slot.Content());
    return items;
  }

 private:
  void SetEquipped(bool value) {
    for (const Slot<T>& slot : Slots)
      if (slot.Content()) slot.Content()->SetIsEquipped(value);
  }
};
