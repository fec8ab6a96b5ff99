/*
 * Builds the inputs and recording services for the items tests: a catalogue, drop tables, random
 * draws, and recorders for claims, analytics and flying currency. The service from MakeCatalogue
 * holds the definitions, while drops, test items and the rewards reported by RecordingProcessor
 * refer to them by pointer or reference, so it has to outlive them. Simple, Advanced and Nested
 * make single drops, Drops gathers them in a list and Table takes that list over. The recorders
 * keep what they receive in public members, which a test reads after running the code.
 */
#pragma once
// Shared pieces of the items tests: a small catalogue, claim processors that
// record what they were handed, scripted draws and table builders.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace items_test {

// Rarities are numbered by position, so GearArrow gets order 0 and GearBone order 1, while
// GearFire names none.
inline constexpr const char* kCatalogue = R"({
  "Rarities": [{"Id": "common_rarity"}, {"Id": "rare_rarity"}],
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "SpriteIndex": 0},
    {"$type": "CurrencySO", "Id": "GreenCoins", "SubType": "soft_currency", "SpriteIndex": 1},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2},
    {"$type": "CurrencySO", "Id": "SkipTicket", "SubType": "consumable", "SpriteIndex": 6},
    {"$type": "ScriptableGear", "Id": "GearArrow", "Multiplayable": false, "Rarity": "common_rarity"},
    {"$type": "ScriptableGear", "Id": "GearBone", "Multiplayable": false, "Rarity": "rare_rarity"},
    {"$type": "ScriptableGear", "Id": "GearFire", "Multiplayable": false}
  ]})";

// The task is discarded, so lookups right after this call rely on the initialization ending before
// InitializeAsync returns.
inline std::unique_ptr<ItemService> MakeCatalogue(std::string_view text = kCatalogue) {
  ItemCatalogueSetup::Register();
  auto service = std::make_unique<ItemService>(ItemServiceSO::FromText(text));
  (void)service->InitializeAsync(nullptr);
  return service;
}

// Every record the reward tables read, with its built-in values.
inline void RegisterRewardRecords(RemoteConfigService& configs) {
  // The lambda deduces R from the pointer, so Register receives a unique_ptr to the concrete
  // record class and takes over the object made by new.
  auto add = [&configs]<class R>(R* record) { configs.Register(std::unique_ptr<R>(record)); };
  add(new BlueCoinsLevelWinningRewards);
  add(new GreenCoinsLevelWinningRewards);
  add(new MysteryTokenLevelWinningRewards);
  add(new SpecialTokenLevelWinningRewards);
  add(new CommonDummyLevelWinningRewards);
  add(new UncommonDummyLevelWinningRewards);
  add(new CommonGxpLevelWinningRewards);
  add(new UncommonGxpLevelWinningRewards);
  add(new LosingPayoutRatioPerLevel);
  add(new GemsChapterRewards);
  add(new MysteryTokenChapterRewards);
  add(new SpecialTokenChapterRewards);
  add(new RankUpCharmChapterRewards);
  add(new GearLevelWinningRewards);
  add(new GemsEliteEnnemiesRewards);
  add(new MysteryTokenEliteEnnemiesRewards);
  add(new GemsDailyQuestRewards);
  add(new GemsWeeklyQuestRewards);
  add(new GearGxpUpgradeSystem);
  add(new ABTestingSkillTreeImprovement);
}

// A runtime item that only knows its definition.
class TestItem final : public Items::Item {
 public:
  // Keeps a reference, not a copy, so passing a temporary definition would leave the item
  // dangling.
  explicit TestItem(const ItemSO& settings) : _settings(settings) {}
  const ItemSO* Settings() const override { return &_settings; }

 private:
  const ItemSO& _settings;
};

// Holds the id instead of a pointer to the definition, so an entry can be read after the catalogue
// is gone.
struct Handed {
  ItemNames id;
  double amount;
  RewardOptionList options;
};

// Grants nothing; records every hand-over and reports one reward for it.
class RecordingProcessor final : public IItemSystem {
 public:
  explicit RecordingProcessor(Types type) : _type(type) {}
  Types Type() const override { return _type; }
  void Claim(const ItemSO& item, double amount, const RewardOptionList& options,
             const RegisterRewardData& registerReward) override {
    // Recorded before the callback runs, so code inside registerReward already finds this
    // hand-over in the list.
    handed.push_back({item.Id, amount, options});
    // Amount and options are passed on unchanged. The new item refers to the claimed definition,
    // which must live as long as the reward is used.
    registerReward({std::make_shared<TestItem>(item), amount, options});
  }
  std::vector<Handed> handed;
  // The ids come in hand-over order with repeats kept, so one comparison checks both order and
  // count.
  std::vector<ItemNames> Ids() const {
    std::vector<ItemNames> ids;
    for (const auto& h : handed) ids.push_back(h.id);
    return ids;
  }

 private:
  Types _type;
};

// Hands out queued draws; when a queue is empty it draws from a seeded generator.
class ScriptedRandom final : public RewardRandom {
 public:
  // One queue serves both kinds of float draw, so values must be queued in the order in which the
  // tested code calls Range and Value.
  std::deque<float> floats;  // for Range(float, float) and Value()
  std::deque<int32_t> ints;
  // The seeded draw is an argument and is made before Next looks at the queue, so the generator
  // advances even when a scripted value is used. A scripted value is returned as it stands,
  // without regard to the limits: 0.9 queued for Range(0, 0.5) gives 0.9.
  float Range(float min, float max) override { return Next(floats, _seeded.Range(min, max)); }
  int32_t Range(int32_t min, int32_t max) override { return Next(ints, _seeded.Range(min, max)); }
  float Value() override { return Next(floats, _seeded.Value()); }

 private:
  // Takes from the front and removes the value, so each queued draw is used once and in order. An
  // empty queue is no error and gives the fallback.
  template <class T>
  static T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }
  // The fixed seed repeats the same fallback draws from run to run, as long as the calls come in
  // the same order.
  engine::SeededRandom _seeded{12345};
};

// The amount is one fixed number here; Advanced and Nested take a DropRange.
inline std::unique_ptr<ItemDrop> Simple(const ItemSO& item, float weight, double amount) {
  auto drop = std::make_unique<SimpleDrop>();
  drop->Item = &item;
  drop->Weight = weight;
  drop->Amount = amount;
  return drop;
}

inline std::unique_ptr<ItemDrop> Advanced(const ItemSO& item, float weight, DropRange amount) {
  auto drop = std::make_unique<AdvancedDrop>();
  drop->Item = &item;
  drop->Weight = weight;
  drop->Amount = amount;
  return drop;
}

// An entry that owns its nested table.
inline std::unique_ptr<ItemDrop> Nested(std::unique_ptr<RewardSO> table, float weight, DropRange amount) {
  auto drop = std::make_unique<AdvancedDrop>();
  drop->Table = std::move(table);
  // Read from the drop after the move, because the parameter table is empty by now and its get()
  // would give null. Item and Table point to the same object, owned through Table.
  drop->Item = drop->Table.get();
  drop->Weight = weight;
  drop->Amount = amount;
  return drop;
}

// Takes ownership of the drops. The list is moved on because a unique_ptr cannot be copied.
inline std::unique_ptr<RewardSO> Table(DropStrategy strategy, bool unique,
                                       std::vector<std::unique_ptr<ItemDrop>> drops) {
  auto table = std::make_unique<RewardSO>();
  table->DropStrategy = strategy;
  table->DropShouldBeUnique = unique;
  table->Drops = std::move(drops);
  return table;
}

// The drops come as a parameter pack because a braced initializer list has const elements, from
// which a unique_ptr cannot be moved. The fold over the comma operator runs left to right and so
// keeps the argument order.
template <class... D>
std::vector<std::unique_ptr<ItemDrop>> Drops(D... drops) {
  std::vector<std::unique_ptr<ItemDrop>> list;
  (list.push_back(std::move(drops)), ...);
  return list;
}

// An analytics service that records what it is told.
class RecordingAnalytics final : public Interfaces::IService, public IItemAnalytics {
 public:
  std::string Name() const override { return "RecordingAnalytics"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void ItemTransaction(const Items::Item& item, double amount, TransactionLocation location) override {
    events.push_back({item.Id(), amount, location});
  }
  // Counts the batch once and passes each reward to the single-item overload, so three rewards add
  // one to batches and three to events. An empty list still counts as a batch.
  void ItemTransaction(const std::vector<RewardData>& rewards, TransactionLocation location) override {
    ++batches;
    for (const auto& reward : rewards) ItemTransaction(*reward.Item, reward.Amount, location);
  }
  // The rarity is not recorded, so dummies of different rarities give events with the same id.
  void DummyTransaction(const RaritySO&, double amount, TransactionLocation location) override {
    events.push_back({ItemNames::GearDummy, amount, location});
  }
  // Only the product goes into the entry; the offer type, the location and the flag cannot be
  // checked through this recorder.
  void IAPOpportunityShown(const std::string& product, OfferType, TransactionLocation, bool) override {
    store.push_back("shown " + product);
  }
  void IAPPurchased(const std::string& product, OfferType, TransactionLocation, bool) override {
    store.push_back("purchased " + product);
  }
  struct Event {
    ItemNames id;
    double amount;
    TransactionLocation location;
  };
  std::vector<Event> events;
  std::vector<std::string> store;
  int batches = 0;
};

// A flying-currency service that records what it is asked.
class RecordingFlight final : public Interfaces::IService, public IFlyingCurrency {
 public:
  std::string Name() const override { return "RecordingFlight"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void PrepareBurst(ItemNames id) override {
    calls.push_back("prepare " + std::string(engine::json::EnumToString(id)));
  }
  // Five blue coins are written as "burst 5 BlueCoins"; the position and the options are left out.
  void BurstCurrency(int32_t amount, engine::Vector2, ItemNames id, const RewardOptionList&) override {
    calls.push_back("burst " + std::to_string(amount) + " " + std::string(engine::json::EnumToString(id)));
  }
  void SetForceSideInventory(bool force) override { forceSideInventory = force; }
  // Stores the address only, and one holder may be listed under several ids.
  void RegisterHolder(ItemNames id, IAttractorHolder& holder) override {
    holders.push_back({id, &holder});
  }
  // Removes by address, so a holder registered for two ids loses both entries in one call, and an
  // unknown holder changes nothing.
  void UnregisterHolder(IAttractorHolder& holder) override {
    std::erase_if(holders, [&](const auto& entry) { return entry.second == &holder; });
  }
  void ReturnParticle(UIParticle&) override { ++returned; }
  std::vector<std::string> calls;
  bool forceSideInventory = false;
  std::vector<std::pair<ItemNames, IAttractorHolder*>> holders;
  int returned = 0;
};

}  // namespace items_test
