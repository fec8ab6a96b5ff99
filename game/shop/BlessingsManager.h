#pragma once
// The blessings: three timed boosts whose levels are saved in
// SaveData::BlessingsData and whose running boosts are tagged timers of the
// timer service. Only the start-up step is here: it runs at creation, and
// again after the player's records were reloaded, before the timers are.
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/time/Timer.h"

class BlessingsManager final : public engine::Behaviour {
 public:
  static constexpr size_t kBlessingCount = 3;

  static BlessingsManager* Instance();
  // The tag of a blessing's timer: "BlessingsData_<type>_".
  static std::string TimerId(BlessingType type);

  // The start-up step: claims the singleton, then tags each saved blessing and
  // takes its running timer, if any.
  void Load();
  // Null when the blessing runs no timer.
  const std::shared_ptr<Timer>& RunningTimer(BlessingType type) const;
  // 1 + the boost's percentage / 100 while the blessing's boost runs, else 1.
  // The percentage is kStartingBoostPercentage + kBoostPercentagePerLevel x
  // the saved level. Blessings unlock at level 1, so they are always enabled.
  float GetBlessingIncreaseMultiplier(BlessingType type) const;
  // The same of the running instance; 1 without one (a headless battle).
  static float CurrentIncreaseMultiplier(BlessingType type);

  static constexpr float kStartingBoostPercentage = 50;
  static constexpr float kBoostPercentagePerLevel = 5;

 protected:
  void Awake() override { Load(); }
  void OnDestroy() override;

 private:
  std::array<std::shared_ptr<Timer>, kBlessingCount> _timers;
};
