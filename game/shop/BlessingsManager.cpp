/*
 * Keeps the levels of the timed boosts in the saved record and their remaining time in tagged
 * timers, and turns both into a multiplier. Load joins the two halves by tag and must run before
 * the timers are asked for; it runs again when the records are reloaded. ActivateBlessing raises
 * the level, starts the timer and queues the save, and CheckAllTimers follows up when a timer
 * completes. Settings is static and shared with the display code, which reads it directly.
 */
#include "game/shop/BlessingsManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/DataEvents.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/core/platform/AccessGate.h"

BlessingsSettings BlessingsManager::Settings;
bool BlessingsManager::ForceDeactivateBlessings = false;

// The type's number is the row, so the rows must stay in the enum's order. A number past the end,
// or a negative one, which turns into a huge size_t, gets the last row.
const BlessingDefinition& BlessingsManager::GetBlessingDefinition(BlessingType type) {
  static const std::array<BlessingDefinition, kBlessingCount> definitions{{
      {"Speed", "Icons/Blessings/Speed", "blessing_speed"},
      {"Currency", "Icons/Blessings/Currency", "blessing_currency"},
      {"Health", "Icons/Blessings/Health", "blessing_health"},
  }};
  return definitions[std::min(static_cast<size_t>(type), kBlessingCount - 1)];
}

// Each bad count is replaced on its own and a good one is kept. Load needs both to be at least 1,
// because std::clamp is undefined when its upper bound is below its lower, and the display divides
// by SubLevelsPerLevel.
BlessingsSettings BlessingsSettings::Sanitized() const {
  BlessingsSettings sound = *this;
  const BlessingsSettings defaults;
  if (sound.SubLevelsPerLevel < 1 || sound.MaxBoostLevels < 1) {
    engine::Log::Error("BlessingsSettings: SubLevelsPerLevel and MaxBoostLevels must be at least 1; defaults used.");
    if (sound.SubLevelsPerLevel < 1) sound.SubLevelsPerLevel = defaults.SubLevelsPerLevel;
    if (sound.MaxBoostLevels < 1) sound.MaxBoostLevels = defaults.MaxBoostLevels;
  }
  return sound;
}

namespace {

// Looks the record up on each call, so no pointer into it is kept across a reload. Null means no
// record or an unknown type, and callers must test for it.
SaveData::BlessingSave* Saved(BlessingType type) {
  SaveData::BlessingsData* save = CairnManager::Find<SaveData::BlessingsData>();
  const auto index = static_cast<size_t>(type);
  // The record always holds three entries (its reading pads it).
  return save && index < BlessingsManager::kBlessingCount ? &save->Blessings[index] : nullptr;
}

void QueueSave() {
  if (SaveData::BlessingsData* save = CairnManager::Find<SaveData::BlessingsData>()) save->Save();
}

}  // namespace

BlessingsManager* BlessingsManager::Instance() { return SceneSingleton<BlessingsManager>::Instance(); }

// The tag is the only link between a blessing and a timer started in an earlier run; with another
// format, Load would no longer find boosts that are still running.
std::string BlessingsManager::TimerId(BlessingType type) {
  return std::string(SaveData::BlessingsData::kKey) + "_" + std::to_string(static_cast<int32_t>(type)) + "_";
}

void BlessingsManager::Load() {
  if (!SceneSingleton<BlessingsManager>::Claim(this)) return;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  Settings = Settings.Sanitized();
  for (size_t i = 0; i < kBlessingCount; ++i) {
    const auto type = static_cast<BlessingType>(i);
    std::string tag = TimerId(type);
    // On a repeated load the slot may still hold the timer from before, so it is cleared when the
    // service has none under this tag.
    if (!Timer::TryGet(tag, _timers[i])) _timers[i].reset();
    SaveData::BlessingSave* save = Saved(type);
    if (!save) continue;
    save->TimerId = std::move(tag);
    // With 10 levels of 5 sub-levels, a stored level 12 and sub-level 5 become 9 and 4.
    const int32_t level = std::clamp(save->Level, 0, Settings.MaxBoostLevels - 1);
    const int32_t subLevel = std::clamp(save->SubLevel, 0, Settings.SubLevelsPerLevel - 1);
    if (level != save->Level || subLevel != save->SubLevel) {
      engine::Log::Warning("BlessingsManager: the stored level of blessing " + std::to_string(i) +
                           " is outside the levels; brought back into them.");
      save->Level = level;
      save->SubLevel = subLevel;
    }
  }
  // Comes last because it reads the timers taken over in the loop.
  CheckAllTimers();
}

void BlessingsManager::CheckAllTimers() {
  for (size_t i = 0; i < kBlessingCount; ++i) {
    if (!IsActive(static_cast<BlessingType>(i))) {
      _timerEnded[i].Reset();
      QueueSave();
      continue;
    }
    // Subscribed exactly once, whatever ran before.
    _timerEnded[i] = _timers[i]->onComplete.Subscribe([this](Timer&) { CheckAllTimers(); });
  }
}

// A finished timer stays in its slot until a load or a new activation replaces it, so a non-null
// pointer alone does not mean that the boost runs; IsActive also checks for completion.
const std::shared_ptr<Timer>& BlessingsManager::RunningTimer(BlessingType type) const {
  static const std::shared_ptr<Timer> none;
  auto index = static_cast<size_t>(type);
  return index < kBlessingCount ? _timers[index] : none;
}

bool BlessingsManager::IsActive(BlessingType type) const {
  const std::shared_ptr<Timer>& timer = RunningTimer(type);
  return timer && !timer->IsComplete();
}

void BlessingsManager::Awake() {
  // A duplicate object subscribes as well, so the handler checks that this one is the current
  // instance before loading.
  _recordsReloaded = DataEvents::RecordsReloaded().Subscribe([this] {
    if (Instance() == this) Load();
  });
  Load();
}

void BlessingsManager::OnDestroy() {
  // The ownership test has to precede Release, which gives up the claim. During a game reload no
  // save is queued.
  if (!CairnManager::ReloadingGame && Instance() == this) QueueSave();
  SceneSingleton<BlessingsManager>::Release(this);
}

// Answers for an idle blessing too, which lets the display show the bonus before activation. With
// the default settings level 3 gives 50 + 5 x 3 = 65, a multiplier of 1.65 once active.
float BlessingsManager::GetBlessingIncreasePercentage(BlessingType type) const {
  const SaveData::BlessingSave* save = Saved(type);
  const int32_t level = save ? save->Level : 0;
  return Settings.StartingBoostPercentage + Settings.BoostPercentagePerLevel * static_cast<float>(level);
}

bool BlessingsManager::IsMaxed(BlessingType type) const {
  const SaveData::BlessingSave* save = Saved(type);
  return save && save->Level >= Settings.MaxBoostLevels - 1;
}

int32_t BlessingsManager::Level(BlessingType type) const {
  const SaveData::BlessingSave* save = Saved(type);
  return save ? save->Level : 0;
}

int32_t BlessingsManager::SubLevel(BlessingType type) const {
  const SaveData::BlessingSave* save = Saved(type);
  return save ? save->SubLevel : 0;
}

// AnalyticsTracking is the zero-based counter compared here, and missing parameters count as 0.
// With LevelToUnlock 5, a counter of 4 is the first to pass.
bool BlessingsManager::BlessingsEnabled() const {
  const GameParams* params = CairnManager::Find<GameParams>();
  return (params ? params->AnalyticsTracking : 0) + 1 >= Settings.LevelToUnlock;
}

float BlessingsManager::GetBlessingIncreaseMultiplier(BlessingType type) const {
  // The switch counts only when both access checks pass; otherwise it is ignored and the usual
  // rules apply.
  if (ForceDeactivateBlessings && AccessProcess::IsTrusted() && AccessProcess::HasAccess()) return 1;
  if (!IsActive(type) || !BlessingsEnabled()) return 1;
  return 1 + GetBlessingIncreasePercentage(type) * 0.01f;
}

float BlessingsManager::CurrentIncreaseMultiplier(BlessingType type) {
  const BlessingsManager* blessings = Instance();
  return blessings ? blessings->GetBlessingIncreaseMultiplier(type) : 1.0f;
}

// With 5 sub-levels per level, level 2 sub-level 4 becomes level 3 sub-level 0, and the event
// carries that 0. At the top level nothing changes and no event is raised, though ActivateBlessing
// still starts the boost.
void BlessingsManager::IncreaseBlessingSubLevel(BlessingType type) {
  SaveData::BlessingSave* save = Saved(type);
  if (!save || IsMaxed(type)) return;
  ++save->SubLevel;
  if (save->SubLevel >= Settings.SubLevelsPerLevel) {
    ++save->Level;
    save->SubLevel = 0;
  }
  SubLevelChanged(type).Invoke(save->SubLevel);
}

bool BlessingsManager::ActivateBlessing(BlessingType type) {
  const auto index = static_cast<size_t>(type);
  if (index >= kBlessingCount || !Saved(type) || IsActive(type)) return false;
  // Raises SubLevelChanged before the new timer exists, so a listener that asks IsActive at once
  // still gets false.
  IncreaseBlessingSubLevel(type);
  _timers[index] = Timer::New(engine::TimeSpan::FromMinutes(Settings.BoostDurationMinutes), TimerId(type));
  if (_timers[index])
    _timerEnded[index] = _timers[index]->onComplete.Subscribe([this](Timer&) { CheckAllTimers(); });
  // Queued after the level was raised, and ahead of the notification, so its listeners find the
  // level and timer already in place.
  QueueSave();
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    bus->Notify(NotificationMeta::ActivateBlessing);
  return true;
}
