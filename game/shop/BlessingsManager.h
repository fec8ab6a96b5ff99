#pragma once
// The blessings: three timed boosts switched on by a rewarded video. Their
// levels are saved in SaveData::BlessingsData and their running boosts are
// tagged timers of the timer service, so a boost keeps running across
// restarts. The start-up step runs at creation, and again after the player's
// records were reloaded, before the timers are.
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "game/core/config/records/CoreRecords.h"
#include "engine/event/Event.h"
#include "game/core/time/Timer.h"
#include "game/shop/BlessingsSettings.h"
#include "game/shop/blessings/BlessingDefinition.h"

class BlessingsManager final : public engine::Behaviour {
 public:
  static constexpr size_t kBlessingCount = 3;

  static BlessingsManager* Instance();
  // The tag of a blessing's timer: "BlessingsData_<type>_".
  static std::string TimerId(BlessingType type);

  // The authored tuning; set before the object is created.
  static BlessingsSettings Settings;
  // The cheat menu's "Deactivate Blessings": every multiplier is 1 while it
  // is set, on a trusted tester device with debug access only.
  static bool ForceDeactivateBlessings;

  // The blessing's name, icon and placement id.
  static const BlessingDefinition& GetBlessingDefinition(BlessingType type);

  // The start-up step: claims the singleton, tags each saved blessing, takes
  // its running timer, if any, and brings a stored level outside the levels
  // back into them (a cloud copy or a cheat could give boosts past the top).
  void Load();
  // Null when the blessing runs no timer.
  const std::shared_ptr<Timer>& RunningTimer(BlessingType type) const;
  bool IsActive(BlessingType type) const;
  // 1 + the boost's percentage / 100 while the blessing's boost runs and
  // blessings are enabled, else 1.
  float GetBlessingIncreaseMultiplier(BlessingType type) const;
  // The same of the running instance; 1 without one (a headless battle).
  static float CurrentIncreaseMultiplier(BlessingType type);
  // StartingBoostPercentage + BoostPercentagePerLevel x the level.
  float GetBlessingIncreasePercentage(BlessingType type) const;
  bool IsMaxed(BlessingType type) const;
  // The saved level (0-based) and sub-level; 0 without the record.
  int32_t Level(BlessingType type) const;
  int32_t SubLevel(BlessingType type) const;
  // The player's level counter + 1 has reached LevelToUnlock.
  bool BlessingsEnabled() const;
  bool IsBlessingClaimable(BlessingType type) const { return BlessingsEnabled() && !IsActive(type); }

  // After a watched video: raises the sub-level (a full set raises the level,
  // until the top), starts a boost of BoostDurationMinutes, queues the record
  // and posts "ActivateBlessing". Refused while the boost runs: a second
  // video callback must not raise the level twice nor start a second timer
  // of the same tag.
  bool ActivateBlessing(BlessingType type);
  // Raised with the new sub-level, 0 included when a level is completed.
  engine::Event<int32_t>& SubLevelChanged(BlessingType type) { return _subLevelChanged[static_cast<size_t>(type)]; }

 protected:
  // Loads, and loads again whenever the player's records were reloaded.
  void Awake() override;
  void OnDestroy() override;

 private:
  void CheckAllTimers();
  void IncreaseBlessingSubLevel(BlessingType type);

  std::array<std::shared_ptr<Timer>, kBlessingCount> _timers;
  std::array<engine::Subscription, kBlessingCount> _timerEnded;
  std::array<engine::Event<int32_t>, kBlessingCount> _subLevelChanged;
  engine::Subscription _recordsReloaded;
};
