#pragma once
// The transaction kinds paid by nothing, by a rewarded video or in the store,
// and the anchored-cooldown decorator that makes another transaction
// available once per time slot.
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "game/core/localization/LocalizationParameter.h"
#include "game/items/transactions/ITransaction.h"
#include "game/items/transactions/TransactionPlatform.h"

class FreeTransaction final : public ITransaction {
 public:
  ::PurchasableChecker& PurchasableChecker() override;
  // The translated "l_free", drawn with the outline parameter.
  std::string GetPriceText(engine::Color, engine::Color) override;
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation) override {}
  void DisposeChecker() override { _freeTransactionChecker.reset(); }

 private:
  std::unique_ptr<FreeTransactionChecker> _freeTransactionChecker;
};

// Available while a rewarded video is loaded.
class AdAvailability final : public ::PurchasableChecker {
 public:
  AdAvailability();
  void Dispose() override { _subscription.Reset(); }

 private:
  engine::Subscription _subscription;
};

// Available while the store is initialised.
class IAPAvailability final : public ::PurchasableChecker {
 public:
  IAPAvailability();
  void Dispose() override { _subscription.Reset(); }

 private:
  engine::Subscription _subscription;
};

// Paid by watching a rewarded video to its reward.
class AdTransaction final : public ITransaction {
 public:
  AdTransaction() = default;
  explicit AdTransaction(std::string placement) : _placement(std::move(placement)) {}

  ::PurchasableChecker& PurchasableChecker() override;
  std::string GetPriceText(engine::Color, engine::Color) override { return "Watch an ad"; }
  // Without a loaded video it completes at once with failure (a buy button
  // would otherwise wait for ever).
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation location) override;
  void DisposeChecker() override { _adAvailability.reset(); }

 private:
  std::string _placement;
  std::unique_ptr<AdAvailability> _adAvailability;
};

// Paid in the store. One purchase runs at a time: a second request while one
// runs completes at once with failure, and a purchase whose result never
// comes ends with failure after `kTimeoutSeconds`. It grants nothing: the
// store's grant path grants every paid transaction, also one that comes after
// the time-out, and this transaction only reports the conclusion to its button.
class IAPTransaction final : public ITransaction {
 public:
  static constexpr int32_t kTimeoutSeconds = 120;

  IAPTransaction() = default;
  IAPTransaction(std::string productKey, OfferType offer, bool repeatable)
      : _iapProductKey(std::move(productKey)), _offerType(offer), _repeatable(repeatable) {}
  ~IAPTransaction() override;

  const std::string& ProductId() const { return _iapProductKey; }
  // What the last concluded purchase granted: the buy button flies it home.
  const std::vector<RewardData>& LastGranted() const { return _lastGranted; }
  ::PurchasableChecker& PurchasableChecker() override;
  std::string GetPriceText(engine::Color, engine::Color) override;
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation location) override;
  void DisposeChecker() override { _iAPAvailability.reset(); }

 private:
  void PurchaseConcluded(const std::string& productId, bool success);
  engine::Task<> TimeOut(engine::CancellationToken token);

  std::string _iapProductKey;
  OfferType _offerType = OfferType::None;
  bool _repeatable = false;
  std::unique_ptr<IAPAvailability> _iAPAvailability;
  TransactionLocation _location = TransactionLocation::None;
  std::function<void(bool)> _onComplete;
  std::vector<RewardData> _lastGranted;
  engine::Subscription _purchaseConcluded;
  std::optional<engine::CancellationTokenSource> _timeoutSource;
  engine::Task<> _timeout;
};

// The inner transaction, available once per time slot (see
// AnchoredCooldownChecker); a successful purchase starts the lock.
class AnchoredCooldownTransactionDecorator final : public TransactionDecorator, public ITimedFeature {
 public:
  AnchoredCooldownTransactionDecorator(std::shared_ptr<ITransaction> inner, std::string uniqueId,
                                       int32_t anchorHour = 7, int32_t intervalHours = 8)
      : TransactionDecorator(std::move(inner)),
        _anchorHour(anchorHour),
        _intervalHours(intervalHours),
        _uniqueId(std::move(uniqueId)) {}

  // The inner transaction's checker joined with the cooldown.
  ::PurchasableChecker& PurchasableChecker() override;
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation location) override { _inner->TransactionShown(location); }
  // Leaves the inner transaction's checker alone.
  void DisposeChecker() override;
  std::optional<engine::TimeSpan> GetTimeLeft() override;
  // New slot rules; a lock already running under the id holds until it ends.
  void ModifyCooldown(int32_t hour, int32_t intervalHours);
  int32_t AnchorHour() const { return _anchorHour; }
  int32_t IntervalHours() const { return _intervalHours; }

 private:
  int32_t _anchorHour;
  int32_t _intervalHours;
  std::string _uniqueId;
  std::unique_ptr<CompositeChecker> _composite;
  std::unique_ptr<AnchoredCooldownChecker> _cooldown;
};
