#pragma once
// The buy action of one step of a chained offer, over the game's transaction
// of the step's price. A store-paid step is recorded in the offer's saved
// state before the store is asked: the store's grant path then grants it and
// moves the offer on, whenever the store delivers, and this action only
// reports the store's answer. A video-paid step is granted by the
// rewarded-video ledger from the intent it stores before the show, so an
// earned video pays for its step once even when the game dies before the
// grant. A free or currency step is granted and moved on at once when its
// payment succeeded.
#include <functional>
#include <memory>
#include <string>

#include "game/items/transactions/ITransaction.h"
#include "game/liveops/game/ChainedOfferSave.h"

class ChainedOfferStepTransaction final : public TransactionDecorator {
 public:
  enum class Payment {
    AtOnce,  // free, or the game's currency: `inner` pays, then the step is granted
    Store,   // `inner` asks the store; its grant path grants
    Video,   // `inner` gives the video's availability and price; the ledger shows and grants
  };

  ChainedOfferStepTransaction(std::shared_ptr<ITransaction> inner, Payment payment, std::string offerKey,
                              PendingStep step)
      : TransactionDecorator(std::move(inner)),
        _payment(payment),
        _offerKey(std::move(offerKey)),
        _step(std::move(step)) {}

  ::PurchasableChecker& PurchasableChecker() override { return _inner->PurchasableChecker(); }
  // Fails at once, paying nothing, when the step is not the offer's current one.
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation location) override { _inner->TransactionShown(location); }
  void DisposeChecker() override { _inner->DisposeChecker(); }

  bool IsStorePaid() const { return _payment == Payment::Store; }
  const PendingStep& Step() const { return _step; }

 private:
  Payment _payment;
  std::string _offerKey;
  PendingStep _step;
};
