/*
 * Keeps the bonus views in step with the record of paid bonuses. Enabled views sit in one shared
 * list; a completed purchase reaches its controller, which raises the product id to that list.
 * Controllers of the same product and the banner then read the record again and show or hide
 * themselves by it.
 */
#include "game/shop/purchase/FirstOpUp.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "game/items/NumberExtension.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/shop/purchase/PurchaseService.h"

namespace FirstOpUpObserver {
namespace {
// Holds plain pointers it does not own: a view has to leave the list before it is destroyed, which
// the views here do in OnDisable.
std::vector<IFirstOpUpObservable*>& Observers() {
  static std::vector<IFirstOpUpObservable*> observers;
  // An engine reset frees every view at once: the list goes with them.
  static const bool hooked = (engine::AddResetHook([] { observers.clear(); }), true);
  (void)hooked;
  return observers;
}
}  // namespace

void AddObserver(IFirstOpUpObservable* observer) {
  auto& observers = Observers();
  if (std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void RemoveObserver(IFirstOpUpObservable* observer) { std::erase(Observers(), observer); }

void Raise(const std::string& productId) {
  // Observers may leave the list while it is walked.
  std::vector<IFirstOpUpObservable*> snapshot = Observers();
  // The snapshot keeps the walk valid and the lookup skips those gone: with A, B and C listed, if
  // A's handler removes B, only C is called next.
  for (IFirstOpUpObservable* observer : snapshot)
    if (std::find(Observers().begin(), Observers().end(), observer) != Observers().end())
      observer->OnFirstPurchaseCompleted(true, productId);
}

bool AllFirstOpClaimed() {
  // The banner is in this list as well; the cast passes over it. An empty list counts as all
  // claimed.
  for (IFirstOpUpObservable* observer : Observers())
    if (auto* controller = dynamic_cast<FirstOpUpController*>(observer); controller && controller->OffersBonus())
      return false;
  return true;
}

void OnLoad() { Observers().clear(); }

}  // namespace FirstOpUpObserver

namespace {
// The grant path pays the bonus; without it nothing is on offer.
bool IsClaimed(const std::string& productId) {
  const auto* purchases = ContextLookup::Find<PurchaseService>();
  return !purchases || purchases->IsFirstPurchaseBonusClaimed(productId);
}
}  // namespace

bool FirstOpUpController::TryGetProductId(std::string& productId) const {
  productId.clear();
  if (!_purchaseButton) return false;
  auto* iap = dynamic_cast<IAPTransaction*>(_purchaseButton->GetCurrentTransaction().get());
  if (!iap) return false;
  productId = iap->ProductId();
  return true;
}

// Reads the record rather than `_isAvailable`, so the banner gets the right answer even when it is
// told before the controllers.
bool FirstOpUpController::OffersBonus() const {
  std::string productId;
  return TryGetProductId(productId) && !IsClaimed(productId);
}

void FirstOpUpController::Start() {
  if (!_purchaseButton) _purchaseButton = GetGameObject().GetComponent<PurchaseButton>();
  // An enable before this point skips its refresh, since the button may not have been found yet;
  // later ones refresh at once.
  _started = true;
  UpdatePurchaseButton();
}

void FirstOpUpController::OnEnable() {
  FirstOpUpObserver::AddObserver(this);
  if (_started) UpdatePurchaseButton();
}

void FirstOpUpController::OnDisable() {
  FirstOpUpObserver::RemoveObserver(this);
  // The flag goes with the registration; left true, the next enable would not register for the
  // purchase again.
  _completion.Reset();
  _isRegistered = false;
}

void FirstOpUpController::RefreshBonusText() {
  if (!_bonusText || !_purchaseButton || !_purchaseButton->Settings() || !_purchaseButton->Settings()->Result) return;
  // Drops of 10 to 20 and of 5 to 5 add up to 25.
  double total = 0;
  // The upper ends of the ranges: a table pays at most this much.
  for (const auto& drop : _purchaseButton->Settings()->Result->GetDrops()) total += drop->GetDropRange().Max;
  _bonusText->SetText("+" + NumberExtension::Format(static_cast<int32_t>(total), 1));
}

void FirstOpUpController::UpdatePurchaseButton() {
  bool offered = TryGetProductId(_productId) && !IsClaimed(_productId);
  // Without a decoration object the bonus is not reported as available, so the confirmation popup
  // shows no bonus text.
  _isAvailable = offered && _firstOpUpCosmetics;
  if (_firstOpUpCosmetics) _firstOpUpCosmetics->SetActive(offered);
  if (!offered) return;
  RefreshBonusText();
  if (!_isRegistered && _purchaseButton) {
    _isRegistered = true;
    _completion = _purchaseButton->RegisterOnComplete([this](bool success) { OnPurchaseCompleted(success); });
  }
}

void FirstOpUpController::OnPurchaseCompleted(bool success) {
  // A failed purchase leaves every bonus on offer.
  if (!success) return;
  _isAvailable = false;
  _completion.Reset();
  _isRegistered = false;
  FirstOpUpObserver::Raise(_productId);
  UpdatePurchaseButton();
}

void FirstOpUpController::OnFirstPurchaseCompleted(bool success, const std::string& productId) {
  if (!success || productId != _productId) return;
  _isAvailable = false;
  _completion.Reset();
  _isRegistered = false;
  UpdatePurchaseButton();
}

void FirstOpUpBanner::OnFirstPurchaseCompleted(bool success, const std::string&) {
  if (success) Refresh();
}

void FirstOpUpBanner::Refresh() {
  if (_banner) _banner->SetActive(!FirstOpUpObserver::AllFirstOpClaimed());
}
