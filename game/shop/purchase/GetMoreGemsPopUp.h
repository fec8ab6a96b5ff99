#pragma once
// The get-more-gems popup of the view service: it names the gems missing for
// a purchase, offers the smallest gem pack that covers them and a way to all
// gem packs of the shop. Opened by a buy button that cannot pay in gems.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/views/BaseView.h"
#include "game/data/records/TransactionLocation.h"

class PurchaseButton;
class TransactionSO;

class GetMoreGemsPopUp final : public BasePopUp {
 public:
  struct GetMoreGemsViewData final : IViewData {
    std::function<void()> OnAllPacksButtonClick;
    std::shared_ptr<TransactionSO> PurchaseTransaction;
    std::string Icon;
    std::function<void()> OnPurchaseButtonClicked;
    bool ShowConfirmationPopUp = false;
    ::TransactionLocation TransactionLocation = ::TransactionLocation::None;
    int32_t ConfirmationPopUpId = -1;
    double Amount = 0;
  };

  // Authored on the template.
  engine::Ref<engine::GameObject> _allPacksContainer;
  engine::Ref<engine::Button> _allPacksButton;
  engine::Ref<PurchaseButton> _gemsPurchaseButton;
  engine::Ref<engine::Text> _gemsDescriptionText;
  engine::Ref<engine::Image> _gemsIcon;
  engine::Ref<engine::CanvasGroup> _mainCanvasGroup;

  std::string Name() const override { return "GetMoreGemsPopUp"; }
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;
  void OnTransactionCompleted(bool success);
  void OnAllPacksButtonClick();
  // The gems missing when the popup was shown.
  double Shortfall() const { return _shortfall; }

 private:
  void HideBoth();
  std::shared_ptr<GetMoreGemsViewData> _viewData;
  engine::Subscription _allPacksClick;
  double _shortfall = 0;
};

// Whether the gems needed (a product's gem price, else `amount`) exceed the
// balance, and by how much; the popup opens only for a shortfall above 0.
double GemShortfall(const TransactionSO* product, double amount);
