/*
 * Brings the player's gears, deck and currencies to the state a tutorial expects. Steps that work
 * on gears reach GearService through StepGears::Require, and those that hand out items do so
 * through RewardSystem::Claim, except AddAndEquipGears, which builds its gears itself. The ensure
 * steps count what is owned and grant only the difference, so running one again adds nothing once
 * its minimum is met. The steps pass nothing to each other directly: what one leaves in the
 * inventory, the deck, the data stack or the tutorial record is what a later one finds there.
 */
#include "game/tutorial/steps/CollectionSteps.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/battle/flow/scene/ChapterSetupController.h"
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"
#include "game/data/CairnManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/rewards/RewardDropService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/steps/StepGears.h"

namespace {

using GearPtr = GearService::GearPtr;

// The step's name serves only the error text. A caller that gets past this call knows that
// ItemService exists, which EnsureNGearsOfRarity relies on.
RewardSystem& Rewards(const char* step) {
  auto* items = BaseGameContext::Get<ItemService>();
  if (!items) throw engine::InvalidOperation(std::string(step) + " needs the item service");
  return items->Reward();
}

// The currencies and amounts a currency transaction asks for.
std::vector<CurrencyPrice> PricesOf(const ITransaction& transaction) {
  // Any other kind of transaction gives an empty list, so the caller tops nothing up. The list is
  // a vector of its own and stays usable after the transaction is destroyed.
  if (const auto* several = dynamic_cast<const MultiCurrencyTransaction*>(&transaction)) return several->Price();
  if (const auto* one = dynamic_cast<const CurrencyTransaction*>(&transaction))
    return {CurrencyPrice(one->Currency(), one->Amount())};
  return {};
}

// Turns an unknown item id into an exception naming the step and the id, so callers can use the
// reference without a null check.
const ScriptableGear& Definition(const GearService& gears, ItemNames id, const char* step) {
  const ScriptableGear* definition = gears.TryGetValue(id);
  if (!definition)
    throw engine::InvalidOperation(std::string(step) + ": no gear definition " +
                                   std::string(engine::json::EnumToString(id)));
  return *definition;
}

// Equipped copies and empty inventory entries are left out.
int32_t CountUnequipped(const GearService& gears, ItemNames id) {
  return static_cast<int32_t>(std::count_if(gears.Inventory().begin(), gears.Inventory().end(), [id](const GearPtr& gear) {
    return gear && gear->Id() == id && !gear->IsEquipped();
  }));
}

// A null rarity counts the gears of every rarity; otherwise the rarity is compared by address, not
// by value.
int32_t CountNonDummy(const GearService& gears, const RaritySO* rarity = nullptr) {
  return static_cast<int32_t>(std::count_if(gears.Inventory().begin(), gears.Inventory().end(), [rarity](const GearPtr& gear) {
    return gear && !gear->IsDummy() && (!rarity || gear->Rarity() == rarity);
  }));
}

// A granted item's copy, as the migration tutorial hands it out.
void GrantOne(RewardSystem& rewards, const ItemSO& item) {
  rewards.Claim(item, 1, TransactionLocation::MigrationCompensation);
}

}  // namespace

// Entries are handled in order against the live inventory. With a Quantity of 3 and one unequipped
// copy owned, amount becomes 2 and two are claimed; an equipped copy does not reduce it. With
// `_skipIfAlreadyExists` off the full quantity is claimed on every run.
engine::Task<> AddGearsToInventory::Execute(TutorialSystem&) {
  GearService& gears = StepGears::Require("AddGearsToInventory");
  RewardSystem& rewards = Rewards("AddGearsToInventory");
  for (const TutorialGearAndQuantity& entry : _gearsToAdd) {
    const ScriptableGear& definition = Definition(gears, entry.Gear, "AddGearsToInventory");
    int32_t amount = entry.Quantity;
    if (_skipIfAlreadyExists) amount -= CountUnequipped(gears, entry.Gear);
    // Owning more than the quantity makes the amount negative, and nothing is taken away in that
    // case.
    if (amount < 1) continue;
    rewards.Claim(definition, amount, TransactionLocation::CustomGears);
  }
  co_await engine::NextFrame();
}

// Copies already in the deck count towards the quantity, so a Quantity of 3 with one copy equipped
// runs the inner loop twice. Without a current deck the count stays 0.
engine::Task<> AddAndEquipGears::Execute(TutorialSystem&) {
  GearService& gears = StepGears::Require("AddAndEquipGears");
  GearDeckbuilding& deckbuilding = gears.Deckbuilding();
  for (const TutorialGearAndQuantity& entry : _gearsToEquip) {
    const ScriptableGear& definition = Definition(gears, entry.Gear, "AddAndEquipGears");
    int32_t equipped = 0;
    if (const auto* deck = deckbuilding.CurrentDeck())
      for (const auto& slot : deck->Slots)
        if (!slot.IsEmpty() && slot.Content()->Id() == entry.Gear) ++equipped;
    for (int32_t n = entry.Quantity - equipped; n > 0; --n) {
      // Looked up again on each pass, because the copy equipped by the previous pass is no longer
      // a candidate.
      GearPtr gear = StepGears::FirstOwned(gears, entry.Gear, true);
      if (!gear) {
        auto data = std::make_shared<GearSerializer>();
        data->Level = 1;
        data->Rank = 1;
        gear = std::make_shared<Gear>(definition, std::move(data));
        // Added whether or not a slot is free. With a full deck the next pass finds this same
        // unequipped gear and creates no second one.
        gears.Add(gear);
      }
      if (deckbuilding.HasFreeSlot()) deckbuilding.Equip(gear);
    }
  }
  co_return;
}

engine::Task<> AddGearToStack::Execute(TutorialSystem& system) {
  if (!_gearViewSelector) throw engine::InvalidOperation("AddGearToStack has no gear view selector");
  std::optional<TutorialGearCard> card = _gearViewSelector->GetGearView();
  // A selector that picks nothing still pushes a default card, so the stack grows by exactly one
  // entry whenever this step runs to its end.
  system.PushData(card.value_or(TutorialGearCard{}));
  co_await engine::NextFrame();
}

engine::Task<> ClearAllInventory::Execute(TutorialSystem&) {
  // This test comes before any change, so a refused run leaves both the deck and the inventory
  // untouched.
  if (TutorialHelpers::AreMainTutorialsCompleted()) {
    engine::Log::Warning("ClearAllInventory runs only inside the first tutorials; the collection is kept.");
    co_await engine::NextFrame();
    co_return;
  }
  GearService& gears = StepGears::Require("ClearAllInventory");
  GearDeckbuilding& deckbuilding = gears.Deckbuilding();
  if (const auto* deck = deckbuilding.CurrentDeck()) {
    // Gathered before the first Unequip, since unequipping changes the very slots this loop walks.
    // The deck is emptied before the gears are removed so that no slot is left holding a gear the
    // inventory has lost.
    std::vector<GearPtr> equipped;
    for (const auto& slot : deck->Slots)
      if (!slot.IsEmpty()) equipped.push_back(slot.Content());
    for (const GearPtr& gear : equipped) deckbuilding.Unequip(gear);
  }
  // A copy of the list, because Remove shrinks the inventory while it works through what it was
  // given.
  const std::vector<GearPtr> owned(gears.Inventory().begin(), gears.Inventory().end());
  gears.Remove(owned);
  co_await engine::NextFrame();
}

engine::Task<> EquipNGears::Execute(TutorialSystem&) {
  GearDeckbuilding& deckbuilding = StepGears::Require("EquipNGears").Deckbuilding();
  // With 3 empty slots and 5 gears asked for, the count is 3. A full deck, or a number of zero or
  // less, ends the step at once without waiting a frame.
  const int32_t count = std::min(deckbuilding.GetEmptySlotAmount(), _numberOfGearsToEquip);
  if (!_curator || count <= 0) co_return;
  // The curator is asked once, before the first gear goes in, so its choice does not react to the
  // gears equipped here. The pause also follows the last gear.
  for (const GearPtr& gear : _curator->GetGears(count)) {
    deckbuilding.Equip(gear);
    co_await engine::WaitForSeconds(0.15f);
  }
}

engine::Task<> UnequipAllGears::Execute(TutorialSystem&) {
  // Calls the deck itself, where ClearAllInventory goes through GearDeckbuilding. A deck with 5
  // slots is emptied up to index 4, and without a current deck only the frame passes.
  if (auto* deck = StepGears::Require("UnequipAllGears").Deckbuilding().CurrentDeck())
    for (int32_t index = 0; index < std::min(8, deck->Count()); ++index) deck->Unequip(index);
  co_await engine::NextFrame();
}

engine::Task<> EnsureSpecificGearsInInventory::Execute(TutorialSystem&) {
  GearService& gears = StepGears::Require("EnsureSpecificGearsInInventory");
  RewardSystem& rewards = Rewards("EnsureSpecificGearsInInventory");
  // An equipped copy counts as owned here. The lookup runs just before each grant, so an id listed
  // twice finds the copy granted for its first mention.
  for (ItemNames id : _targetGearNames)
    if (!StepGears::FirstOwned(gears, id, false)) GrantOne(rewards, Definition(gears, id, "EnsureSpecificGearsInInventory"));
  co_await engine::NextFrame();
}

engine::Task<> EnsureNGearsInInventory::Execute(TutorialSystem&) {
  GearService& gears = StepGears::Require("EnsureNGearsInInventory");
  RewardSystem& rewards = Rewards("EnsureNGearsInInventory");
  // Worked out once, before any grant: a minimum of 8 with 5 non-dummy gears gives 3 grants. A
  // negative shortfall skips the loop.
  const int32_t shortfall = _minimumGearCount - CountNonDummy(gears);
  // Also keeps the modulo in the loop below from dividing by zero.
  if (shortfall > 0 && gears.Inventory().Count() == 0) {
    engine::Log::Warning("EnsureNGearsInInventory: the inventory is empty, so there is no gear to copy.");
  } else {
    // Each grant adds a gear, so the inventory grows as the loop goes round it.
    for (int32_t i = 0; i < shortfall; ++i) {
      // With gears A and B and a shortfall of 3, the indexes are 0 % 2, 1 % 3 and 2 % 4, so A, B
      // and then the new copy of A are the models. The reference points into the inventory, so its
      // id is read before the grant changes that list.
      const GearPtr& model = gears.Inventory()[i % gears.Inventory().Count()];
      GrantOne(rewards, Definition(gears, model->Id(), "EnsureNGearsInInventory"));
    }
  }
  co_await engine::NextFrame();
}

engine::Task<> EnsureNGearsOfRarity::Execute(TutorialSystem& system) {
  if (!_migrationDataGetter) throw engine::InvalidOperation("EnsureNGearsOfRarity has no migration values getter");
  const MigrationValues values = _migrationDataGetter->Get(system);
  GearService& gears = StepGears::Require("EnsureNGearsOfRarity");
  RewardSystem& rewards = Rewards("EnsureNGearsOfRarity");
  // Not tested for null, because Rewards has already thrown if the service is missing.
  auto* items = BaseGameContext::Get<ItemService>();
  auto* drops = BaseGameContext::Get<RewardDropService>();
  if (!drops) throw engine::InvalidOperation("EnsureNGearsOfRarity needs the reward drops");
  // The position in this array is the rarity index passed to GetRarity below, so the order of the
  // rows must match the item service's rarities.
  const std::array<std::pair<int32_t, const RewardSO*>, 5> wanted{{{values.CommonAmount, drops->CommonDrop()},
                                                                   {values.UncommonAmount, drops->UncommonDrop()},
                                                                   {values.RareAmount, drops->RareDrop()},
                                                                   {values.EpicAmount, drops->EpicDrop()},
                                                                   {values.LegendaryAmount, drops->LegendaryDrop()}}};
  std::array<int32_t, 5> owned{};
  // All rarities are counted before the first grant, so the grants made for one rarity do not
  // alter the number owed for another.
  for (int32_t rarity = 0; rarity < 5; ++rarity) owned[rarity] = CountNonDummy(gears, items->GetRarity(rarity));
  for (int32_t rarity = 0; rarity < 5; ++rarity) {
    const auto [amount, drop] = wanted[rarity];
    // An amount of 4 with 1 owned claims three times. A rarity without a drop is skipped silently.
    for (int32_t n = amount - owned[rarity]; n > 0 && drop; --n) {
      std::vector<RewardData> granted = rewards.Claim(*drop, 1, TransactionLocation::MigrationCompensation);
      // Only the first reward of a claim is looked at. If it is not a gear the step throws, and
      // the gears granted up to then stay with the player.
      auto gear = granted.empty() ? nullptr : std::dynamic_pointer_cast<Gear>(granted.front().Item);
      if (!gear) throw engine::InvalidOperation("EnsureNGearsOfRarity: a rarity's drop gave no gear");
      // Set in place: taking the gear out and back would drop it from the
      // summon record's claimed gears.
      gears.UpgradeSystem().SetGearRankAndLevel(gear, 1, 1);
    }
  }
  co_await engine::NextFrame();
}

std::unique_ptr<ITransaction> GiveEnoughCurrencyForGearUpgrade::Levelup(const GearUpgradeSystem& upgrades,
                                                                       const Gear& gear) const {
  // The second argument is a number of levels on this path and an amount of experience on the
  // other.
  if (RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate) return upgrades.GetLevelupTransaction(gear, _level);
  // The spare is a copy of the gear as it is granted: fed to it, it brings
  // its own experience with the faction bonus.
  return upgrades.GetLevelupTransaction(gear, static_cast<double>(upgrades.GetSacrificeExp(gear, gear)));
}

engine::Task<> GiveEnoughCurrencyForGearUpgrade::Execute(TutorialSystem&) {
  TutorialData* progress = CairnManager::Find<TutorialData>();
  if (!progress) throw engine::InvalidOperation("GiveEnoughCurrencyForGearUpgrade needs the tutorial record");
  // Only the presence of the key matters, not the stored value. Steps that share an `_id`
  // therefore share a single top-up.
  if (!progress->MissionResults.contains(_id)) {
    GearService& gears = StepGears::Require("GiveEnoughCurrencyForGearUpgrade");
    // A local gear used only to work out the price; it does not enter the inventory.
    const Gear gear = Definition(gears, _gear, "GiveEnoughCurrencyForGearUpgrade").AsGear(1, 1);
    for (const CurrencyPrice& price : PricesOf(*Levelup(gears.UpgradeSystem(), gear)))
      // What is missing, in one grant: the player then holds the price exactly.
      if (price.Currency && price.Price > price.Currency->Amount())
        price.Currency->Add(price.Price - price.Currency->Amount());
    // Set even when nothing was missing, so a player who could already pay is not topped up later,
    // after spending the currency.
    progress->MissionResults[_id] = true;
    // Saved now: a restart before the record's next save would top up again.
    progress->Save();
  }
  co_await engine::NextFrame();
}

engine::Task<> EnableChapterEnvironment::Execute(TutorialSystem&) {
  // Each half is optional: a scene without one of these objects still gets the other switched on.
  if (auto* firePit = PreGameFirePitCharacterManager::Instance()) firePit->SetEnableChildren(true);
  if (auto* chapter = ChapterSetupController::Instance()) chapter->SetEnableEnvironment(true);
  co_await engine::NextFrame();
}

namespace CollectionSteps {

// Ties the type name used in JSON to the class built for it. A step left out here cannot be
// created by name, and renaming a string breaks data that uses the old one.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<AddGearsToInventory>("AddGearsToInventory");
  Polymorphic<ATutorialStep>::Register<AddAndEquipGears>("AddAndEquipGears");
  Polymorphic<ATutorialStep>::Register<AddGearToStack>("AddGearToStack");
  Polymorphic<ATutorialStep>::Register<ClearAllInventory>("ClearAllInventory");
  Polymorphic<ATutorialStep>::Register<EquipNGears>("EquipNGears");
  Polymorphic<ATutorialStep>::Register<UnequipAllGears>("UnequipAllGears");
  Polymorphic<ATutorialStep>::Register<EnsureSpecificGearsInInventory>("EnsureSpecificGearsInInventory");
  Polymorphic<ATutorialStep>::Register<EnsureNGearsInInventory>("EnsureNGearsInInventory");
  Polymorphic<ATutorialStep>::Register<EnsureNGearsOfRarity>("EnsureNGearsOfRarity");
  Polymorphic<ATutorialStep>::Register<GiveEnoughCurrencyForGearUpgrade>("GiveEnoughCurrencyForGearUpgrade");
  Polymorphic<ATutorialStep>::Register<EnableChapterEnvironment>("EnableChapterEnvironment");
}

}  // namespace CollectionSteps
