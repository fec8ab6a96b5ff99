#pragma once
// One upgrade position of the chest popup: a buy button that pays one upgrade
// gem for one attempt, and the mark of what became of the attempt (none yet,
// failed, succeeded), or that the position is out of reach (empty) or that
// the chest is at its highest tier (empty-max).
#include <functional>
#include <memory>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/data/records/OfferRecords.h"
#include "game/items/transactions/ITransaction.h"

class DailyChestService;
class PurchaseButton;

// One gem for one attempt on a slot's chest. The gem is taken only when the
// attempt can be made, and the attempt is made with it, in one commit: a
// chest at its top tier or without attempts left costs nothing.
class ChestUpgradeTransaction final : public TransactionDecorator, public INotPurchasableCallback {
 public:
  ChestUpgradeTransaction(DailyChestService& service, int32_t slot);

  ::PurchasableChecker& PurchasableChecker() override { return _inner->PurchasableChecker(); }
  // Completes true once the gem is paid and the attempt made.
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation location) override { _inner->TransactionShown(location); }
  void DisposeChecker() override { _inner->DisposeChecker(); }
  void OnNotPurchasable() override;
  // The result of the last paid attempt, once.
  std::optional<ChestUpgradeStatus> TakeResult();

 private:
  DailyChestService& _service;
  int32_t _slot;
  std::optional<ChestUpgradeStatus> _result;
};

class DailyChestUpgradeStatusView final : public engine::Behaviour {
 public:
  using OnUpgrade = std::function<void(bool)>;

  // Set by the template.
  engine::Ref<PurchaseButton> _buyUpgrade;
  engine::Ref<engine::GameObject> _owned;
  engine::Ref<engine::Animator> _ownedAnimator;
  engine::Ref<engine::GameObject> _canPurchase;
  engine::Ref<engine::GameObject> _failed;
  engine::Ref<engine::Animator> _failedAnimator;
  engine::Ref<engine::GameObject> _empty;
  engine::Ref<engine::GameObject> _emptyMax;

  engine::Button* Button() const;
  bool IsMaxEnabled() const { return _emptyMax && _emptyMax->ActiveSelf(); }

  void Initialize(DailyChestService& service, int32_t slot, ChestUpgradeStatus status, OnUpgrade onUpgrade);
  void UpdateView(ChestUpgradeStatus status, bool triggerAnimation);
  // After a purchase: true once paid (a gem, or a watched video), false when
  // nothing was paid. A paid gem's attempt is already made; a video's is made now.
  void OnTransactionComplete(bool ok);
  void SetUpgradeAtEmpty(bool shown);
  void SetUpgradeAtEmptyMax(bool shown);
  void SetCanPurchase(bool shown);

 private:
  DailyChestService* _dailyChestService = nullptr;
  int32_t _slot = 0;
  OnUpgrade _onUpgrade;
  std::shared_ptr<ChestUpgradeTransaction> _transaction;
};
