/*
 * Supplies a battle with its levels, rewards, lock timer and event data when a boss is being
 * fought. Entering the mode stores the mission from the arguments, and leaving clears it; in
 * between, the level, reward and win methods combine that mission with the boss-mode service. When
 * either is absent they answer zero or null, or do nothing, so a caller must accept those values.
 * Payouts pass through the pending rewards, and a win also advances the boss and starts its lock
 * timer.
 */
#include "game/battle/flow/boss/BossGameplayImplementation.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"

// The constructor calls this once to fill _curve, so changing _settings afterwards would not alter
// what a loss pays.
engine::AnimationCurve BossGameplayImplementationSettings::BonusLevelCurveOverride() const {
  std::vector<engine::Keyframe> keys;
  for (const Key& key : _bonusLevelCurveOverride) keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
  return engine::AnimationCurve(std::move(keys));
}

BossGameplayImplementationSettings BossGameplayImplementationSettings::LoadAsset(const std::string& path) {
  BossGameplayImplementationSettings settings;
  std::optional<std::string> text = engine::Resources::ReadText(path);
  engine::json::ReadOptions options;
  options.log = true;
  options.context = path;
  // The tests run left to right, so the text is dereferenced only when it was found. A failure is
  // logged and not passed on: the caller gets a settings object either way.
  if (!text || !engine::json::PopulateFromText(*text, settings, options).ok())
    engine::Log::Error("BossGameplayImplementationSettings: " + path +
                       " is missing or unreadable; a lost boss battle pays nothing.");
  return settings;
}

// A service given to the constructor is returned as it is, without the IsInitialized test; one
// from the context counts only once initialized. The context's service is not cached, so a later
// call can find one that was not ready before.
BossModeService* BossGameplayImplementation::Service() const {
  if (_service) return _service;
  BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? service : nullptr;
}

// Null arguments, or those of another mode, fail the cast and leave the mission as it was. Only a
// pointer is stored, so the mission must outlive the battle.
void BossGameplayImplementation::OnGameplayImplementationEnter(const IGameplayImplementationArgs* args) {
  if (const auto* boss = dynamic_cast<const BossGameplayImplementationArgs*>(args)) _currentMission = boss->BossMission;
}

int32_t BossGameplayImplementation::GetProgressionLevel() {
  BossModeService* service = Service();
  return service && _currentMission ? service->ProgressionSubService().GetLevelEquivalent(*_currentMission) : 0;
}

// The result is a zero-based index that GetCurrentLevel uses on the chapter's levels. Zero is also
// the answer without a service or mission, so it does not prove that a boss is being played.
int32_t BossGameplayImplementation::GetChapterLevel() {
  BossModeService* service = Service();
  return service && _currentMission ? service->ProgressionSubService().GetCurrentLevel(*_currentMission) : 0;
}

// The level passed in is ignored: the number of fights belongs to the boss level that the
// progression service gives for the mission.
int32_t BossGameplayImplementation::GetNumberOfLevel(const ScriptableLevel&) {
  BossModeService* service = Service();
  const BossLevel* level = service && _currentMission ? service->ProgressionSubService().GetBossLevel(*_currentMission)
                                                      : nullptr;
  return level ? level->NumberOfFights : 0;
}

const ChapterSettings* BossGameplayImplementation::GetCurrentChapterData() {
  return _currentMission ? &_currentMission->ChapterSettings : nullptr;
}

// With 5 levels, indexes 0 to 4 give a level and 5 gives null, so a progression past the last
// level is no out-of-range read. The negative test comes before the cast to an unsigned size.
const ScriptableLevel* BossGameplayImplementation::GetCurrentLevel() {
  const ChapterSettings* chapter = GetCurrentChapterData();
  const int32_t level = GetChapterLevel();
  if (!chapter || level < 0 || static_cast<size_t>(level) >= chapter->Levels.size()) return nullptr;
  return ChapterBattle::Level(chapter->Levels[static_cast<size_t>(level)]);
}

// A reference has to be returned, so the fallback is static and outlives the call.
IDifficultySettings& BossGameplayImplementation::GetDifficultySettings() {
  static DifficultyService fallback;  // without a context (tests)
  DifficultyService* difficulty = ContextLookup::Find<DifficultyService>();
  return (difficulty ? difficulty : &fallback)->GetBossModeDifficultySettings();
}

void BossGameplayImplementation::GivePendingRewards(float fightPercent, bool isWin) {
  BossModeService* service = Service();
  ItemService* items = ContextLookup::Find<ItemService>();
  // Leaving here also skips the increment below, so a win without these services neither pays nor
  // advances the boss.
  if (!service || !items || !_currentMission) {
    engine::Log::Error("The boss mode pays no rewards: no boss-mode service, catalogue or mission.");
    return;
  }
  BossModeProgressionSubService& progression = service->ProgressionSubService();
  // Fetched before the increment: afterwards the service would answer for the next level, and the
  // win would pay the wrong rewards.
  const std::vector<BossReward> rewards = progression.GetRewards(*_currentMission, isWin);
  if (isWin) progression.IncrementBossLevel(*_currentMission);
  const TransactionLocation location =
      isWin ? TransactionLocation::BossRewards : TransactionLocation::LevelLosingRewards;
  const double share = std::clamp(static_cast<double>(fightPercent), 0.0, 1.0);
  for (const BossReward& reward : rewards) {
    // Rounds down: 25 at a share of 0.5 gives 12.5 and pays 12, while 3 at 0.25 gives 0.75,
    // becomes 0 and is left out.
    const double amount = std::floor(reward.Amount() * share);
    // Negated rather than written as amount < 1, so that a NaN amount is dropped as well.
    if (!(amount >= 1)) continue;
    items->Reward().AddPending(reward.Item()->Id, amount, location, {RewardOptions::Rarity(reward.Rarity())});
  }
}

// Without a progress manager the curve is read at 0, as for a loss in the first fight. The curve's
// value is not clamped here; GivePendingRewards clamps the share it receives.
float BossGameplayImplementation::GetRewardProgress() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  return _curve.Evaluate(progress ? progress->GetFightProgress() : 0.0f);
}

// The hint is the same for every loss, and the second string is left untouched.
bool BossGameplayImplementation::ShouldShowFailHints(std::string& hintText, std::string&) {
  hintText = Orvane::Distribution::Localization::GetTranslation(FAIL_HINT_LOCALIZATION_KEY);
  return true;
}

// Puts the state in the boss field and overwrites the other with -1, so that no earlier combat's
// state stays there. Without the record nothing is kept.
void BossGameplayImplementation::SaveExitStateInfos(GameStateManager::GameState state) {
  GameVariables* variables = CairnManager::Find<GameVariables>();
  if (!variables) return;
  variables->CombatWasBossLevel = true;
  variables->LastCombatState = -1;
  variables->LastBossCombatState = static_cast<int32_t>(state);
}

void BossGameplayImplementation::OnWin() {
  BossModeService* service = Service();
  TimerManager* timers = ContextLookup::Find<TimerManager>();
  if (!service || !timers || !_currentMission) return;
  const std::string& tag = _currentMission->ChapterSettings.ID;
  // Removed first so that the new timer does not meet an older one under the same tag.
  timers->RemoveTimer(tag);
  timers->New(engine::TimeSpan::FromSeconds(service->ProgressionSubService().GetLockDuration(*_currentMission)), tag);
}

void BossGameplayImplementation::SendTrackEndGameNotification(bool isWin) {
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  if (!bus) return;
  NotificationEventData data;
  SetBossLevelNotification(data);
  bus->Notify(isWin ? NotificationGameplay::GameWon : NotificationGameplay::GameLost, std::move(data));
}

void BossGameplayImplementation::SetBossLevelNotification(NotificationEventData& data) {
  data.SetValue("isBossLevel", true);
}

// Reads the level from the progress manager, not from GetCurrentLevel, and falls back to the
// default when the manager or its level is absent.
int32_t BossGameplayImplementation::GetStartingCoins() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  const ScriptableLevel* level = progress ? progress->LevelOn : nullptr;
  return level ? level->StartingCoins : ScriptableLevel::kDefaultStartingCoins;
}

// One recorded fail still gives 0; the second and later ones give 10, with no further growth.
int32_t BossGameplayImplementation::ComputeExtraDiscountChance() {
  const GameParams* params = CairnManager::Find<GameParams>();
  return params && params->NumFails >= 2 ? 10 : 0;
}

void BossGameplayImplementation::CollectBossFields(EventData& data) const {
  BossModeService* service = Service();
  if (!service) return;
  const BossModeProgressionSubService& progression = service->ProgressionSubService();
  // Uses the progression service's own mission and not _currentMission, so the fields can be
  // collected even when no mission is stored here.
  const BossMissionSO* mission = progression.GetBossMission();
  if (!mission) return;
  const BossInfo* info = service->GetBossInfo(*mission);
  const GameProgressManager* progress = GameProgressManager::Instance();
  // Captures the event by reference and writes straight into it; a duplicate key costs only that
  // one field, and the remaining ones are still added.
  auto add = [&data](const char* key, EventData value) {
    if (data.contains(key)) {
      engine::Log::Error(std::string("Boss analytics: the event already holds \"") + key + "\"; it keeps its value.");
      return;
    }
    data[key] = std::move(value);
  };
  add("boss_id", mission->LevelID);
  add("chapter", progression.GetBossLevelIndex(*mission));
  // The level index starts at 0 and is reported from 1, so a boss on index 0 is sent as level 1.
  add("boss_current_level", progression.GetCurrentLevel(*mission) + 1);
  add("boss_max_level", info ? info->NbLevelsPerHardcoreMode : 0);
  add("boss_revive_count", progress ? progress->FailCount : 0);
  add("boss_ng_level", progression.GetHardModeLevel(*mission));
  // The ticket fields are left out altogether, not sent as zero, when the ticket system is off.
  if (!BossModeService::AB_BossTicketSystemActivated()) return;
  const Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>();
  add("boss_ticket_count", currencies ? currencies->GetAmount(ItemNames::BossModeTicket) : 0.0);
  add("boss_ticket_max", service->TicketSubService().GetMaxTicketsAmount());
}
