#pragma once
// A wheel of rewards with integer weights. Spinning draws one reward: a
// "pay first" wheel is paid before it turns (the payment buys what it
// draws), a "spin first" wheel turns for free and the player may then buy
// what it drew. Paid rerolls draw again, up to a number a day that the
// wheel's spin condition enforces. What was drawn, the rerolls made and
// whether it turned are kept in the preferences, so a wheel survives a restart.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/liveops/features/Feature.h"
#include "game/liveops/sdk/OrvaneLiveSettings.h"

class Spin : public Feature {
 public:
  // A uniform value 0 ≤ r < bound (bound ≥ 1).
  using Draw = std::function<int32_t(int32_t bound)>;

  // Reads its draw mode from the live-ops settings.
  Spin();

  std::vector<int32_t> probabilities;  // the weight of each reward
  std::vector<Offers::Reward> rewards;
  SpinType spinType = SpinType::SPIN_FIRST;
  int32_t rerollLimit = 0;  // paid rerolls a day; 0 or less allows none
  std::shared_ptr<IPrice> spinPrice;
  std::shared_ptr<IPrice> rerollPrice;
  DrawMode drawMode = DrawMode::Replacement;
  // The wheels' one generator, seeded once per process; a test puts its own.
  Draw draw;
  // Its spin condition's end of the day's limit (ResetRerollCount).
  engine::Subscription rerollLimitOver;

  // Draws (by the draw mode) and keeps the index; a pay-first wheel then buys
  // it and completes once paid, a spin-first one completes at once.
  void SpinWheel();
  // Buys the drawn reward; with none drawn, logged and failed.
  void Purchase() override;
  // A paid draw again. Refused (logged) once the day's rerolls are used up.
  void Reroll();
  // The day's reroll limit is over: the stored spin is cleared.
  void ResetRerollCount();

  // The drawn reward; none before a draw, or when the stored index no longer
  // fits the rewards (the document changed).
  const Offers::Reward* RewardObtained() const;
  int32_t RewardIndex() const;
  void SetRewardIndex(int32_t index);
  int32_t RerollCount() const;
  bool SpinUsed() const;
  void SetSpinUsed(bool used);

  // The index a draw with replacement gives: the first whose running sum of
  // weights exceeds a uniform value below the total; -1 (logged) when the
  // weights cannot draw.
  int32_t DrawWithReplacement() const;
  // A draw that never repeats the previous index, unless nothing else can be drawn.
  int32_t DrawWithoutRepeat() const;

  std::shared_ptr<IPrice> GetPrice() const override { return spinPrice; }
  const Offers::Reward* GetReward() const override { return RewardObtained(); }
  std::vector<const Offers::Reward*> GetRewards() const override;
  std::vector<ItemToQuantity> GetAllFeatureItems() const override;
  void SetupItems(const std::vector<Offers::Item>& items) override;
  ContextParameters GetContextParameters() const override;
  // With a reward, a purchase found again at start-up; without, a reroll.
  void LinkTransaction(const std::shared_ptr<Transaction>& transaction) override;
  // Badges ignore the frequency and the daily reroll limit.
  bool ShouldDisplayBadges() override;

 protected:
  // Rewards and weights of one length, each reward's quantities not negative;
  // weights not negative, some above 0 and summing within 32 bits.
  bool AreRewardsValid() const override;
  void OnTransactionCompleted(Transaction& transaction, bool succeeded) override;

 private:
  void CompleteSpin();
  void OnRerollCompleted(bool succeeded);
  // The index drawn by the draw mode.
  int32_t DrawByMode() const;
  int32_t DrawIndex(const std::vector<int32_t>& weights) const;

  mutable std::optional<int32_t> _rewardIndex;  // loaded at the first read
  mutable std::optional<int32_t> _rerollCount;
  mutable bool _spinUsed = false;
  engine::Subscription _ownStatus, _rerollSubscription;
};

// A set of wheels. Nothing selects one of them, so a set has no price and no
// reward, and is never valid.
class SpinSet : public Feature {
 public:
  std::vector<std::unique_ptr<Spin>> Features;  // owned, in configuration order
  IFeature* SelectedFeature = nullptr;

  std::shared_ptr<IPrice> GetPrice() const override;
  const Offers::Reward* GetReward() const override { return nullptr; }
  std::vector<const Offers::Reward*> GetRewards() const override { return {}; }
  std::vector<ItemToQuantity> GetAllFeatureItems() const override;
  void SetupItems(const std::vector<Offers::Item>& items) override;
  // "PurchaseStarted", and no further: a set sells nothing of its own.
  void Purchase() override;
  bool IsDataValid() const override { return false; }
};
