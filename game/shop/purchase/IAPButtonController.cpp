/*
 * Takes a store button from its first price to the end of a purchase. Start shows the price once
 * the store has reported, and a press opens the processing popup and hands the product to the
 * platform. The outcome comes back through the conclusion event shared by all products, where the
 * button filters for its own and marks the conclusion as shown and tracked, so that the purchase
 * handler repeats neither the display nor the analytics.
 */
#include "game/shop/purchase/IAPButtonController.h"

#include <utility>

#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"

void IAPButtonController::Start() {
  if (IAPPurchaseHandler::IsInitialized()) InitializationCompleted(true);
  else
    _initialization =
        IAPPurchaseHandler::OnInitializationCompleted().Subscribe([this](bool status) { InitializationCompleted(status); });
  _concluded = IAPPurchaseHandler::OnPurchaseConcluded().Subscribe(
      [this](PurchaseConclusion& conclusion) { PurchaseConcluded(conclusion); });
}

// The status is ignored: the price is asked for after a failed start too. One report is enough, so
// the subscription ends here.
void IAPButtonController::InitializationCompleted(bool) {
  _initialization.Reset();
  ITransactionPlatform* platform = TransactionPlatform::Current();
  if (costDisplayText && platform) costDisplayText->SetText(platform->GetLocalizedProductPrice(IAPProductKey()));
}

void IAPButtonController::OnEnable() {
  if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>())
    analytics->IAPOpportunityShown(IAPProductKey(), _offerType, transactionLocation, HasBeenPurchased);
}

void IAPButtonController::OnPressed() {
  ITransactionPlatform* platform = TransactionPlatform::Current();
  if (!CanBePurchased() || !platform) return;
  // The store transaction's time-out: a store that never answers must not
  // hold the screen; a late answer is still granted by the grant path.
  ProcessingPopup::Cancel(_processingPopup);
  // The button keeps a single popup handle, which is why an earlier request is cancelled before
  // this one overwrites it.
  _processingPopup = ProcessingPopup::Request(static_cast<float>(IAPTransaction::kTimeoutSeconds));
  platform->Purchase(IAPProductKey());
}

// Any conclusion closes the popup, also a failed one or one of another product; the filter by
// product comes after that.
void IAPButtonController::PurchaseConcluded(PurchaseConclusion& conclusion) {
  ProcessingPopup::Cancel(_processingPopup);
  _processingPopup = {};
  if (!conclusion.Success || conclusion.ProductId != IAPProductKey()) return;
  conclusion.Shown = true;
  PurchaseCompleted(conclusion);
  // With two buttons for one product, the first finds Tracked false and reports the purchase; the
  // second finds it true and skips the report.
  if (!std::exchange(conclusion.Tracked, true))
    if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>())
      analytics->IAPPurchased(IAPProductKey(), _offerType, transactionLocation, HasBeenPurchased);
  _onPurchaseCompleted.Invoke();
}

void IAPButtonController::OnDestroy() {
  _initialization.Reset();
  _concluded.Reset();
  ProcessingPopup::Cancel(_processingPopup);
}

void CurrencyPurchaseIAPButtonController::Start() {
  IAPButtonController::Start();
  // An amount of 500 and the translation "Gems" give "500 Gems".
  if (descriptionText)
    descriptionText->SetText(engine::Strings::Format(
        "{0} {1}", currencyAmount, Orvane::Distribution::Localization::GetTranslation(localizationKeyForDescription)));
}

void CurrencyPurchaseIAPButtonController::PurchaseCompleted(const PurchaseConclusion& conclusion) {
  if (collectionType != CollectionType::CurrencyDisplay) return;
  engine::Vector3 from = spawnTransformForCurrencyBurst ? spawnTransformForCurrencyBurst->Position()
                                                        : GetTransform().Position();
  for (const RewardData& granted : conclusion.Rewards)
    if (granted.Item) granted.Item->Animate(Items::WholeAmount(granted.Amount), {from.x, from.y}, granted.Options);
}
