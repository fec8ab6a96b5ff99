/*
 * Carries out payments that cost nothing, a watched video or a store purchase, and reports each
 * result through a callback. The checkers are built on first use and mirror the installed
 * platform's state. A store purchase is asynchronous: it waits for either a matching conclusion or
 * its time-out, and both end in IAPTransaction::PurchaseConcluded, which lets only the first one
 * through. The cooldown decorator joins the inner checker with its own and locks after the inner
 * payment succeeds.
 */
#include "game/items/transactions/Transactions.h"

#include <utility>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/core/localization/LocalizationService.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/IItemAnalytics.h"

::PurchasableChecker& FreeTransaction::PurchasableChecker() {
  if (!_freeTransactionChecker) _freeTransactionChecker = std::make_unique<FreeTransactionChecker>();
  return *_freeTransactionChecker;
}

std::string FreeTransaction::GetPriceText(engine::Color, engine::Color) {
  auto* localization = ContextLookup::Find<Orvane::Distribution::LocalizationService>();
  return Orvane::Distribution::Localization::GetTranslation(
      "l_free", std::nullopt,
      localization ? localization->GetLocalizationParameter(Orvane::Distribution::LocalizationParameterName::OUTLINE)
                   : nullptr);
}

void FreeTransaction::ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation) {
  // Completes before returning, so the caller must be ready for the callback during this call.
  onComplete(PurchasableChecker().IsPurchasable());
}

AdAvailability::AdAvailability() {
  ITransactionPlatform* platform = TransactionPlatform::Current();
  if (!platform) return;
  // Subscribed before the current state is read, so a change between the two is not lost. Without
  // a platform the checker stays unavailable, and one installed later is noticed only by a newly
  // created checker.
  _subscription =
      platform->RewardedVideoAvailabilityChanged().Subscribe([this](bool loaded) { SetPurchasable(loaded); });
  SetPurchasable(platform->IsRewardedVideoAvailable());
}

IAPAvailability::IAPAvailability() {
  ITransactionPlatform* platform = TransactionPlatform::Current();
  if (!platform) return;
  _subscription = platform->StoreStatusChanged().Subscribe([this](bool initialized) { SetPurchasable(initialized); });
  SetPurchasable(platform->IsStoreInitialized());
}

::PurchasableChecker& AdTransaction::PurchasableChecker() {
  if (!_adAvailability) _adAvailability = std::make_unique<AdAvailability>();
  return *_adAvailability;
}

void AdTransaction::ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation) {
  ITransactionPlatform* platform = TransactionPlatform::Current();
  // Asks the platform itself, because the checker may not have been created.
  if (!platform || !platform->IsRewardedVideoAvailable()) {
    onComplete(false);
    return;
  }
  platform->ShowRewardedVideo(std::move(onComplete), _placement);
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    bus->Notify(NotificationMeta::RVWatched);
}

void AdTransaction::TransactionShown(TransactionLocation) {
  if (ITransactionPlatform* platform = TransactionPlatform::Current()) platform->OnRewardedVideoButtonShown(_placement);
}

IAPTransaction::~IAPTransaction() {
  // The time-out coroutine uses this object; once cancelled it returns without touching a member.
  if (_timeoutSource) _timeoutSource->Cancel();
}

::PurchasableChecker& IAPTransaction::PurchasableChecker() {
  if (!_iAPAvailability) _iAPAvailability = std::make_unique<IAPAvailability>();
  return *_iAPAvailability;
}

std::string IAPTransaction::GetPriceText(engine::Color, engine::Color) {
  ITransactionPlatform* platform = TransactionPlatform::Current();
  return platform ? platform->GetLocalizedProductPrice(_iapProductKey) : std::string();
}

void IAPTransaction::ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) {
  ITransactionPlatform* platform = TransactionPlatform::Current();
  // A set _onComplete doubles as the mark that a purchase is running.
  if (_onComplete || !platform) {
    // One result channel per transaction: a second purchase would take the
    // first one's callback.
    if (_onComplete) engine::Log::Warning("A purchase of " + _iapProductKey + " is already running.");
    onComplete(false);
    return;
  }
  _onComplete = std::move(onComplete);
  _location = location;
  platform->ShowProcessing(true);
  _purchaseConcluded = TransactionPlatform::PurchaseConcluded().Subscribe([this](PurchaseConclusion& conclusion) {
    if (conclusion.ProductId != _iapProductKey || !_onComplete) return;
    // The button that waited shows what was granted.
    if (conclusion.Success) conclusion.Shown = true;
    // Stored before the callback runs, so the button can read LastGranted from inside it. A
    // failure carries no rewards and clears the list.
    _lastGranted = conclusion.Rewards;
    // The exchange marks the purchase as tracked and yields the old value, so a second waiter for
    // the same product does not report it again. A failure leaves the mark alone.
    if (conclusion.Success && !std::exchange(conclusion.Tracked, true))
      if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>())
        analytics->IAPPurchased(_iapProductKey, _offerType, _location, _repeatable);
    PurchaseConcluded(conclusion.ProductId, conclusion.Success);
  });
  // A fresh source for each purchase, since the last one was cancelled when its purchase ended.
  // The subscription and the time-out are in place before Purchase is called, so a result that
  // arrives during that call is handled too.
  _timeoutSource.emplace();
  _timeout = TimeOut(_timeoutSource->Token());
  platform->Purchase(_iapProductKey);
}

engine::Task<> IAPTransaction::TimeOut(engine::CancellationToken token) {
  try {
    co_await engine::Delay(kTimeoutSeconds * 1000, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  engine::Log::Warning("The purchase of " + _iapProductKey + " got no result; it ends as failed.");
  // This also ends the subscription, so a later conclusion is not marked as shown here and the
  // grant path can show the items itself.
  PurchaseConcluded(_iapProductKey, false);
}

void IAPTransaction::PurchaseConcluded(const std::string& productId, bool success) {
  if (productId != _iapProductKey || !_onComplete) return;
  if (ITransactionPlatform* platform = TransactionPlatform::Current()) platform->ShowProcessing(false);
  // The callback is taken out and the member cleared before it is called: a second conclusion then
  // finds nothing to do, and the callback may start a new purchase at once. The explicit null
  // matters because a moved-from function has no guaranteed state.
  auto onComplete = std::move(_onComplete);
  _onComplete = nullptr;
  _purchaseConcluded.Reset();
  if (_timeoutSource) _timeoutSource->Cancel();
  onComplete(success);
}

void IAPTransaction::TransactionShown(TransactionLocation location) {
  if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>())
    analytics->IAPOpportunityShown(_iapProductKey, _offerType, location, _repeatable);
}

::PurchasableChecker& AnchoredCooldownTransactionDecorator::PurchasableChecker() {
  if (!_composite) {
    _cooldown = std::make_unique<AnchoredCooldownChecker>(_uniqueId, _anchorHour, _intervalHours);
    // The composite holds both checkers by raw pointer and owns neither, so the inner
    // transaction's checker must not be disposed while this composite exists.
    _composite = std::make_unique<CompositeChecker>(
        std::vector<::PurchasableChecker*>{&_inner->PurchasableChecker(), _cooldown.get()});
  }
  return *_composite;
}

void AnchoredCooldownTransactionDecorator::ExecuteTransaction(std::function<void(bool)> onComplete,
                                                              TransactionLocation location) {
  // The inner transaction knows nothing of the cooldown; a free one would succeed on every press
  // without this test.
  if (!PurchasableChecker().IsPurchasable()) {
    onComplete(false);
    return;
  }
  _inner->ExecuteTransaction(
      [this, onComplete = std::move(onComplete)](bool success) {
        // Locked before the result is reported, so the caller already sees the cooldown running.
        if (success && _cooldown) _cooldown->Consume();
        onComplete(success);
      },
      location);
}

void AnchoredCooldownTransactionDecorator::DisposeChecker() {
  // The composite goes first because it points at the cooldown.
  _composite.reset();
  _cooldown.reset();
}

std::optional<engine::TimeSpan> AnchoredCooldownTransactionDecorator::GetTimeLeft() {
  // Called only to create _cooldown, which is null until then.
  PurchasableChecker();
  return _cooldown->GetTimeLeft();
}

void AnchoredCooldownTransactionDecorator::ModifyCooldown(int32_t hour, int32_t intervalHours) {
  _anchorHour = hour;
  _intervalHours = intervalHours;
  // The new checker picks up a running timer of the same id: a lock until 23:00 stays until 23:00,
  // and the new slots count from the next purchase. An interval below 1 opens it at once.
  auto cooldown = std::make_unique<AnchoredCooldownChecker>(_uniqueId, _anchorHour, _intervalHours);
  if (_composite) {
    // Swapped inside the same composite, so its listeners stay registered. Remove does not
    // recompute, so they never see a moment without a cooldown. The old checker is destroyed only
    // after the composite has dropped it.
    _composite->Remove(_cooldown.get());
    _composite->Add(cooldown.get());
    _composite->Recompute();
  } else {
    _composite = std::make_unique<CompositeChecker>(
        std::vector<::PurchasableChecker*>{&_inner->PurchasableChecker(), cooldown.get()});
  }
  _cooldown = std::move(cooldown);
}
