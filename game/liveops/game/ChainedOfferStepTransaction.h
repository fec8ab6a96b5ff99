#pragma once
// The buy action of one step of a chained offer, over the game's transaction
// of the step's price. A store-paid step is recorded in the offer's saved
// state before the store is asked: the store's grant path then grants it and
// moves the offer on, whenever the store delivers, and this action only
// reports the store's answer. Any other step (free, a video, the game's
// currency) is granted and moved on at once when its payment succeeded.
#include <functional>
#include <memory>
#include <string>

#include "game/items/transactions/ITransaction.h"
#include "game/liveops/game/ChainedOfferSave.h"

class ChainedOfferStepTransaction final : public TransactionDecorator {
 public:
  ChainedOfferStepTransaction(std::shared_ptr<ITransaction> inner, bool storePaid, std::string offerKey,
                              PendingStep step)
      : TransactionDecorator(std::move(inner)),
        _storePaid(storePaid),
        _offerKey(std::move(offerKey)),
        _step(std::move(step)) {}

  ::PurchasableChecker& PurchasableChecker() override { return _inner->PurchasableChecker(); }
  // Fails at once, paying nothing, when the step is not the offer's current one.
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation location) override { _inner->TransactionShown(location); }
  void DisposeChecker() override { _inner->DisposeChecker(); }

  bool IsStorePaid() const { return _storePaid; }
  const PendingStep& Step() const { return _step; }

 private:
  bool _storePaid;
  std::string _offerKey;
  PendingStep _step;
};
