#pragma once
// The player's gears: the claim processor of gear items, the inventory built
// from GearData (records whose item id has no definition stay in the record,
// out of the inventory), the deck builder and the upgrade rules, additions
// and removals that keep GearData and the decks in step, and the badges of
// newly obtained gears.
//
// Seams for the screens and summons: `Inventory()` and its add/remove events,
// `Deckbuilding()` with its equip events, `UpgradeSystem()` with its prices,
// changes and `onUpgrade`/`onFeedGear`, and `onNotifUpdate` for badges.
// Every load (start-up, then before each scene) builds new gears, a new deck
// builder and new upgrade rules: holders of the old ones fetch them again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardSources.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearDeckbuilding.h"
#include "game/meta/collection/GearSystem.h"
#include "game/meta/collection/GearSystemSO.h"
#include "game/meta/collection/GearUpgradeSystem.h"
#include "game/meta/collection/Inventory.h"

class GearService final : public Interfaces::IService,
                          public IItemSystem,
                          public ISceneAwareService,
                          public IInventoryHolder<Gear>,
                          public IGearSystem,
                          public IDummyDrops {
 public:
  using GearPtr = std::shared_ptr<Gear>;
  // Most gears one claim makes: a larger amount is refused as a mistake.
  static constexpr double kMaxClaimAmount = 1000;

  explicit GearService(GearSystemSO settings);
  ~GearService() override;

  std::string Name() const override { return "GearService"; }
  bool IsInitialized() const override { return _initialized; }
  // Reads the definitions and the remote tables, loads the gears and raises
  // the shared record's best deck power.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string) override { co_return; }
  // Every scene starts from gears built afresh: a restart may have replaced GearData.
  engine::Task<> OnBeforeSceneLoadAsync(std::string) override {
    LoadGears();
    co_return;
  }

  Types Type() const override { return Types::Gear; }
  // ceil(amount) new gears at level 1 (a rank option sets their rank, a
  // rarity option their rarity), each added, registered and badged; then one
  // badge notice. A negative, non-finite or huge amount is refused (logged).
  void Claim(const ItemSO& item, double amount, const RewardOptionList& options,
             const RegisterRewardData& registerReward) override;
  // The whole part of amount new gears, badged, neither owned nor saved.
  std::vector<RewardData> ClaimWithoutAdd(const ItemSO& item, double amount, const RaritySO* rarity);

  double GetTotalPower() const override;
  // The inventory, the deck builder and the upgrade rules exist from the
  // first load (at initialisation) on.
  ::Inventory<Gear>& Inventory() override { return *_inventory; }
  const ::Inventory<Gear>& Inventory() const { return *_inventory; }
  GearDeckbuilding& Deckbuilding() { return *_deckbuilding; }
  const GearDeckbuilding& Deckbuilding() const { return *_deckbuilding; }
  GearUpgradeSystem& UpgradeSystem() { return *_upgradeSystem; }
  const GearUpgradeSystem& UpgradeSystem() const { return *_upgradeSystem; }
  const GearSystemSO& Settings() const { return _settings; }
  const RewardSO* CommonDummyDrop() const override { return _settings.CommonDummyDrop.get(); }
  const RewardSO* UncommonDummyDrop() const override { return _settings.UncommonDummyDrop.get(); }
  const RewardSO* GetDummyDropByRarity(const RaritySO* rarity) const override {
    return _settings.GetDummyDropByRarity(rarity);
  }
  const DeckbuildingInfos& Infos() const { return _infos; }
  const std::vector<const ScriptableGear*>& CoreGear() const { return _settings.CoreGear; }
  const std::vector<ScriptableGear*>& GearSettings() const { return _gearSettings; }
  const ScriptableGear* TryGetValue(ItemNames id) const;

  // The gears not in the current deck, in inventory order.
  std::vector<GearPtr> Unequipped() const;
  bool Holds(ItemNames id) const;

  // Rebuilds the inventory, the deck builder and the upgrade rules from GearData.
  void LoadGears();
  // Counts the loads: who follows the inventory, the deck builder or the
  // upgrade rules fetches them again when it changes.
  uint64_t Loads() const { return _loads; }
  // Each saves GearData.
  void Add(const GearPtr& gear);
  void Add(const std::vector<GearPtr>& gears);
  // Also forgets the id's first claim when this was its last copy.
  void Remove(const GearPtr& gear);
  // One save; claimed ids are kept.
  void Remove(const std::vector<GearPtr>& gears);

  // True while the player may start a fight with an incomplete deck: the
  // override, or a level counter below 3 in the first-time test, below 2 otherwise.
  bool IgnoreDeckSlotRestrictions() const;
  void SetIgnoreDeckSlotRestrictions(bool value) { _ignoreDeckSlotRestrictionsOverride = value; }
  // A free first level-up and no deck-slot condition in the upgrade screens;
  // false after every load; tutorials and debug tools set it.
  bool IgnoreDeckUpgradeRestrictions = false;

  engine::Event<> onNotifUpdate;

  // Where each inventory gear's record stands in GearData.Gears: deck entries
  // are indexes of that list, which has more entries than the inventory when
  // some saved ids have no definition.
  int32_t SavedIndexOf(int32_t inventoryIndex) const;
  int32_t InventoryIndexOfSaved(int32_t savedIndex) const;

 private:
  void LoadConfigs();
  // The remote GXP ranges into the first drop of each GXP card table.
  void WriteGxpCardRanges() const;
  // Marks a first claim New and announces it; records the claim.
  void UpdateNotif(Gear& gear);
  const RaritySO* RarityOfRecord(const GearSerializer& record, const ScriptableGear& definition) const;
  void RemoveFromInventory(const GearPtr& gear);
  void SaveGearData() const;

  GearSystemSO _settings;
  std::vector<DummiesExpValue> _dummiesExpValue;
  std::vector<ScriptableGear*> _gearSettings;
  std::vector<ScriptableGear*> _gearDictionnary;  // by item id + 1
  DeckbuildingInfos _infos;
  bool _ignoreDeckSlotRestrictionsOverride = false;
  std::unique_ptr<::Inventory<Gear>> _inventory = std::make_unique<::Inventory<Gear>>();
  std::vector<int32_t> _savedIndexes;  // by inventory index
  std::unique_ptr<GearDeckbuilding> _deckbuilding;
  std::unique_ptr<GearUpgradeSystem> _upgradeSystem;
  bool _initialized = false;
  uint64_t _loads = 0;
};
