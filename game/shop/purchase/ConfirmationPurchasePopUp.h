#pragma once
// The purchase confirmation popup of the view service: what is about to be
// bought, its price and, for a first store purchase, the bonus. One child
// overlay per transaction location holds the confirm button (or the caller's
// own confirm action); the bundle overlay shows the items of a bundle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/views/BaseView.h"
#include "game/data/records/TransactionLocation.h"

class FirstOpUpController;
class PurchaseButton;
class TransactionSO;

class ConfirmationPurchaseOverlay : public BaseOverlay {
 public:
  struct ConfirmationPurchaseOverlayViewData final : IViewData {
    std::function<void()> OnPurchaseButtonClick;
    std::shared_ptr<TransactionSO> PurchaseTransaction;
    std::string Title, Amount, Price;
    std::string Icon;
    std::string Description;
    int32_t ParentPopUpId = -1;
    engine::Ref<PurchaseButton> ParentPurchaseButton;
    engine::Ref<FirstOpUpController> FirstOpUpController;
    std::vector<std::string> Amounts;
    std::vector<std::string> Icons;
  };

  // Authored on the template.
  TransactionLocation _transactionLocation = TransactionLocation::None;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _titleText, _descriptionText, _amountText, _priceText, _firstOpText;
  engine::Ref<PurchaseButton> _confirmButton;
  engine::Ref<engine::Button> _purchaseButton;

  std::string Name() const override { return "ConfirmationPurchasePopUp"; }
  ::TransactionLocation TransactionLocation() const { return _transactionLocation; }
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;
  virtual void OnTransactionCompleted(bool success);
  virtual void OnConfirmClicked();
  void OnBackClicked();

 protected:
  std::shared_ptr<ConfirmationPurchaseOverlayViewData> _viewData;

 private:
  void HideParentPopUp() const;
  engine::Subscription _confirmClick;
};

class ConfirmationPurchaseBundleOverlay final : public ConfirmationPurchaseOverlay {
 public:
  std::vector<engine::Ref<engine::Image>> _icons;
  std::vector<engine::Ref<engine::Text>> _amountTexts;
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;
};

class ConfirmationPurchasePopUp final : public BasePopUp {
 public:
  struct ConfirmationPurchasePopUpViewData final : IViewData {
    std::shared_ptr<TransactionSO> PurchaseTransaction;
    std::string Title, Amount, Price;
    std::string Icon;
    int32_t ParentPopUpId = -1;
    ::TransactionLocation TransactionLocation = ::TransactionLocation::None;
    std::shared_ptr<ConfirmationPurchaseOverlay::ConfirmationPurchaseOverlayViewData> ConfirmationOverlayData;
    bool IsBundle = false;
  };

  ::TransactionLocation _transactionLocation = ::TransactionLocation::None;
  engine::Ref<engine::Image> _icon;
  engine::Ref<ConfirmationPurchaseBundleOverlay> _bundleConfirmationOverlay;

  std::string Name() const override { return "ConfirmationPurchasePopUp"; }
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;
  // The overlay the last show chose; null when none serves its location.
  ConfirmationPurchaseOverlay* ShownOverlay() const { return _shown.Get(); }

 private:
  std::shared_ptr<ConfirmationPurchasePopUpViewData> _viewData;
  engine::Ref<ConfirmationPurchaseOverlay> _shown;
};
