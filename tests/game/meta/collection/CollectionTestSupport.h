#pragma once
// A game context for the collection's tests: the session manager with the
// player's records, the shipped item catalogue, the currencies, the event bus
// and the gear service over settings the test chooses (a small upgrade table
// by default). Remote records keep their built-in values; a test that changes
// one gets it back at tear-down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/SecureStore.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace collection_test {

// One rarity's ranks by their maximum levels, with these curve ends.
inline UpgradeInfos Rarity(std::vector<int16_t> maxLevels, float startPower = 100, float finalPower = 1000,
                           float startXp = 50, float finalXp = 5000, float selling = 200) {
  UpgradeInfos infos{.StartUpgradeXPCost = startXp, .FinalUpgradeXPCost = finalXp, .StartSellingXPValue = selling,
                     .StartPower = startPower, .FinalPower = finalPower};
  for (size_t k = 0; k < maxLevels.size(); ++k)
    infos.RankInfos.push_back(RankUpgradeInfos{.MaxLevel = maxLevels[k], .LevelupPrice = 2.5,
                                               .RankupCharmPrice = static_cast<int32_t>(10 * k),
                                               .RankupBlueCoinsPrice = static_cast<int32_t>(1000 * k)});
  return infos;
}

// Every rarity the same.
inline DeckbuildingInfos Table(const UpgradeInfos& rarity, float sameFactionBonus = 1.5f) {
  return DeckbuildingInfos{.RarityUpgradeInfos = std::vector<UpgradeInfos>(5, rarity), .SameFactionXPBonus = sameFactionBonus};
}

class CollectionTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    engine::SecureStore::Set(&secure);
    settings.EquipableAmount = 8;
    settings.Infos = Table(Rarity({10, 10, 10}));
    settings.DummiesExpByRarity = DummiesExpValue::ToDummiesExpValue(DummySacrificeExpConfig{});
  }
  void TearDown() override {
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>() = GearGxpUpgradeSystem{};
    RemoteConfigOrDefaults<DeckbuildingConfig>() = DeckbuildingConfig{};
    RemoteConfigOrDefaults<ABTestingFTUE>() = ABTestingFTUE{};
    CoreServicesTest::TearDown();
    engine::SecureStore::Set(nullptr);
  }

  // Starts the context (on the session manager a test made, if any); the gear
  // service loads an empty collection.
  void Boot() {
    if (!cairn) cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    CreateContext([this](Services::ServiceLocator& services) {
      ItemCatalogueSetup::Register();
      auto catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
      const GearSystemSO shipped = GearSystemSO::Load(*catalogue);
      settings.CoreGear = shipped.CoreGear;
      settings.CommonDummyDrop = shipped.CommonDummyDrop;
      settings.UncommonDummyDrop = shipped.UncommonDummyDrop;
      settings.RareDummyDrop = shipped.RareDummyDrop;
      settings.EpicDummyDrop = shipped.EpicDummyDrop;
      settings.LegendaryDummyDrop = shipped.LegendaryDummyDrop;
      settings.GxpByRarity = shipped.GxpByRarity;
      if (firstServices) firstServices(services);
      services.Add(*cairn)
          .Add(std::make_unique<NotificationService>())
          .Add(std::move(catalogue))
          .Add(std::make_unique<Items::CurrencyService>())
          .Add(std::make_unique<GearService>(settings));
      if (moreServices) moreServices(services);
    });
    ASSERT_TRUE(CoreServicesTest::Boot());
    items = BaseGameContext::Get<ItemService>();
    currencies = BaseGameContext::Get<Items::CurrencyService>();
    gears = BaseGameContext::Get<GearService>();
    items->Reward().RegisterClaimProcessor(*currencies);
    items->Reward().RegisterClaimProcessor(*gears);
    Record().Gears.clear();
    Record().Decks.clear();
    gears->LoadGears();
  }

  GearData& Record() { return *cairn->GetData<GearData>(); }
  const ScriptableGear& Definition(ItemNames id) { return items->Get<ScriptableGear>(id); }
  // A gear added to the collection at that rank and level.
  GearService::GearPtr Own(ItemNames id, int32_t rank = 1, int32_t level = 1, float exp = 0) {
    auto gear = std::make_shared<Gear>(Definition(id), nullptr);
    gear->Data->Rank = static_cast<int16_t>(rank);
    gear->Data->Level = static_cast<int16_t>(level);
    gear->Data->Exp = exp;
    gears->Add(gear);
    return gear;
  }
  void SetLevelCounter(int32_t level) { cairn->GetData<GameParams>()->AnalyticsTracking = level; }
  // Every post of `event` from now on, as its payloads.
  std::vector<NotificationEventData>& Record(const NotificationEvent& event) {
    auto& posts = received.emplace_back(std::make_unique<std::vector<NotificationEventData>>());
    subscriptions.push_back(BaseGameContext::Get<NotificationService>()->Subscribe(
        event, [list = posts.get()](NotificationEventData data) { list->push_back(std::move(data)); }));
    return *posts;
  }

  engine::MemorySecureStore secure;
  GearSystemSO settings;
  // Registered before the session manager (the remote configurations the
  // currencies read), and after the gear service.
  std::function<void(Services::ServiceLocator&)> firstServices, moreServices;
  CairnManager* cairn = nullptr;
  ItemService* items = nullptr;
  Items::CurrencyService* currencies = nullptr;
  GearService* gears = nullptr;
  std::vector<std::unique_ptr<std::vector<NotificationEventData>>> received;
  std::vector<engine::Subscription> subscriptions;
};

}  // namespace collection_test
