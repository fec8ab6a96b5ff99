#pragma once
// The shop's rotating freebie: a reward drawn by the "rotating_daily"
// rewarded-video placement, paid after a video watched to the end, then
// waiting the placement's cooldown. The video's reward goes through the
// rewarded grant ledger, so it is paid exactly once whatever happens between
// the show and the commit.
#include <set>
#include <string>

#include "engine/async/Task.h"
#include "engine/ui/Image.h"
#include "game/shop/freebies/CurrencyFreebieController.h"

class RandomFreebieController final : public CurrencyFreebieController {
 public:
  static constexpr const char* TIMER_TAG = "RandomFreebie";
  static constexpr const char* kPlacement = "rotating_daily";
  // No flying icons beyond this many.
  static constexpr int32_t kMaxBurst = 25;

  engine::Ref<engine::Image> _rewardIcon;
  // The looping call-to-action animation, off while the cooldown runs.
  engine::Ref<engine::Behaviour> _uiAnimation;

  // The rewards kept out of the rotation: the boss gem until the daily chest's tutorial is done.
  static const std::set<std::string>* ExcludedRewards();

  const char* CountdownTag() const override { return TIMER_TAG; }
  void OnPressed() override;
  bool IsShowInFlight() const { return _showing; }

 protected:
  void Start() override {}
  void OnEnable() override { Refresh(); }
  // A show cut short by the hiding is over for this button (the ledger still
  // pays an earned video).
  void OnDisable() override { _showing = false; }
  void OnTimerComplete() override;

 private:
  void Refresh();
  engine::Task<> ClaimAsync();

  bool _showing = false;
};
