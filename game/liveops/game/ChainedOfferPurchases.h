#pragma once
// Store-paid steps of chained offers on the store's one grant path. At the
// tap, before the store is asked, the step is recorded in the offer's saved
// state (product, step, what it grants) and committed; the store's delivery
// is then resolved from that record, whenever it comes: twice, after the buy
// button gave up waiting, after a restart, after the popup closed or after
// the configuration dropped the offer. Its grant advances the offer once
// (only from the step that was bought) and completes it at the last step;
// the state goes in the receipt's commit, and nothing else grants it.
//
// A step paid by a rewarded video is granted by the rewarded-video ledger
// from the intent stored before the show (VideoIntent), exactly once when the
// video was earned, also after a kill (GrantVideoStep, in the ledger's commit).
//
// A delivery no recorded step names (a step tapped twice while its first
// purchase was not delivered, once the first delivery has settled the record)
// pays for the current store step of an active chained offer with that
// product, when there is one; else it stays the store's, unfinished.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/liveops/game/ChainedOfferSave.h"
#include "game/shop/purchase/PurchaseService.h"

class DataManager;
struct RewardedIntent;

class ChainedOfferPurchases final : public PurchaseService::ProductResolver {
 public:
  using DataSource = std::function<DataManager*()>;
  // The rewarded-video placement of the steps paid by a video.
  static constexpr const char* kVideoPlacement = "chained_offer";
  // The current store-paid step of an active chained offer.
  struct StoreStep {
    std::string offerKey;
    PendingStep step;
  };
  // The step of an active offer that the product pays for now; none for none.
  using CurrentStepSource = std::function<std::optional<StoreStep>(const std::string& productId)>;

  // The current steps are the scene's live-ops manager's unless set otherwise.
  // It hears the store's failures: a purchase the store refused clears its
  // recorded step, which nothing will deliver now.
  explicit ChainedOfferPurchases(DataSource data);
  void SetCurrentSteps(CurrentStepSource source) { _currentSteps = std::move(source); }

  // Whether the step may be bought now (logged when not): the offer's current
  // step, granting only what the game grants.
  bool CanBuy(const std::string& offerKey, const PendingStep& step) const;

  // False (logged) when the step cannot be recorded: then the store must not
  // be asked. A step granting an item the game does not know is refused.
  bool RecordPendingStep(const std::string& offerKey, PendingStep step);

  // A step paid otherwise than through the store (free, or its currency
  // already spent): granted, moved on and committed at once, as a store
  // step's grant does; `step.ProductId` is not used. None (logged) when the
  // step cannot be bought now, for the reasons RecordPendingStep refuses.
  std::optional<std::vector<RewardData>> GrantStep(const std::string& offerKey, const PendingStep& step,
                                                   RewardSystem& rewards);

  // The rewarded-video intent of the step (placement kVideoPlacement): the
  // offer and the step in its subject.
  static RewardedIntent VideoIntent(const std::string& offerKey, const PendingStep& step);
  // The grant of an earned video's intent, as the ledger runs it: the step it
  // names granted and moved on as GrantStep does, committed by the ledger with
  // the video's consumption. False (logged) when it grants nothing: the step
  // is no longer the offer's current one, or the subject does not read.
  bool GrantVideoStep(const RewardedIntent& intent, RewardSystem& rewards);

  // Raised with the offer's key once a step of it was granted and the offer
  // moved on (in memory; its commit follows), however it was paid.
  engine::Event<const std::string&> StepSettled;

  // A recorded step of the receipt's product, else a current step it pays for.
  bool Knows(const engine::StoreReceipt& receipt) const override;
  std::vector<RewardData> Apply(const engine::StoreReceipt& receipt, RewardSystem& rewards) override;

 private:
  // GrantStep without its commit.
  std::optional<std::vector<RewardData>> SettleStep(const std::string& offerKey, const PendingStep& step,
                                                    RewardSystem& rewards);
  // The first saved state whose pending step is of that product.
  std::optional<std::string> FindPending(const std::string& productId) const;
  // The current step the product pays for, when it may be bought now.
  std::optional<StoreStep> FindCurrent(const std::string& productId) const;
  void ForgetPending(const std::string& productId);

  DataSource _data;
  CurrentStepSource _currentSteps;
  engine::Subscription _storeFailures;
};
