#pragma once
// The one buy button of the game. Bound to a priced action (an ITransaction:
// currencies, a store product, a rewarded video or nothing), it shows the
// price and whether it can be paid, and on a press executes the action, opens
// the purchase confirmation or the get-more-gems popup, or lets the action say
// why it cannot be bought. It reports one completion with a bool.
//
// Bound to a shop product (TransactionSO), a successful purchase grants the
// product's result from the button, except for store products: a paid store
// transaction is granted by the store's grant path whatever happens to the
// button, and the button only flies the granted items home.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/transactions/ITransaction.h"
#include "game/shop/purchase/TransactionSO.h"

class PurchaseButton : public engine::Behaviour {
 public:
  // Authored on the template.
  std::shared_ptr<TransactionSO> _settings;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Animator> _purchaseableAnimator;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Text> _headerText;
  engine::Ref<engine::GameObject> _freeRoot;
  engine::Ref<engine::GameObject> _purchasableRoot;
  engine::Ref<engine::GameObject> _notPurchasableRoot;
  // A fake button completes with success and runs nothing (debug builds only:
  // a fake press on a store product would grant for nothing).
  bool _isFake = false;
  bool _allowGetMorePopups = true;
  ::TransactionLocation TransactionLocation = ::TransactionLocation::None;
  bool _shouldUpdatePriceColor = false;
  engine::Color _priceColorPurchasable{1, 1, 1, 1};
  engine::Color _priceColorNotPurchasable{1, 1, 1, 1};
  // Raised with the purchasable state after every visual refresh.
  engine::Event<bool> onPurchaseChanged;
  bool _showConfirmationPopUp = false;
  bool _showGetMorePopUp = false;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _amountText;
  // A bundle's items: when set, the confirmation lists them (icons and
  // amount texts, in order) in place of the single icon and amount.
  std::vector<std::string> _bundleIcons, _bundleAmounts;

  using Completion = std::function<void(bool)>;

  void Initialize(std::shared_ptr<ITransaction> transaction, Completion onTransactionSucceed);
  void Initialize(std::shared_ptr<ITransaction> transaction, Completion onTransactionSucceed,
                  ::TransactionLocation transactionLocation);
  void Initialize(std::shared_ptr<TransactionSO> settings, Completion onTransactionSucceed);
  void Initialize(std::shared_ptr<TransactionSO> settings, bool callFromTheChildPopUp, int32_t parentPopUpId,
                  Completion onTransactionSucceed);
  // One more completion listener, until the subscription goes or the next
  // successful Initialize drops it.
  [[nodiscard]] engine::Subscription RegisterOnComplete(Completion onTransactionComplete);
  // Raised when a purchase starts.
  engine::Event<>& OnPurchaseStarted() { return _onPurchaseStatedEvent; }
  bool ForceBlockPurchase() const { return _isPurchaseBlocked; }
  void SetForceBlockPurchase(bool blocked);
  const std::string& Formatting() const { return _formatting; }
  void SetFormatting(std::string formatting);
  void SetHeaderText(const std::string& text);
  const std::string& Header() const { return _header; }
  void SetIgnorePriceUpdates(bool ignore) { _ignorePriceUpdates = ignore; }
  const std::shared_ptr<ITransaction>& GetCurrentTransaction() const { return _transaction; }
  const Completion& GetCurrentOnComplete() const { return _onComplete; }
  const std::shared_ptr<TransactionSO>& Settings() const { return _settings; }
  void SetButtonListener();
  void ExecuteFreePurchase();
  void RaiseOnComplete(bool success);
  bool CallFromTheChildPopUp() const { return _callFromTheChildPopUp; }

  // The press (the button's listener).
  virtual void Purchase();

 protected:
  virtual void ExecutePurchase();
  virtual void PurchaseV2();
  virtual void SetPriceText();
  virtual void OnPurchasableChanged(bool purchasable);

  bool IsPurchasable() const;
  // The get-more-gems popup for what the action lacks, whose all-packs button
  // leads to the shop's gems; nothing when nothing is missing any more.
  void OpenGetMoreGems();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { StopListening(); }
  void OnDestroy() override;

 private:
  void StartListening();
  void StopListening();
  void Complete(bool success) const;
  void OpenConfirmation();
  engine::Vector2 WorldPosition() const;

  std::string _formatting;
  bool _hasRegistered = false;
  bool _ignorePriceUpdates = false;
  bool _isPurchaseBlocked = false;
  std::string _header;
  bool _callFromTheChildPopUp = false;
  int32_t _parentPopUpId = -1;
  std::shared_ptr<ITransaction> _transaction;
  Completion _onComplete;
  engine::Event<bool> _onCompleteListeners;
  engine::Event<> _onPurchaseStatedEvent;
  engine::Subscription _availability;
  engine::Subscription _press;
};
