#pragma once
// What a claim hands out and reports: granted rewards, the claim processors
// that grant one item kind each, and anything claimable by item id.
#include <functional>
#include <memory>

#include "game/items/ItemSO.h"

// One granted reward. The runtime item may be a new object (a gear, a chest)
// that the caller shows after the processor has moved on, hence shared.
struct RewardData {
  std::shared_ptr<Items::Item> Item;
  double Amount = 0;
  RewardOptionList Options;
};

using RegisterRewardData = std::function<void(RewardData)>;

// The claim processor of one item kind.
class IItemSystem {
 public:
  virtual ~IItemSystem() = default;
  virtual Types Type() const = 0;
  // Grants the item and registers every runtime item it granted.
  virtual void Claim(const ItemSO& item, double amount, const RewardOptionList& options,
                     const RegisterRewardData& registerReward) = 0;
};

// Anything that can be claimed by item id.
class IReward {
 public:
  virtual ~IReward() = default;
  virtual ItemNames Item() const = 0;
  virtual double Amount() const = 0;
  virtual RewardOptionList Options() const = 0;
  // The definition itself, for rewards that carry one (offer packs); null:
  // the catalogue's definition of `Item`.
  virtual const ItemSO* Definition() const { return nullptr; }
};

// A definition with an amount, as reward lists of offers and elites carry them.
struct RewardAmountPair {
  const ItemSO* Reward = nullptr;
  int32_t Amount = 0;
};

// A reward of a live-ops offer, as the offer's configuration lists it.
struct LiveOpsReward {
  const ItemSO* Reward = nullptr;
  double Amount = 0;
};
