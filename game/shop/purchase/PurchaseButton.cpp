/*
 * Binds a buy button to a transaction, mirrors its availability and price, and carries a press
 * through to a completion. Initialize swaps the transaction and its callbacks, and StartListening
 * then feeds each availability change into OnPurchasableChanged, which updates the visuals. A
 * press goes through Purchase, which runs the transaction, opens a popup or gives up; in the shop
 * tab PurchaseV2 makes that choice. Results go through Complete, first to the callback given to
 * Initialize and then to the registered listeners.
 */
#include "game/shop/purchase/PurchaseButton.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/ui/views/UIService.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/purchase/ConfirmationPurchasePopUp.h"
#include "game/shop/purchase/FirstOpUp.h"
#include "game/shop/purchase/GetMoreGemsPopUp.h"

namespace {

// Without the config service or the record the confirmation counts as switched off.
bool ConfirmationEnabled() {
  auto* configs = ContextLookup::Find<RemoteConfigService>();
  if (!configs) return false;
  try {
    return configs->GetRemoteConfiguration<ConfirmationPopUpRemoteConfig>().Enabled;
  } catch (const engine::KeyNotFound&) {
    return false;
  }
}

bool InShopTab() { return IGetMoreNavigation::Current().IsShopTabCurrent(); }

}  // namespace

void PurchaseButton::Awake() {
  SetButtonListener();
  if (_settings) Initialize(_settings, nullptr);
}

void PurchaseButton::SetButtonListener() {
  if (Button) _press = Button->onClick.Subscribe([this] { Purchase(); });
}

void PurchaseButton::Initialize(std::shared_ptr<ITransaction> transaction, Completion onTransactionSucceed) {
  if (!transaction) {
    engine::Log::Error("Transaction is null on " + GetGameObject().GetName());
    return;
  }
  if (_ignorePriceUpdates) return;
  // The old transaction's checker is let go before the pointer is replaced; StartListening would
  // otherwise see _hasRegistered still set and never register with the new one.
  StopListening();
  _transaction = std::move(transaction);
  if (GetGameObject().ActiveInHierarchy()) _transaction->TransactionShown(TransactionLocation);
  _onComplete = std::move(onTransactionSucceed);
  // Listeners belong to one binding: whoever uses RegisterOnComplete must do so after Initialize,
  // and again after each new one.
  _onCompleteListeners.Clear();
  StartListening();
}

void PurchaseButton::Initialize(std::shared_ptr<ITransaction> transaction, Completion onTransactionSucceed,
                                ::TransactionLocation transactionLocation) {
  TransactionLocation = transactionLocation;
  Initialize(std::move(transaction), std::move(onTransactionSucceed));
}

void PurchaseButton::Initialize(std::shared_ptr<TransactionSO> settings, Completion onTransactionSucceed) {
  if (!settings) return;
  _settings = std::move(settings);
  // Held weakly, so the stored completion does not keep the product alive by itself. If the
  // product is gone, the animation or result is skipped, but the caller's completion still runs.
  std::weak_ptr<TransactionSO> product = _settings;
  Initialize(_settings->Transaction,
             [this, product, onTransactionSucceed = std::move(onTransactionSucceed)](bool ok) {
               std::shared_ptr<TransactionSO> bought = product.lock();
               if (ok && bought) {
                 // A store product is granted by the store's grant path, also
                 // when it comes late; here its granted items only fly home.
                 if (auto* store = dynamic_cast<IAPTransaction*>(bought->Transaction.get())) {
                   for (const RewardData& granted : store->LastGranted())
                     if (granted.Item)
                       granted.Item->Animate(Items::WholeAmount(granted.Amount), WorldPosition(), granted.Options);
                 } else if (bought->Result) {
                   bought->Result->OnTransactionCompleted(WorldPosition(), TransactionLocation);
                 }
               }
               // Runs with false as well, in spite of the parameter's name, so callers must check
               // the value.
               if (onTransactionSucceed) onTransactionSucceed(ok);
             });
}

void PurchaseButton::Initialize(std::shared_ptr<TransactionSO> settings, bool callFromTheChildPopUp,
                                int32_t parentPopUpId, Completion onTransactionSucceed) {
  // Both values are set before the binding and stay until this overload is called again; the other
  // overloads leave them alone. The flag makes PurchaseV2 buy at once instead of opening a further
  // confirmation, and the id is passed on to the get-more-gems popup.
  _parentPopUpId = parentPopUpId;
  _callFromTheChildPopUp = callFromTheChildPopUp;
  Initialize(std::move(settings), std::move(onTransactionSucceed));
}

engine::Subscription PurchaseButton::RegisterOnComplete(Completion onTransactionComplete) {
  return _onCompleteListeners.Subscribe(std::move(onTransactionComplete));
}

void PurchaseButton::Complete(bool success) const {
  if (_onComplete) _onComplete(success);
  _onCompleteListeners.Invoke(success);
}

void PurchaseButton::RaiseOnComplete(bool success) { Complete(success); }

// Reports success without running the transaction. For a product with a Result that is not a store
// product, the completion bound by Initialize still runs that Result.
void PurchaseButton::ExecuteFreePurchase() {
  _onPurchaseStatedEvent.Invoke();
  Complete(true);
}

engine::Vector2 PurchaseButton::WorldPosition() const {
  engine::Vector3 position = GetTransform().Position();
  return {position.x, position.y};
}

bool PurchaseButton::IsPurchasable() const {
  return _transaction && _transaction->PurchasableChecker().IsPurchasable();
}

void PurchaseButton::Purchase() {
  if (!_transaction) return;
  if (InShopTab()) {
    PurchaseV2();
    return;
  }
  // Outside the shop tab there is no confirmation. A blocked button completes with false and skips
  // OnNotPurchasable, even if the player could pay.
  bool purchasable = IsPurchasable();
  if (purchasable && !_isPurchaseBlocked) {
    ExecutePurchase();
    return;
  }
  if (!purchasable && !_isPurchaseBlocked && _allowGetMorePopups)
    if (auto* callback = dynamic_cast<INotPurchasableCallback*>(_transaction.get())) callback->OnNotPurchasable();
  Complete(false);
}

void PurchaseButton::ExecutePurchase() {
  _onPurchaseStatedEvent.Invoke();
#if defined(BRASSMOOR_DEBUG_TOOLS)
  // Completes as a success without running the transaction, but the bound completion and the
  // listeners run as for a real purchase.
  if (_isFake) {
    Complete(true);
    return;
  }
#endif
  // Completion goes through a handle: the store may answer after the button is gone.
  _transaction->ExecuteTransaction(
      [handle = engine::Ref<PurchaseButton>(this)](bool success) {
        if (handle) handle->Complete(success);
      },
      TransactionLocation);
}

void PurchaseButton::PurchaseV2() {
  bool enabled = ConfirmationEnabled();
  if (IsPurchasable()) {
    if (_isPurchaseBlocked) return Complete(false);
    // Buys directly unless the config, the shop tab and the button all ask for a confirmation and
    // the button is not itself inside such a popup. When the confirmation opens, this press raises
    // no completion; the popup gets this button as its parent instead.
    if (!enabled || !InShopTab() || !_showConfirmationPopUp || _callFromTheChildPopUp) return ExecutePurchase();
    OpenConfirmation();
    return;
  }
  auto* callback = dynamic_cast<INotPurchasableCallback*>(_transaction.get());
  if (_isPurchaseBlocked || !callback) return Complete(false);
  // The confirmation has priority over the get-more-gems popup, and the transaction's own callback
  // is the last resort. Whichever is chosen, the press completes with false below, because nothing
  // has been bought by it.
  if (enabled && _showConfirmationPopUp) OpenConfirmation();
  else if (_showGetMorePopUp) OpenGetMoreGems();
  else callback->OnNotPurchasable();
  Complete(false);
}

void PurchaseButton::OpenConfirmation() {
  UIService* ui = UIServiceExtension::GetUIService();
  if (!ui) return;
  auto overlay = std::make_shared<ConfirmationPurchaseOverlay::ConfirmationPurchaseOverlayViewData>();
  overlay->PurchaseTransaction = _settings;
  overlay->Title = _header;
  // Amount, price and icon are taken from what the button displays at this moment, so a later
  // change of its texts does not reach the overlay data.
  overlay->Amount = _amountText ? _amountText->GetText() : std::string();
  overlay->Price = _priceText ? _priceText->GetText() : std::string();
  overlay->Icon = _icon ? _icon->sprite : std::string();
  overlay->ParentPurchaseButton = this;
  overlay->FirstOpUpController = GetGameObject().GetComponent<FirstOpUpController>();
  overlay->Icons = _bundleIcons;
  overlay->Amounts = _bundleAmounts;
  auto data = std::make_shared<ConfirmationPurchasePopUp::ConfirmationPurchasePopUpViewData>();
  data->PurchaseTransaction = _settings;
  data->TransactionLocation = TransactionLocation;
  data->IsBundle = !_bundleIcons.empty();
  data->ConfirmationOverlayData = overlay;
  engine::Forget(ui->ShowPopUp<ConfirmationPurchasePopUp>(data));
}

void PurchaseButton::OpenGetMoreGems() {
  auto data = std::make_shared<GetMoreGemsPopUp::GetMoreGemsViewData>();
  data->PurchaseTransaction = _settings;
  data->ConfirmationPopUpId = _parentPopUpId;
  data->OnAllPacksButtonClick = [] { IGetMoreNavigation::Current().OpenShopSection(ItemNames::Diamonds); };
  // The amount counts only without a product, whose own gem price is used otherwise. With 500 gems
  // needed and 320 owned, the shortfall is 180 and the popup opens; had the balance reached 500 in
  // the meantime, it would be 0 and nothing opens.
  if (!_settings)
    if (auto* currency = dynamic_cast<CurrencyTransaction*>(_transaction.get())) data->Amount = currency->Amount();
  // The balance may have changed since the press: with nothing missing, the
  // player simply presses again.
  if (GemShortfall(_settings.get(), data->Amount) <= 0) return;
  if (UIService* ui = UIServiceExtension::GetUIService()) engine::Forget(ui->ShowPopUp<GetMoreGemsPopUp>(data));
}

// Shows the block at once instead of waiting for the checker's next call. When the block is
// lifted, a button without a transaction is drawn as purchasable.
void PurchaseButton::SetForceBlockPurchase(bool blocked) {
  _isPurchaseBlocked = blocked;
  if (blocked) OnPurchasableChanged(false);
  else OnPurchasableChanged(!_transaction || _transaction->PurchasableChecker().IsPurchasable());
}

void PurchaseButton::SetFormatting(std::string formatting) {
  if (formatting == _formatting) return;
  _formatting = std::move(formatting);
  SetPriceText();
}

void PurchaseButton::SetHeaderText(const std::string& text) {
  _header = text;
  if (_headerText) _headerText->SetText(text);
}

void PurchaseButton::OnPurchasableChanged(bool purchasable) {
  if (_ignorePriceUpdates) return;
  if (_purchaseableAnimator) _purchaseableAnimator->SetEnabled(purchasable);
  const ITransaction* bound = _transaction.get();
  // The type must be exactly FreeTransaction, so a derived class does not count, and without a
  // free root the button keeps its normal look. A purchasable free transaction with a free root
  // shows that root alone, with the other two off.
  bool free = bound && typeid(*bound) == typeid(FreeTransaction) && _freeRoot;
  if (_purchasableRoot) _purchasableRoot->SetActive(purchasable && !free);
  if (_freeRoot) _freeRoot->SetActive(free);
  if (_notPurchasableRoot) _notPurchasableRoot->SetActive(!purchasable);
  if (_priceText && _shouldUpdatePriceColor)
    _priceText->color = purchasable ? _priceColorPurchasable : _priceColorNotPurchasable;
  SetPriceText();
  onPurchaseChanged.Invoke(purchasable);
}

void PurchaseButton::SetPriceText() {
  if (!_transaction || !_priceText) return;
  // GetPriceText receives a colour for each state: the button's own pair if it manages the price
  // colour, else white and red. A formatting of "Only {0}" turns the price "500" into "Only 500".
  std::string price = _shouldUpdatePriceColor
                          ? _transaction->GetPriceText(_priceColorPurchasable, _priceColorNotPurchasable)
                          : _transaction->GetPriceText(engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1));
  _priceText->SetText(_formatting.empty() ? price : engine::Strings::Format(_formatting, price));
}

void PurchaseButton::StartListening() {
  if (_hasRegistered || !_transaction) return;
  // Set before Register, whose immediate callback already runs the visuals and the
  // onPurchaseChanged listeners. The callback also applies the block, so a checker update cannot
  // make a blocked button look purchasable.
  _hasRegistered = true;
  // The checker calls at once with the current state.
  _availability = _transaction->PurchasableChecker().Register(
      [this](bool purchasable) { OnPurchasableChanged(purchasable && !_isPurchaseBlocked); });
}

void PurchaseButton::StopListening() {
  if (!_hasRegistered || !_transaction) return;
  _hasRegistered = false;
  _availability.Reset();
}

// Registers only if Initialize has not done so yet. A transaction bound while the object was
// inactive was not reported as shown then; that report is made here, and again at each later
// enabling.
void PurchaseButton::OnEnable() {
  StartListening();
  if (_transaction) _transaction->TransactionShown(TransactionLocation);
}

void PurchaseButton::OnDestroy() {
  // The subscription is released first, so that none of this button's is left when the checker is
  // disposed.
  StopListening();
  if (_transaction) _transaction->DisposeChecker();
}
