#pragma once
// The decks over an inventory: which deck is current, which of its slots are
// usable, and the saved deck records kept in step with every change. A saved
// slot entry names its item by an index (-1 for an empty slot); by default
// the item's inventory index, and a derived class may store another index
// (`EntryOf`, `SourceOf`) as long as it reports removals in that form.
//
// Events are synchronous, in subscription order; their `Source` is always
// the item's inventory index.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/collection/Deck.h"
#include "game/data/records/ItemNames.h"
#include "game/meta/collection/Inventory.h"

struct EquipEvent {
  int32_t Source = -1;  // inventory index of the item, -1 for none
  int32_t Slot = -1;    // slot of the current deck
  bool operator==(const EquipEvent&) const = default;
};

template <class T>
class Deckbuilding {
 public:
  using Item = std::shared_ptr<T>;

  // `getNbSlotsUnlocked` tells how many slots of the current deck are usable; without it, all are.
  Deckbuilding(int32_t equipableAmount, std::function<int32_t()> getNbSlotsUnlocked)
      : _equipableAmount(equipableAmount), _getNbSlotsUnlocked(std::move(getNbSlotsUnlocked)) {}
  virtual ~Deckbuilding() = default;
  Deckbuilding(const Deckbuilding&) = delete;
  Deckbuilding& operator=(const Deckbuilding&) = delete;

  engine::Event<EquipEvent> onEquip;
  engine::Event<EquipEvent> onUnequip;
  engine::Event<EquipEvent, EquipEvent> onSwap;  // (old item, slot), (new item, slot)
  engine::Event<> onReloadEquiped;

  virtual IInventoryHolder<T>& InventoryHolder() = 0;
  virtual IDeckbuildingSave& SaveSystem() = 0;

  int32_t EquipableAmount() const { return _equipableAmount; }

  // Loads the decks from the saved records (the inventory must be complete),
  // makes the saved current deck current and follows the inventory's removals.
  void Initialize() {
    LoadDecks();
    ChangeDeck(SaveSystem().GetCurrentDeck());
    if (FollowsInventoryRemovals())
      _inventoryRemoval = InventoryHolder().Inventory().onRemove.Subscribe([this](int32_t removed) { OnEntryRemoved(removed); });
  }
  // Drops the decks and stops following the inventory.
  void Dispose() {
    _inventoryRemoval.Reset();
    _decks.clear();
    _current = -1;
  }

  const std::vector<Deck<T>>& Decks() const { return _decks; }
  int32_t DeckAmount() const { return static_cast<int32_t>(_decks.size()); }
  int32_t CurrentDeckIndex() const { return _current; }
  Deck<T>* CurrentDeck() { return _current >= 0 && _current < DeckAmount() ? &_decks[static_cast<size_t>(_current)] : nullptr; }
  const Deck<T>* CurrentDeck() const {
    return _current >= 0 && _current < DeckAmount() ? &_decks[static_cast<size_t>(_current)] : nullptr;
  }

  void ChangeDeck(int32_t index) {
    if (index < 0 || index >= DeckAmount() || index == _current) return;
    if (Deck<T>* previous = CurrentDeck()) previous->Deactivate();
    _current = index;
    CurrentDeck()->Activate();
    RefreshLockedSlots();
    onReloadEquiped.Invoke();
  }

  // Slots below the usable count are unlocked; the others are emptied
  // (through Unequip: saved and announced) and locked.
  void RefreshLockedSlots() {
    Deck<T>* deck = CurrentDeck();
    if (!deck) return;
    const int32_t unlocked = _getNbSlotsUnlocked ? _getNbSlotsUnlocked() : _equipableAmount;
    for (int32_t i = 0; i < deck->Count(); ++i) {
      if (i < unlocked) {
        (*deck)[i].SetUnlocked();
        continue;
      }
      if (!(*deck)[i].IsEmpty()) Unequip(i);
      (*deck)[i].SetLocked();
    }
  }

  // Into the first empty unlocked slot of the current deck; nothing when full.
  void Equip(const Item& item) {
    Deck<T>* deck = CurrentDeck();
    if (!item || !deck) return;
    const int32_t slot = deck->Equip(item);
    if (slot < 0) return;
    const int32_t source = OwnedItems().IndexOf(item);
    if (source < 0) return;  // not owned: it stays in the slot in memory, unsaved and unannounced
    CurrentRecord().Set(deck->IndexOf(item.get()), EntryOf(source));
    SaveSystem().SaveDecks();
    onEquip.Invoke(EquipEvent{source, slot});
  }

  // The old item (none outside the slots); an empty slot is saved and announced too, with source -1.
  Item Unequip(int32_t index) {
    Deck<T>* deck = CurrentDeck();
    if (index < 0 || !deck || index >= deck->Count()) return nullptr;
    Item old = deck->Unequip(index);
    CurrentRecord().Set(index, -1);
    SaveSystem().SaveDecks();
    onUnequip.Invoke(EquipEvent{OwnedItems().IndexOf(old), index});
    return old;
  }
  void Unequip(const Item& item) {
    if (int32_t index = FindEquipedIndex(item); index >= 0) Unequip(index);
  }

  // Replaces the item of a slot. An item already in another slot stays there too:
  // callers move items between slots themselves.
  void Swap(const Item& item, int32_t index) {
    Deck<T>* deck = CurrentDeck();
    if (!item || !deck || !deck->Contains(index)) return;
    Item old = deck->Unequip(index);
    deck->Equip(item, index);
    const int32_t oldSource = OwnedItems().IndexOf(old);
    const int32_t newSource = OwnedItems().IndexOf(item);
    CurrentRecord().Set(index, newSource < 0 ? -1 : EntryOf(newSource));
    SaveSystem().SaveDecks();
    onSwap.Invoke(EquipEvent{oldSource, index}, EquipEvent{newSource, index});
  }

  int32_t FindEquipedIndex(const Item& item) const {
    const Deck<T>* deck = CurrentDeck();
    return item && deck ? deck->IndexOf(item.get()) : -1;
  }
  // The first slot of the current deck holding an item of that definition; -1 for none.
  int32_t FindEquipedIndexById(ItemNames id) const {
    const Deck<T>* deck = CurrentDeck();
    for (int32_t i = 0; deck && i < deck->Count(); ++i)
      if (const Item& item = (*deck)[i].Content(); item && item->Id() == id) return i;
    return -1;
  }
  bool HasFreeSlot() const { return CurrentDeck() && CurrentDeck()->HasEmptySlot(); }
  int32_t GetEmptySlotAmount() const { return CurrentDeck() ? CurrentDeck()->GetEmptySlotAmount() : 0; }
  bool CurrentDeckIsFull() const { return !HasFreeSlot(); }

 protected:
  // The saved entry of the item at an inventory index, and back (-1 when the
  // entry names no inventory item).
  virtual int32_t EntryOf(int32_t source) const { return source; }
  virtual int32_t SourceOf(int32_t entry) const { return entry >= 0 && entry < OwnedItems().Count() ? entry : -1; }
  // False for a derived class whose entries are not inventory indexes: it
  // reports every removed entry to OnEntryRemoved itself.
  virtual bool FollowsInventoryRemovals() const { return true; }

  // An entry was removed from what the entries index: entries above it move
  // down one place (their items stay where they are), its own slots empty.
  // One save, no deck event.
  void OnEntryRemoved(int32_t removed) {
    std::vector<DeckData>& records = SaveSystem().DeckRecords();
    for (size_t k = 0; k < _decks.size() && k < records.size(); ++k) {
      Deck<T>& deck = _decks[k];
      for (int32_t j = 0; j < deck.Count() && j < static_cast<int32_t>(records[k].Slots.size()); ++j) {
        const int32_t entry = records[k].Slots[static_cast<size_t>(j)];
        if (entry < 0 || entry < removed) continue;
        if (entry == removed) {
          records[k].Set(j, -1);
          deck.Unequip(j);
        } else {
          records[k].Set(j, entry - 1);
        }
      }
    }
    SaveSystem().SaveDecks();
  }

  ::Inventory<T>& OwnedItems() const { return const_cast<Deckbuilding*>(this)->InventoryHolder().Inventory(); }

 private:
  // A saved deck of another length is resized to the deck size: what falls
  // off the end is dropped, new slots are empty.
  void LoadDecks() {
    _decks.clear();
    for (DeckData& record : SaveSystem().DeckRecords()) {
      if (static_cast<int32_t>(record.Slots.size()) != _equipableAmount) record.Initialize(_equipableAmount);
      std::vector<Slot<T>> slots;
      for (int32_t entry : record.Slots) {
        const int32_t source = SourceOf(entry);
        slots.emplace_back(source >= 0 ? OwnedItems()[source] : nullptr);
      }
      _decks.emplace_back(std::move(slots));
    }
    if (!_decks.empty()) return;
    _decks.emplace_back(std::vector<Slot<T>>(static_cast<size_t>(std::max(_equipableAmount, 0))));
    SaveSystem().AddDeck().Initialize(_equipableAmount);
  }

  DeckData& CurrentRecord() { return SaveSystem().DeckRecords()[static_cast<size_t>(_current)]; }

  int32_t _equipableAmount;
  std::function<int32_t()> _getNbSlotsUnlocked;
  std::vector<Deck<T>> _decks;
  int32_t _current = -1;
  engine::Subscription _inventoryRemoval;
};
