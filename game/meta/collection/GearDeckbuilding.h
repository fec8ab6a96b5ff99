#pragma once
// The battle deck: the deck builder over the gear service's inventory, saved
// in GearData. Its saved entries are indexes of GearData.Gears (which keeps
// records of unknown gears the inventory leaves out), so the gear service
// reports every removed record to it. Answers whether a fight may start with
// the deck, its total power and whether it still lacks gears.
#include <cstdint>
#include <functional>

#include "game/meta/collection/Deckbuilding.h"
#include "game/meta/collection/Gear.h"

class GearService;

class GearDeckbuilding final : public Deckbuilding<Gear> {
 public:
  GearDeckbuilding(GearService& gearService, GearData& save, int32_t equipableAmount,
                   std::function<int32_t()> getNbSlotsUnlocked);

  IInventoryHolder<Gear>& InventoryHolder() override;
  IDeckbuildingSave& SaveSystem() override { return _save; }

  // Every usable slot holds a gear (locked slots may be empty).
  bool CanPlay() const;
  // The sum of the current deck's gears' power; 0 without a current deck.
  double GetTotalPower() const;
  // The early-game reminder: fewer gears in the deck than spare non-dummy
  // gears modulo (deck size + 1); never before the first level.
  bool IsDeckNotCompleted() const;
  // Copies of one definition may share a deck: no gear counts as a
  // duplicate of another. Always false, `other` left empty.
  bool HasSameGearEquiped(const Gear& gear, std::shared_ptr<Gear>& other) const;
  // A record of GearData.Gears was removed: the entries move down with it.
  void OnSavedGearRemoved(int32_t savedIndex) { OnEntryRemoved(savedIndex); }

 protected:
  int32_t EntryOf(int32_t source) const override;
  int32_t SourceOf(int32_t entry) const override;
  bool FollowsInventoryRemovals() const override { return false; }

 private:
  GearService& _gearService;
  GearData& _save;
};
