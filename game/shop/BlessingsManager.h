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

 protected:
  void Awake() override { Load(); }
  void OnDestroy() override;

 private:
  std::array<std::shared_ptr<Timer>, kBlessingCount> _timers;
};
