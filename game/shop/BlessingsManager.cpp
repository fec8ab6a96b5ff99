#include "game/shop/BlessingsManager.h"

#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"

BlessingsManager* BlessingsManager::Instance() { return SceneSingleton<BlessingsManager>::Instance(); }

std::string BlessingsManager::TimerId(BlessingType type) {
  return std::string(SaveData::BlessingsData::kKey) + "_" + std::to_string(static_cast<int32_t>(type)) + "_";
}

void BlessingsManager::Load() {
  if (!SceneSingleton<BlessingsManager>::Claim(this)) return;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  SaveData::BlessingsData* save = CairnManager::Find<SaveData::BlessingsData>();
  for (size_t i = 0; i < kBlessingCount; ++i) {
    std::string tag = TimerId(static_cast<BlessingType>(i));
    if (!Timer::TryGet(tag, _timers[i])) _timers[i].reset();
    // The record always holds three entries (its reading pads it).
    if (save) save->Blessings[i].TimerId = std::move(tag);
  }
}

const std::shared_ptr<Timer>& BlessingsManager::RunningTimer(BlessingType type) const {
  static const std::shared_ptr<Timer> none;
  auto index = static_cast<size_t>(type);
  return index < kBlessingCount ? _timers[index] : none;
}

void BlessingsManager::OnDestroy() { SceneSingleton<BlessingsManager>::Release(this); }

float BlessingsManager::GetBlessingIncreaseMultiplier(BlessingType type) const {
  const std::shared_ptr<Timer>& timer = RunningTimer(type);
  if (!timer || timer->IsComplete()) return 1;
  const SaveData::BlessingsData* save = CairnManager::Find<SaveData::BlessingsData>();
  const int32_t level = save ? save->Blessings[static_cast<size_t>(type)].Level : 0;
  const float percentage = kStartingBoostPercentage + kBoostPercentagePerLevel * static_cast<float>(level);
  return 1 + percentage * 0.01f;
}

float BlessingsManager::CurrentIncreaseMultiplier(BlessingType type) {
  const BlessingsManager* blessings = Instance();
  return blessings ? blessings->GetBlessingIncreaseMultiplier(type) : 1.0f;
}
