#pragma once
// The menu's entry step that pays the rewards a battle left pending: it claims
// them all, flies each item's icons from the screen centre to its counter (one
// burst per item, 0.15 s of real time apart, at most 25 icons each), and ends
// once the bursts have flown. Its wait for them is bounded, so a burst that
// never starts, or no flying-currency service at all, never keeps the menu
// locked.
#include "game/core/sequences/SequenceItem.h"

class AnimateRewardsSequenceItem final : public SequenceItem {
 public:
  static constexpr float kBurstInterval = 0.15f;  // seconds of real time between items
  static constexpr int32_t kMaxBurst = 25;
  static constexpr int32_t kSettleMilliseconds = 500;
  // The longest wait for the bursts to land, in real time.
  static constexpr int32_t kMaxWaitMilliseconds = 3000;

  explicit AnimateRewardsSequenceItem(std::string name) : SequenceItem(std::move(name)) {}
  engine::Task<> StartAsync() override;
};
