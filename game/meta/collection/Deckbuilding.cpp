/*
 * Keeps one locked flag per slot: RefreshLockedSlots recomputes the flags from the callback's
 * count and IsLocked reads them, so a changed count shows only after the next refresh.
 */
#include "game/meta/collection/Deckbuilding.h"

#include <algorithm>
#include <utility>

Deckbuilding::Deckbuilding(int32_t equipableAmount, std::function<int32_t()> getNbSlotsUnlocked)
    : getNbSlotsUnlocked_(std::move(getNbSlotsUnlocked)), locked_(static_cast<size_t>(std::max(equipableAmount, 0))) {}

void Deckbuilding::RefreshLockedSlots() {
  const int32_t unlocked = getNbSlotsUnlocked_ ? getNbSlotsUnlocked_() : EquipableAmount();
  for (size_t i = 0; i < locked_.size(); ++i) locked_[i] = static_cast<int32_t>(i) >= unlocked;
}

// An index outside the slots reads as not locked.
bool Deckbuilding::IsLocked(int32_t slot) const {
  return slot >= 0 && slot < EquipableAmount() && locked_[static_cast<size_t>(slot)];
}
