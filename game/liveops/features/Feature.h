#pragma once
// A live offer: one offer, a set or chain of offers, or a wheel. Its status
// is its whole state as others see it: every change is queued and announced
// in order through statusChanged, and conditions, the display queue,
// campaigns, analytics and screens work by hearing it.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/event/Event.h"
#include "game/liveops/commerce/Prices.h"
#include "game/liveops/commerce/Transaction.h"
#include "game/liveops/features/Conditionnal.h"
#include "game/liveops/features/Reward.h"
#include "game/liveops/sdk/OffersConfig.h"

using ContextParameters = tsl::ordered_map<std::string, std::string>;

class IFeature : public Conditionnal {
 public:
  std::string id;  // also the purchase id of its transactions and the suffix of its stored counters
  std::string name;
  std::vector<std::string> triggers;
  int32_t multiplier = 1;
  std::string campaign;
  std::string campaignId;  // set when its campaign accepts it
  FeatureVisual visual;
  std::vector<std::string> tags;
  std::string type;  // "1PO", "NPO", ...
  std::string LastTrigger;
  int32_t MinChapter = 0;
  int32_t MinLevel = 0;
  // (status, this feature); dropped when the feature is invalidated.
  engine::Event<const std::string&, IFeature*> statusChanged;

  virtual const std::string& Status() const = 0;
  virtual void SetStatus(std::string_view status) = 0;
  // `trigger` lower-cased, as every trigger is compared.
  virtual bool HasTrigger(std::string_view trigger) const = 0;
  virtual bool TryTrigger(const std::string& trigger, bool forceTrigger) = 0;
  virtual void InvalidateFeature() = 0;
  virtual bool IsDataValid() const = 0;
  virtual bool ShouldDisplayBadges() = 0;
  virtual void SetupItems(const std::vector<Offers::Item>& items) = 0;
  virtual ContextParameters GetContextParameters() const = 0;
  virtual std::shared_ptr<IPrice> GetPrice() const = 0;
  virtual const Offers::Reward* GetReward() const = 0;
  virtual std::vector<const Offers::Reward*> GetRewards() const = 0;
  virtual std::vector<ItemToQuantity> GetAllFeatureItems() const = 0;
  // A transaction of its price and reward under its purchase id.
  virtual std::shared_ptr<Transaction> ToTransaction() = 0;
  // Hears the transaction's completion (also a pending one found again at start-up).
  virtual void LinkTransaction(const std::shared_ptr<Transaction>& transaction) = 0;
  virtual void Purchase() = 0;
};

// Triggers are names compared without the case of their ASCII letters: both
// sides are lower-cased.
std::string LowerTrigger(std::string_view trigger);

class Feature : public IFeature {
 public:
  Feature();
  const std::string& Status() const override { return _status; }
  // Ignored when empty or equal to the current status. A status set while
  // one is being announced waits until that one has reached every handler.
  void SetStatus(std::string_view status) override;
  // `trigger` as given (the client lowers it) against each trigger lowered.
  bool HasTrigger(std::string_view trigger) const override;
  // Never in "InQueue" or "Shown"; else "TryTrigger", then "Triggered" when
  // forced or the conditions pass, "Idle" when they do not.
  bool TryTrigger(const std::string& trigger, bool forceTrigger) override;
  // Announces "InvalidData" to its handlers, then drops them all.
  void InvalidateFeature() override;
  // A trigger, a valid price and a reward with items.
  bool IsDataValid() const override;
  // A menu badge is asked for and the conditions but frequency pass.
  bool ShouldDisplayBadges() override;
  bool CanUseBadge(ConditionFlags ignoreFlags);
  ContextParameters GetContextParameters() const override;

  // Linked to the feature's id and hearing its statuses when added.
  bool AddCondition(std::shared_ptr<Offers::ICondition> condition) override;
  void RemoveCondition(const Offers::ICondition* condition) override;

  std::shared_ptr<Transaction> ToTransaction() override;
  void LinkTransaction(const std::shared_ptr<Transaction>& transaction) override;
  // "PurchaseStarted", then the registry runs the transaction; one that
  // cannot be made (no price) ends in "PurchaseFailed", logged.
  void Purchase() override;

 protected:
  virtual bool AreRewardsValid() const;
  virtual void OnTransactionCompleted(Transaction& transaction, bool succeeded);
  // Builds, links and starts the transaction; false (logged) when none can be made.
  bool StartTransaction();
  engine::Subscription _transactionSubscription;

 private:
  std::string _status;
  std::deque<std::string> _pending;
  bool _processing = false;
  std::map<const Offers::ICondition*, engine::Subscription> _conditionSubscriptions;
};

// "1PO": one offer.
class Offer : public Feature {
 public:
  Offers::Reward reward;
  std::shared_ptr<IPrice> price;

  void SetupItems(const std::vector<Offers::Item>& items) override;
  ContextParameters GetContextParameters() const override;
  std::shared_ptr<IPrice> GetPrice() const override { return price; }
  const Offers::Reward* GetReward() const override { return &reward; }
  std::vector<const Offers::Reward*> GetRewards() const override { return {&reward}; }
  std::vector<ItemToQuantity> GetAllFeatureItems() const override { return reward.items; }
};

// A set of offers bought one at a time (the selected one) or all at once.
class FeatureSet : public Feature {
 public:
  static constexpr const char* BuyAllSetPurchaseId = "BuyAll";

  std::vector<std::unique_ptr<IFeature>> Features;  // owned, in configuration order
  IFeature* SelectedFeature = nullptr;               // one of Features, chosen before a purchase
  std::shared_ptr<IPrice> buyAllPrice;

  bool IsDataValid() const override;
  void SetupItems(const std::vector<Offers::Item>& items) override;
  // The selected step's transaction, under the step's id; during a buy-all,
  // the set's for buyAllPrice and the combined reward.
  std::shared_ptr<Transaction> ToTransaction() override;
  // Buys the selected step (none selected: logged, nothing done).
  void Purchase() override;
  // Buys every step at once for buyAllPrice (none: warned, nothing done).
  virtual void PurchaseAllFeatures();
  // From the start of a buy-all until the next single purchase.
  bool IsBuyAllTransactionStarted() const { return _isBuyAll; }
  // The steps' rewards in one, "BuyAll_" + id: quantities of one item added,
  // a non-consumable item kept once. Made at the first call and never again;
  // none (warned) for a set of no step.
  const Offers::Reward* CombineFeaturesRewards();
  std::shared_ptr<IPrice> GetPrice() const override;
  // The combined reward during a buy-all, else the selected step's.
  const Offers::Reward* GetReward() const override;
  std::vector<const Offers::Reward*> GetRewards() const override;
  std::vector<ItemToQuantity> GetAllFeatureItems() const override;

 protected:
  virtual bool IsBuyAllPriceValid() const { return !buyAllPrice || buyAllPrice->IsValid(); }
  void OnTransactionCompleted(Transaction& transaction, bool succeeded) override;

 private:
  bool _isBuyAll = false;
  std::optional<Offers::Reward> _combinedReward;
};

// "2PO", "3PO", "NPO": a set, or a chain when isChained.
class NPO : public FeatureSet {
 public:
  bool onePurchaseOnly = false;
  bool isChained = false;
  bool isEndless = false;
  std::shared_ptr<ServerNPO> serverNPO;  // the record it was built from (a campaign may keep it)

  // Gives every step the set's triggers.
  void Initialize();
  ContextParameters GetContextParameters() const override;
  // An endless chain is never bought whole: warned, nothing done.
  void PurchaseAllFeatures() override;

 protected:
  bool IsBuyAllPriceValid() const override;
};
