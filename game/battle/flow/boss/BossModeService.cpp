/*
 * Builds the progression and ticket sub-services of the boss mode and answers the questions that
 * need them together with the rest of the game context. Initialisation loads the configuration,
 * then creates the progression, then the tickets, which hold a reference to the progression;
 * post-initialisation starts the ticket restore. The sub-services and the leaderboard look up the
 * same save record at each use. Badge and quest queries walk the mission list and stop at the
 * first mission that qualifies.
 */
#include "game/battle/flow/boss/BossModeService.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/boss/BossModeDifficultySettings.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/BossSave.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/data/profile/PlayerProfileManager.h"

namespace {

// For services that initialisation can't do without: a missing one throws with its name. The
// queries further down use Find directly and fall back to a default instead.
template <class T>
T& Required(const char* what) {
  T* service = ContextLookup::Find<T>();
  if (!service) throw engine::NullReference(std::string("BossModeService needs the context's ") + what + ".");
  return *service;
}

}  // namespace

BossModeService::BossModeService(BossMissionSettingsSO missions, BossModeConfig config)
    : _bossMissionsSettings(std::move(missions)), _bossModeConfig(std::move(config)) {
  // Both default hooks look their targets up when called, so this object can be built before those
  // services exist. Until then the power reads 0 and no score is written.
  deckPower = [] {
    const GearService* gears = ContextLookup::Find<GearService>();
    return gears && gears->IsInitialized() ? gears->GetTotalPower() : 0.0;
  };
  leaderboardWriter = [](const std::string& leaderboardId, int64_t score) {
    CairnManager* cairn = CairnManager::Instance();
    if (::LeaderboardManager* leaderboards = cairn ? cairn->LeaderboardManager() : nullptr)
      leaderboards->SetPersonalLeaderboardRecord(score, leaderboardId);
  };
}

BossModeService::BossModeService()
    : BossModeService(BossMissionSettingsSO::LoadAsset(), BossModeConfig::FromAsset()) {}

// Members are destroyed in reverse order of declaration: tickets before progression, and both
// before the configuration and missions they refer to.
BossModeService::~BossModeService() = default;

engine::Task<> BossModeService::InitializeAsync(IInitializeData*) {
  // Must precede the sub-services: the progression's constructor already reads levels per tier for
  // its migration.
  _bossModeConfig.LoadBossesConfig(RemoteConfigOrDefaults<BossLevelConfigurationData>());
  ItemService& items = Required<ItemService>("item service");
  // Looked up afresh at each call, so neither sub-service keeps a pointer to a record that may
  // since have been replaced.
  auto save = [] { return CairnManager::Find<BossSave>(); };
  _bossModeProgressionSubService = std::make_unique<BossModeProgressionSubService>(
      _bossModeConfig, _bossMissionsSettings, &items, save, [this] { UpdateLeaderboard(); });
  _bossModeTicketSubService = std::make_unique<BossModeTicketSubService>(BossModeTicketSubService::Links{
      _bossModeConfig, *_bossModeProgressionSubService, Required<Items::CurrencyService>("currency service"),
      items.Reward(), Required<TimerManager>("timer manager"), save});
  UpdateLeaderboard();
  // Set last, because the sub-service accessors dereference their pointers unchecked. If a
  // required service is missing, the exception leaves this false.
  _initialized = true;
  co_return;
}

engine::Task<> BossModeService::PostInitializeAsync() {
  _bossModeTicketSubService->PostInitialize();
  co_return;
}

const ABTesting_BossModeImprovement& BossModeService::BossModeImprovementConfig() {
  return RemoteConfigOrDefaults<ABTesting_BossModeImprovement>();
}
bool BossModeService::AB_BossTicketSystemActivated() { return BossModeImprovementConfig().NewBossTicketSystem; }
bool BossModeService::AB_BossReviveSystemActivated() { return BossModeImprovementConfig().NewBossReviveSystem; }
bool BossModeService::AB_BossUIActivated() { return BossModeImprovementConfig().NewBossUI; }

bool BossModeService::ShouldDisplayNotif() const {
  for (const BossMissionSO& mission : GetBossMissions())
    if (ShouldDisplayNotif(mission)) return true;
  return false;
}

// Needs a finished InitializeAsync, as the progression is dereferenced without a check. The lock
// is tested first since it rules the badge out under either system.
bool BossModeService::ShouldDisplayNotif(const BossMissionSO& mission) const {
  const BossModeProgressionSubService& progression = *_bossModeProgressionSubService;
  if (progression.IsLock(mission)) return false;
  if (AB_BossTicketSystemActivated()) {
    const Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>();
    // Without a currency service the balance counts as 0, so just a level that costs nothing gets
    // past the next test.
    const double tickets = currencies ? currencies->GetAmount(ItemNames::BossModeTicket) : 0;
    if (tickets < _bossModeTicketSubService->GetBossLevelCost(mission)) return false;
    DifficultyService* difficulty = ContextLookup::Find<DifficultyService>();
    // Without a difficulty service the required power is 0, which leaves the ticket cost as the
    // deciding test.
    const int32_t required = difficulty ? difficulty->GetBossModeDifficultySettings().GetRequiredPlayerPower(mission) : 0;
    return (deckPower ? deckPower() : 0.0) >= required;
  }
  std::shared_ptr<Timer> lock;
  return !Timer::TryGet(mission.ChapterSettings.ID, lock) && !progression.IsMaxLevel(mission);
}

#ifdef BRASSMOOR_DEBUG_TOOLS
void BossModeService::Cheat_ResetSave() {
  if (auto* timers = ContextLookup::Find<TimerManager>())
    timers->RemoveTimer(BossModeTicketSubService::TIMER_TICKET_RESET_ID);
  BossSave* save = CairnManager::Find<BossSave>();
  if (!save) return;
  save->UpdateLastTicketClaimedDataTime();
  save->ResetTicketsBoughtToday();
  // Clears the flag and saves the record, so it comes after the other two changes.
  Cheat_ResetFirstTimePlayed();
}

void BossModeService::Cheat_ResetFirstTimePlayed() {
  if (BossSave* save = CairnManager::Find<BossSave>()) {
    // While this is false the ticket restore does nothing; SetInitialAmountOfTicket has to run
    // again before tickets are settled.
    save->FirstTimePlaying = false;
    save->Save();
  }
}
#endif

// Reads just the save and the configuration, so it also works as the progression's callback while
// the sub-services are still being created.
void BossModeService::UpdateLeaderboard() {
  const BossSave* save = CairnManager::Find<BossSave>();
  if (!save) return;
  const int64_t killed = save->GetNumberBossKilled([this](const std::string& id) -> std::optional<int32_t> {
    const BossInfo* boss = nullptr;
    // A boss in the save that the configuration no longer knows has no tier size, which is
    // reported as an empty optional.
    if (!_bossModeConfig.TryGetBoss(id, boss)) return std::nullopt;
    return boss->NbLevelsPerHardcoreMode;
  });
  if (killed > 0 && leaderboardWriter) leaderboardWriter(LEADERBOARD_ID, killed);
}

bool BossModeService::IsAnyBossDefeated() const {
  // Before initialisation there is no progression to ask, so the answer is false.
  if (!IsInitialized()) return false;
  const BossModeProgressionSubService& progression = ProgressionSubService();
  for (const BossMissionSO& mission : GetBossMissions())
    if (progression.IsMaxLevel(mission) && !progression.IsLock(mission)) return true;
  return false;
}

bool BossModeService::IsAnyBossAvailable(int32_t levelsBeyond) const {
  if (!IsInitialized()) return false;
  const BossModeProgressionSubService& progression = ProgressionSubService();
  for (const BossMissionSO& mission : GetBossMissions()) {
    const BossInfo* info = GetBossInfo(mission);
    if (info && progression.IsMaxLevel(mission) && !progression.IsLock(mission) &&
        progression.GetCurrentLevel(mission) <= info->NbLevelsPerHardcoreMode + levelsBeyond)
      return true;
  }
  return false;
}
