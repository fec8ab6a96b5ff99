/*
 * Runs one paid upgrade attempt on a chest slot and shows what came of it. Initialize hands a
 * fresh transaction to the buy button; the transaction lets the service pay and attempt in one
 * call and keeps the resulting status. When the button completes, the view takes that status,
 * redraws its marks and then tells the popup through the callback. A completion that left no
 * status makes the view carry out the attempt itself.
 */
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"

#include <utility>

#include "game/items/transactions/CurrencyTransactions.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/purchase/PurchaseButton.h"

ChestUpgradeTransaction::ChestUpgradeTransaction(DailyChestService& service, int32_t slot)
    : TransactionDecorator(std::make_shared<CurrencyTransaction>(*service.Settings().UpgradeCurrency, 1)),
      _service(service),
      _slot(slot) {}

void ChestUpgradeTransaction::ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) {
  // The inner currency transaction is not executed, since the service takes the payment along with
  // the attempt. The status has to be stored before the callback below, because the view calls
  // TakeResult from inside it.
  _result = _service.PayAndUpgradeChestAtSlot(_slot, location);
  if (onComplete) onComplete(_result.has_value());
}

void ChestUpgradeTransaction::OnNotPurchasable() {
  if (auto* callback = dynamic_cast<INotPurchasableCallback*>(_inner.get())) callback->OnNotPurchasable();
}

// The exchange leaves the member empty; moving out of the optional would keep it engaged, and a
// later completion without a gem would show the old status again.
std::optional<ChestUpgradeStatus> ChestUpgradeTransaction::TakeResult() { return std::exchange(_result, std::nullopt); }

engine::Button* DailyChestUpgradeStatusView::Button() const { return _buyUpgrade ? _buyUpgrade->Button.Get() : nullptr; }

void DailyChestUpgradeStatusView::Initialize(DailyChestService& service, int32_t slot, ChestUpgradeStatus status,
                                             OnUpgrade onUpgrade) {
  _dailyChestService = &service;
  _slot = slot;
  _onUpgrade = std::move(onUpgrade);
  _transaction = std::make_shared<ChestUpgradeTransaction>(service, slot);
  if (_buyUpgrade) _buyUpgrade->Initialize(_transaction, [this](bool ok) { OnTransactionComplete(ok); });
  UpdateView(status, false);
}

void DailyChestUpgradeStatusView::UpdateView(ChestUpgradeStatus status, bool triggerAnimation) {
  // Both animators follow the flag, so the status passed in by Initialize appears without
  // animation and only a completed attempt plays one.
  if (_ownedAnimator) _ownedAnimator->SetEnabled(triggerAnimation);
  if (_failedAnimator) _failedAnimator->SetEnabled(triggerAnimation);
  if (_canPurchase) _canPurchase->SetActive(status == ChestUpgradeStatus::None);
  if (_failed) _failed->SetActive(status == ChestUpgradeStatus::Fail);
  if (_owned) _owned->SetActive(status == ChestUpgradeStatus::Succeed);
}

void DailyChestUpgradeStatusView::OnTransactionComplete(bool ok) {
  if (ok && _dailyChestService) {
    std::optional<ChestUpgradeStatus> paid = _transaction ? _transaction->TakeResult() : std::nullopt;
    // A stored status means the attempt is already made, and calling the service again would make
    // a second one.
    UpdateView(paid ? *paid : _dailyChestService->UpgradeChestAtSlot(_slot), true);
  }
  if (_onUpgrade) _onUpgrade(ok);
}

void DailyChestUpgradeStatusView::SetUpgradeAtEmpty(bool shown) {
  if (_empty) _empty->SetActive(shown);
}

void DailyChestUpgradeStatusView::SetUpgradeAtEmptyMax(bool shown) {
  if (_emptyMax) _emptyMax->SetActive(shown);
}

void DailyChestUpgradeStatusView::SetCanPurchase(bool shown) {
  if (_canPurchase) _canPurchase->SetActive(shown);
}
