/*
 * Offers a player short of gems one pack that covers the gap, with a way to all packs beside it.
 * Show works out the shortfall first, because the text, the pack, its icon and the buy button's
 * visibility follow from it. A successful purchase or a press on all packs closes this popup and
 * the confirmation popup that led to it, if one is named.
 */
#include "game/shop/purchase/GetMoreGemsPopUp.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/ui/views/UIService.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/items/getmore/GetMoreService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/shop/purchase/ShopProducts.h"

// A currency transaction's own price replaces `amount`. A price of 120 with 45 gems held gives 75;
// without a currency service the balance counts as 0, so the whole price is short.
double GemShortfall(const TransactionSO* product, double amount) {
  double needed = amount;
  if (product)
    if (auto* currency = dynamic_cast<const CurrencyTransaction*>(product->Transaction.get())) needed = currency->Amount();
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  return needed - (currencies ? currencies->GetAmount(ItemNames::Diamonds) : 0);
}

void GetMoreGemsPopUp::Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) {
  bool shopUnlocked = IGetMoreNavigation::Current().IsUnlocked(GetMoreService::ShopUnlockID);
  if (auto viewData = std::dynamic_pointer_cast<GetMoreGemsViewData>(data)) _viewData = viewData;
  _shortfall = _viewData ? GemShortfall(_viewData->PurchaseTransaction.get(), _viewData->Amount) : 0;
  if (_gemsDescriptionText) {
    // Translation or formatting may throw; the popup then still opens, with an empty description.
    try {
      _gemsDescriptionText->SetText(
          engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("l_ReceiveMoreGems"), _shortfall));
    } catch (const std::exception& e) {
      _gemsDescriptionText->SetText("");
      engine::Log::Error(e.what());
    }
  }
  const ShopProducts* products = ShopProducts::OfContext();
  std::shared_ptr<TransactionSO> pack = products ? products->GetClosestUpperGemPackProduct(_shortfall) : nullptr;
  if (_gemsIcon) _gemsIcon->sprite = pack ? pack->ShopIcon() : std::string();
  if (_allPacksButton)
    _allPacksClick = _allPacksButton->onClick.Subscribe([this] { OnAllPacksButtonClick(); });
  if (_allPacksContainer) _allPacksContainer->SetActive(shopUnlocked);
  // No pack covers the shortfall: the player goes through all packs instead.
  if (_gemsPurchaseButton) {
    _gemsPurchaseButton->GetGameObject().SetActive(pack != nullptr);
    if (pack)
      _gemsPurchaseButton->Initialize(pack, true, -1, [handle = engine::Ref<GetMoreGemsPopUp>(this)](bool success) {
        if (handle) handle->OnTransactionCompleted(success);
      });
  }
  // Set on every show, so the popup is visible and takes taps whatever state the group was left
  // in.
  if (_mainCanvasGroup) {
    _mainCanvasGroup->alpha = 1;
    _mainCanvasGroup->interactable = true;
    _mainCanvasGroup->blocksRaycasts = true;
  }
  BasePopUp::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void GetMoreGemsPopUp::HideBoth() {
  UIService* ui = UIServiceExtension::GetUIService();
  if (!ui) return;
  // An id of -1 means there is no confirmation popup to close.
  if (_viewData && _viewData->ConfirmationPopUpId != -1) ui->HidePopUp(_viewData->ConfirmationPopUpId);
  ui->HidePopUp(Id());
}

void GetMoreGemsPopUp::OnTransactionCompleted(bool success) {
  // The purchase that led here is not resumed: its button is pressed again.
  if (success) HideBoth();
}

void GetMoreGemsPopUp::OnAllPacksButtonClick() {
  // The caller's action is optional; the popups close either way.
  if (_viewData && _viewData->OnAllPacksButtonClick) _viewData->OnAllPacksButtonClick();
  HideBoth();
}
