#pragma once
// Shared pieces of the boss-mode tests: a small boss asset and mission list,
// and a context with the records, timers, catalogue and currencies the boss
// mode needs, where a boss-mode service starts as a session would.
#include <memory>
#include <string>

#include "engine/io/SecureStore.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/BossSave.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace boss_test {

// Wolf: 10 levels per tier, unlocks the next at 5; level i (from 0) of tier t
// pays 10 + flat and 100 + flat blue coins, and win-only green coins.
// Golem: 3 levels per tier. Count: 10 levels per tier.
inline std::string Asset() {
  auto levels = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += (i ? "," : "") + std::string(R"({"level":)") + std::to_string(i + 1) +
              R"(,"number_fights":4,"TicketCost":5,"TicketRestore":5})";
    return text;
  };
  auto rewards = [](int entries) {
    std::string text;
    for (int i = 0; i < entries; ++i)
      text += (i ? "," : "") + std::string(R"([{"item":"BlueCoins","amount":)") + std::to_string(10 + i) +
              R"(},{"item":"BlueCoins","amount":)" + std::to_string(100 + i) +
              R"(},{"item":"GreenCoins","amount":7,"win_only":true}])";
    return text;
  };
  return R"({"MaxTicketCapping":60,"InitialAmountOfTickets":10,"FreeTicketIntervalMinutes":30,"MaxHardModeLevel":2,)"
         R"("BossInfo":[)"
         R"({"name":"Wolf","lockedDuration":3600,"nbLevelsPerMode":10,"NextChapterUnlockLevel":5,"levels":[)" +
         levels(10) + R"(],"rewards":[)" + rewards(40) + R"(]},)" +
         R"({"name":"Golem","lockedDuration":60,"nbLevelsPerMode":3,"NextChapterUnlockLevel":2,"levels":[)" +
         levels(3) + R"(],"rewards":[)" + rewards(12) + R"(]},)" +
         R"({"name":"Count","nbLevelsPerMode":10,"levels":[)" + levels(10) + R"(],"rewards":[)" + rewards(40) +
         R"(]}]})";
}

inline BossMissionSO Mission(std::string id, bool foreshadowed = false) {
  BossMissionSO mission;
  mission.ChapterSettings.ID = "boss_chapter_" + id;
  mission.ChapterSettings.Levels = {"Battle/Levels/Authored/Boss_Wolf"};
  mission.LevelID = std::move(id);
  mission._isForeshadowed = foreshadowed;
  return mission;
}

inline BossMissionSettingsSO Missions() {
  BossMissionSettingsSO settings;
  settings.AllBossMissions = {Mission("Wolf"), Mission("Golem"), Mission("Count"), Mission("Soon", true)};
  return settings;
}

inline BossModeConfig LoadedConfig(const std::string& asset = Asset(),
                                   const BossLevelConfigurationData& remote = BossLevelConfigurationData()) {
  BossModeConfig config(asset);
  config.LoadBossesConfig(remote);
  return config;
}

// The context of a session with loaded records; the boss-mode service is
// started by the test, after it has set the records up.
class BossContextTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    engine::SecureStore::Set(&secure);
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    CreateContext([this](Services::ServiceLocator& services) {
      ItemCatalogueSetup::Register();
      auto catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
      items = catalogue.get();
      auto currencyService = std::make_unique<Items::CurrencyService>();
      currencies = currencyService.get();
      services.Add(*cairn)
          .Add(std::make_unique<RemoteConfigService>())
          .Add(std::make_unique<NotificationService>())
          .Add(std::make_unique<TimerManager>(cairn->TimerSaveStore()))
          .Add(std::make_unique<SaveGameService>(DataFolder()))
          .Add(std::move(catalogue))
          .Add(std::move(currencyService))
          .Add(std::make_unique<DifficultyService>());
    });
    ASSERT_TRUE(Boot());
    items->Reward().RegisterClaimProcessor(*currencies);
  }
  void TearDown() override {
    CoreServicesTest::TearDown();  // the context goes first: it lists the boss mode
    boss.reset();
  }

  // Starts the boss mode as a session start does, and adds it to the context.
  BossModeService& StartBossMode(BossMissionSettingsSO missions = Missions()) {
    boss = std::make_unique<BossModeService>(std::move(missions), BossModeConfig(Asset()));
    engine::Task<> init = boss->InitializeAsync(nullptr);
    engine::Task<> post = boss->PostInitializeAsync();
    context->Registry().Add(*boss);
    return *boss;
  }
  BossSave& Save() { return *cairn->GetData<BossSave>(); }
  double Tickets() const { return currencies->GetAmount(ItemNames::BossModeTicket); }
  void SetTickets(double amount) {
    currencies->Consume(ItemNames::BossModeTicket, Tickets());
    currencies->Add(ItemNames::BossModeTicket, amount);
  }
  const BossMissionSO& MissionAt(size_t index) const { return boss->GetBossMissions()[index]; }

  engine::MemorySecureStore secure;
  CairnManager* cairn = nullptr;
  ItemService* items = nullptr;
  Items::CurrencyService* currencies = nullptr;
  std::unique_ptr<BossModeService> boss;
};

}  // namespace boss_test
