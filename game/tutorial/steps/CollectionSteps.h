#pragma once
// Steps that prepare the player's gear collection for a tutorial: gears
// granted, created and equipped, the deck emptied or filled by a curator,
// minimum collections ensured overall, by kind and by rarity, a gear card
// handed to a later step, and the pre-game scenery switched back on. A gear
// definition is authored by its item id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/records/ItemNames.h"
#include "game/tutorial/TutorialSelectors.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/steps/DataStackSteps.h"

class Gear;
class GearUpgradeSystem;
class ITransaction;

// A gear definition and a number of copies.
struct TutorialGearAndQuantity {
  ItemNames Gear = ItemNames::BlueCoins;
  int32_t Quantity = 0;
  bool operator==(const TutorialGearAndQuantity&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Gear", &TutorialGearAndQuantity::Gear),
                      Field("Quantity", &TutorialGearAndQuantity::Quantity)};
  }
};

// Grants each entry's copies; with `_skipIfAlreadyExists` the unequipped
// copies already owned count towards the quantity.
class AddGearsToInventory final : public ATutorialStep {
 public:
  std::vector<TutorialGearAndQuantity> _gearsToAdd;
  bool _skipIfAlreadyExists = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_gearsToAdd", &AddGearsToInventory::_gearsToAdd),
                                                   Field("_skipIfAlreadyExists", &AddGearsToInventory::_skipIfAlreadyExists)});
  }
};

// Puts each entry's copies into the current deck: owned unequipped copies
// first, then new level-1 rank-1 gears. A full deck leaves at most one new
// gear per entry, unequipped. Ends in the frame it starts.
class AddAndEquipGears final : public ATutorialStep {
 public:
  std::vector<TutorialGearAndQuantity> _gearsToEquip;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_gearsToEquip", &AddAndEquipGears::_gearsToEquip)});
  }
};

// Pushes the card the selector picks onto the data stack.
class AddGearToStack final : public ATutorialStep {
 public:
  std::unique_ptr<IGearViewSelector> _gearViewSelector;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_gearViewSelector", &AddGearToStack::_gearViewSelector)});
  }
};

// Unequips the deck and removes every gear, only while the main tutorials
// are not completed: for an established player it is a mis-authored template,
// and it would wipe a collection.
class ClearAllInventory final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Equips what the curator picks, as many as the deck has empty slots and at
// most `_numberOfGearsToEquip`, 0.15 s apart.
class EquipNGears final : public ATutorialStep {
 public:
  int32_t _numberOfGearsToEquip = 1;
  std::unique_ptr<IDeckCurator> _curator;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_numberOfGearsToEquip", &EquipNGears::_numberOfGearsToEquip),
                                                   Field("_curator", &EquipNGears::_curator)});
  }
};

// Empties the first eight slots of the current deck in memory only: the saved
// deck and the deck's events are left alone.
class UnequipAllGears final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Grants each listed gear the player does not own.
class EnsureSpecificGearsInInventory final : public ATutorialStep {
 public:
  std::vector<ItemNames> _targetGearNames;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field(
                                            "_targetGearNames", &EnsureSpecificGearsInInventory::_targetGearNames)});
  }
};

// Grants copies of the inventory's gears, in order and round again, by the
// shortfall of non-dummy gears below `_minimumGearCount`.
class EnsureNGearsInInventory final : public ATutorialStep {
 public:
  int32_t _minimumGearCount = 8;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_minimumGearCount",
                                                                       &EnsureNGearsInInventory::_minimumGearCount)});
  }
};

// Grants level-1 rank-1 gears from each rarity's drop up to the migration
// amounts read from the data stack.
class EnsureNGearsOfRarity final : public ATutorialStep {
 public:
  std::optional<MigrationValuesGetter> _migrationDataGetter;
  bool MigrationGetterIsNull() const { return !_migrationDataGetter; }
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_migrationDataGetter",
                                                                       &EnsureNGearsOfRarity::_migrationDataGetter)});
  }
};

// Tops the currencies up to the price of the level-up the tutorial leads to,
// of a level-1 rank-1 gear, once per player for `_id` (kept in the tutorial
// record). With the GXP front end that is `_level` levels bought with GXP and
// blue coins; on the sacrifice screen it is a spare copy of the gear fed to
// it, whose experience costs more blue coins than one level's worth.
class GiveEnoughCurrencyForGearUpgrade final : public ATutorialStep {
 public:
  ItemNames _gear = ItemNames::BlueCoins;
  std::string _id;
  int32_t _level = 1;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_gear", &GiveEnoughCurrencyForGearUpgrade::_gear),
                                                   Field("_id", &GiveEnoughCurrencyForGearUpgrade::_id),
                                                   Field("_level", &GiveEnoughCurrencyForGearUpgrade::_level)});
  }

 private:
  std::unique_ptr<ITransaction> Levelup(const GearUpgradeSystem& upgrades, const Gear& gear) const;
};

// Switches the pre-game fire pit's characters and the chapter's environment on.
class EnableChapterEnvironment final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

namespace CollectionSteps {
void RegisterTypes();
}  // namespace CollectionSteps
