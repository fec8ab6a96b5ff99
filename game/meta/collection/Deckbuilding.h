#pragma once
// The player's decks as far as the battle needs them: which slots of the
// current deck are usable. Slot locks live in memory only and are recomputed
// whenever the number of usable slots may have changed. The decks' content
// and their screens come with the collection.
#include <cstdint>
#include <functional>
#include <vector>

class Deckbuilding {
 public:
  // `getNbSlotsUnlocked` tells how many slots are usable; without it, all are.
  Deckbuilding(int32_t equipableAmount, std::function<int32_t()> getNbSlotsUnlocked);

  // Unlocks the slots below the usable count and locks the others.
  void RefreshLockedSlots();
  int32_t EquipableAmount() const { return static_cast<int32_t>(locked_.size()); }
  // False outside the slots.
  bool IsLocked(int32_t slot) const;

 private:
  std::function<int32_t()> getNbSlotsUnlocked_;
  std::vector<bool> locked_;  // new slots start unlocked
};
