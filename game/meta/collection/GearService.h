#pragma once
// The player's gears, as far as granting and the data patches need them: the
// inventory built from GearData at start-up (records whose item id has no
// definition are left out and kept in the record), the claim processor of
// gear items, additions and removals that keep GearData in step, and the
// slot locks of the deck. The decks' content, upgrades and the gears' power
// belong to the collection screens and are not here yet.
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/collection/Deckbuilding.h"
#include "game/meta/collection/Gear.h"

// A granted gear, as a reward carries it.
class GearItem final : public Items::Item {
 public:
  explicit GearItem(Gear gear) : gear(std::move(gear)) {}
  const ItemSO* Settings() const override { return gear.Definition; }
  Gear gear;
};

class GearService final : public Interfaces::IService, public IItemSystem, public ISceneAwareService {
 public:
  std::string Name() const override { return "GearService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  engine::Task<> OnSceneUnloadedAsync(std::string) override { co_return; }
  // Every scene starts from gears built afresh: a restart may have replaced GearData.
  engine::Task<> OnBeforeSceneLoadAsync(std::string) override {
    LoadGears();
    co_return;
  }

  Types Type() const override { return Types::Gear; }
  // ceil(amount) new gears at level 1 (a rank option sets their rank, a rarity
  // option their rarity), each added and registered.
  void Claim(const ItemSO& item, double amount, const RewardOptionList& options,
             const RegisterRewardData& registerReward) override;

  // Rebuilds the inventory from the current GearData record.
  void LoadGears();
  // Each queues GearData.
  void Add(const Gear& gear);
  void Remove(const Gear& gear);
  const std::vector<Gear>& Inventory() const { return _inventory; }
  bool Holds(ItemNames id) const;
  // The player's deck: one slot per entry of the unlock levels, usable from
  // the player's level counter on.
  ::Deckbuilding& Deckbuilding() { return _deckbuilding; }

 private:
  ::Deckbuilding _deckbuilding = MakeDeckbuilding();
  static ::Deckbuilding MakeDeckbuilding();
  std::vector<Gear> _inventory;
  bool _initialized = false;
};
