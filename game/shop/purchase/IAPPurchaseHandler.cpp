/*
 * Turns store events into one conclusion per purchase and fills in whatever its listeners left
 * undone. Failed receipts come straight from the platform, while paid ones arrive only through the
 * purchase service once their rewards are granted. Both paths end in Conclude, which passes the
 * conclusion by reference so that listeners can set Shown and Tracked on it. OnGranted reads those
 * flags afterwards to decide on analytics and the rewards popup. The store's state is kept in two
 * file-level flags behind the static queries.
 */
#include "game/shop/purchase/IAPPurchaseHandler.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/localization/Localization.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/views/RewardPopup.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "game/ui/screens/WarningPopup.h"

namespace {

bool storeStarted = false;
bool storeReady = false;
// Only the initialisation matters: it registers the hook that clears both flags, and the comma
// expression supplies the constant's value.
[[maybe_unused]] const bool hooked = (engine::AddResetHook([] { storeStarted = storeReady = false; }), true);

// Headless runs have no popup system: nothing is shown there.
bool HasPopups() {
  UIManager* ui = UIManager::Instance();
  return ui && ui->PopupSystem();
}

}  // namespace

IAPPurchaseHandler::IAPPurchaseHandler(ITransactionPlatform& platform, PurchaseService& purchases)
    : _purchases(purchases) {
  // The callbacks hold this, so the handler must stay at its address while the subscriptions live.
  // A store that had started before they were made is caught by the check at the end of the
  // constructor.
  _status = platform.StoreStatusChanged().Subscribe([this](bool ready) {
    if (ready) OnInitializeSuccess();
    else OnInitializeFailure();
  });
  _delivered = platform.PurchaseDelivered().Subscribe([this](const engine::StoreReceipt& receipt) {
    if (!receipt.Success) OnPurchaseFailure(receipt.Reason, receipt.ProductId);
  });
  _granted = purchases.PurchaseGranted().Subscribe([this](const PurchaseService::Granted& granted) { OnGranted(granted); });
  if (platform.IsStoreInitialized()) OnInitializeSuccess();
}

bool IAPPurchaseHandler::IsInitialized() { return storeStarted; }

bool IAPPurchaseHandler::IsReady() { return storeReady; }

engine::Event<bool>& IAPPurchaseHandler::OnInitializationCompleted() {
  static engine::Event<bool> completed;
  return completed;
}

engine::Event<>& IAPPurchaseHandler::RestorePurchasesFinished() {
  static engine::Event<> finished;
  return finished;
}

void IAPPurchaseHandler::OnInitializeSuccess() {
  // Both flags are set before the event, so a listener that asks IsInitialized or IsReady gets the
  // new state.
  storeStarted = storeReady = true;
  OnInitializationCompleted().Invoke(true);
}

void IAPPurchaseHandler::OnInitializeFailure() {
  storeStarted = true;
  OnInitializationCompleted().Invoke(false);
}

bool IAPPurchaseHandler::Conclude(PurchaseConclusion& conclusion) {
  try {
    // Flags that a listener set before another one threw stay set, which is why OnGranted also
    // looks at the returned value.
    OnPurchaseConcluded().Invoke(conclusion);
    return true;
  } catch (const std::exception& e) {
    // The purchase is granted already; a failing view must not reach the store.
    engine::Log::Error("A listener of the purchase of " + conclusion.ProductId + " failed: " + e.what());
    return false;
  }
}

void IAPPurchaseHandler::OnPurchaseFailure(OrvanePurchaseFailureReason reason, const std::string& productId) {
  // Caught separately from the conclusion: if the popup fails, the waiters are still told and the
  // store buttons still close their processing popup.
  try {
    HandlePurchaseError(reason);
  } catch (const std::exception& e) {
    engine::Log::Error("Error completing purchase " + std::string(e.what()) + " for " + productId);
  }
  PurchaseConclusion conclusion{productId, false};
  (void)Conclude(conclusion);
}

void IAPPurchaseHandler::HandlePurchaseError(OrvanePurchaseFailureReason reason) {
  if (reason == OrvanePurchaseFailureReason::UserCancelled || !HasPopups()) return;
  std::string title = Orvane::Distribution::Localization::GetTranslation("purchase_failed");
  // A reason with the value 3 and the translation "Declined" reads "Declined (err: 3)".
  std::string description = Orvane::Distribution::Localization::GetTranslation(engine::ToString(reason)) +
                            " (err: " + std::to_string(static_cast<int32_t>(reason)) + ")";
  std::string ok = Orvane::Distribution::Localization::GetTranslation("l_ok");
  Popup::New<WarningPopup>("", true).OnOpen(
      [title, description, ok](WarningPopup* popup) { popup->Initialize(title, description, ok); });
}

void IAPPurchaseHandler::OnGranted(const PurchaseService::Granted& granted) {
  // After a purchase through a store button both flags come back true, and neither analytics nor
  // popup follows. With no listener both stay false: the purchase is reported with the offer and
  // location of its local definition, and its rewards pop up. If a listener throws after Shown was
  // set, delivered is false and the popup still opens.
  PurchaseConclusion conclusion{granted.Receipt.ProductId, true, granted.Rewards};
  bool delivered = Conclude(conclusion);
  // Nobody reported it (no view waited, as for a late or restored delivery): the purchase still counts.
  if (!conclusion.Tracked)
    if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>()) {
      const PurchaseDefinition* definition = _purchases.GetLocalDefinition(granted.Receipt.ProductId);
      analytics->IAPPurchased(granted.Receipt.ProductId, definition ? definition->Offer : OfferType::None,
                              definition ? definition->Location : TransactionLocation::IAPStore, false);
    }
  // Nobody showed it: the player sees what it paid.
  if ((conclusion.Shown && delivered) || granted.Rewards.empty() || !HasPopups()) return;
  Popup::New<RewardPopup>("", true).OnOpen(
      [rewards = granted.Rewards](RewardPopup* popup) { popup->Initialize(rewards); });
}
