/*
 * Shows a purchase for confirmation in two layers: the popup picks one overlay, by bundle flag or
 * transaction location, and the overlay fills its texts and wires its button. The overlay data
 * carries the popup's id, which is how the overlay later closes the popup around it. Confirming
 * either runs the caller's own action and closes at once, or runs the transaction and closes only
 * on success.
 */
#include "game/shop/purchase/ConfirmationPurchasePopUp.h"

#include "engine/log/Log.h"
#include "game/ui/views/UIService.h"
#include "game/shop/purchase/FirstOpUp.h"
#include "game/shop/purchase/PurchaseButton.h"

void ConfirmationPurchasePopUp::Show(std::shared_ptr<IViewData> data, Callback onShowStarted,
                                     Callback onShowCompleted) {
  // Cleared first, so data of another type does not leave the previous overlay reported as shown.
  _shown = nullptr;
  if (auto viewData = std::dynamic_pointer_cast<ConfirmationPurchasePopUpViewData>(data)) {
    _viewData = viewData;
    auto overlayData = viewData->ConfirmationOverlayData;
    // Written before the overlay's Show, because the overlay closes this popup by the id and hands
    // it to its confirm button.
    if (overlayData) overlayData->ParentPopUpId = Id();
    ConfirmationPurchaseOverlay* overlay = nullptr;
    if (viewData->IsBundle) {
      overlay = _bundleConfirmationOverlay.Get();
    } else {
      // The first child with the matching location wins; children of other overlay types fail the
      // cast and are passed over.
      for (const engine::Ref<BaseOverlay>& child : ChildOverlays) {
        auto* candidate = dynamic_cast<ConfirmationPurchaseOverlay*>(child.Get());
        if (candidate && candidate->TransactionLocation() == viewData->TransactionLocation) {
          overlay = candidate;
          break;
        }
      }
    }
    // A location no overlay serves shows none; the popup stays closable.
    if (overlay) {
      _shown = overlay;
      overlay->Show(overlayData, nullptr, nullptr);
    } else {
      engine::Log::Warning("No confirmation overlay serves this purchase's location.");
    }
  }
  BasePopUp::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void ConfirmationPurchaseOverlay::Show(std::shared_ptr<IViewData> data, Callback onShowStarted,
                                       Callback onShowCompleted) {
  if (auto viewData = std::dynamic_pointer_cast<ConfirmationPurchaseOverlayViewData>(data)) {
    _viewData = viewData;
    FirstOpUpController* bonus = viewData->FirstOpUpController.Get();
    if (_firstOpText) {
      bool shown = bonus && bonus->IsAvailable();
      if (shown) _firstOpText->SetText(bonus->GetBonusText());
      // The text's parent is switched, not the text alone, so whatever decorates the bonus goes
      // with it.
      if (engine::Transform* parent = _firstOpText->GetTransform().Parent())
        parent->GetGameObject().SetActive(shown);
    }
    if (_icon) _icon->sprite = viewData->Icon;
    if (_titleText) _titleText->SetText(viewData->Title);
    if (_amountText) _amountText->SetText(viewData->Amount);
    if (_priceText) _priceText->SetText(viewData->Price);
    if (_descriptionText && !viewData->Description.empty()) _descriptionText->SetText(viewData->Description);
    if (viewData->OnPurchaseButtonClick) {
      if (_purchaseButton) {
        _purchaseButton->onClick.Clear();
        _confirmClick = _purchaseButton->onClick.Subscribe([this] { OnConfirmClicked(); });
      }
    } else if (_confirmButton) {
      // The player is already confirming here, so the button must not open another confirmation.
      _confirmButton->_showConfirmationPopUp = false;
      _confirmButton->_showGetMorePopUp = true;
      // The callback can come after the overlay is gone, so it goes through a handle that is
      // tested first.
      _confirmButton->Initialize(viewData->PurchaseTransaction, true, viewData->ParentPopUpId,
                                 [handle = engine::Ref<ConfirmationPurchaseOverlay>(this)](bool success) {
                                   if (handle) handle->OnTransactionCompleted(success);
                                 });
    }
  }
  BaseOverlay::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void ConfirmationPurchaseBundleOverlay::Show(std::shared_ptr<IViewData> data, Callback onShowStarted,
                                             Callback onShowCompleted) {
  if (auto viewData = std::dynamic_pointer_cast<ConfirmationPurchaseOverlayViewData>(data)) {
    // The smallest of the three sizes bounds each index below. With 4 icon views, 3 amount views
    // and 5 items, slots is 3: the error is logged and items 0 to 2 are filled.
    size_t slots = std::min({_icons.size(), _amountTexts.size(), viewData->Amounts.size()});
    // More items than slots: fill what fits, say so once.
    if (viewData->Icons.size() > slots)
      engine::Log::Error("The bundle overlay has " + std::to_string(slots) + " slots for " +
                         std::to_string(viewData->Icons.size()) + " items.");
    for (size_t i = 0; i < std::min(slots, viewData->Icons.size()); ++i) {
      if (_icons[i]) _icons[i]->sprite = viewData->Icons[i];
      if (_amountTexts[i]) _amountTexts[i]->SetText(viewData->Amounts[i]);
    }
  }
  ConfirmationPurchaseOverlay::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void ConfirmationPurchaseOverlay::HideParentPopUp() const {
  if (!_viewData) return;
  if (UIService* ui = UIServiceExtension::GetUIService()) ui->HidePopUp(_viewData->ParentPopUpId);
}

void ConfirmationPurchaseOverlay::OnConfirmClicked() {
  if (!_viewData) return;
  if (_viewData->OnPurchaseButtonClick) _viewData->OnPurchaseButtonClick();
  HideParentPopUp();
}

void ConfirmationPurchaseOverlay::OnTransactionCompleted(bool success) {
  // A failed or cancelled purchase leaves the popup open.
  if (!success || !_viewData) return;
  HideParentPopUp();
  FirstOpUpController* bonus = _viewData->FirstOpUpController.Get();
  // The purchase ran on the overlay's confirm button, not on the pack's, so the pack's bonus view
  // is told here. The IsAvailable test keeps a bonus already marked as paid from being raised
  // twice.
  if (bonus && bonus->IsAvailable()) bonus->OnPurchaseCompleted(true);
}

void ConfirmationPurchaseOverlay::OnBackClicked() { Hide(nullptr, nullptr); }
