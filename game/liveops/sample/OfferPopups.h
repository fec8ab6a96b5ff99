#pragma once
// The sample popups of offers the game itself does not show: one offer
// ("1PO"), and a set of two or three offers, each bought alone, with an
// optional row that buys them all ("2PO", "3PO"). Each is opened with its
// feature (`Initialize`) and then `Show`, and closes once its purchase is
// rewarded.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "game/liveops/game/FeaturePopup.h"
#include "game/liveops/sample/OfferViews.h"
#include "game/liveops/sample/ViewParts.h"
#include "game/liveops/sdk/Countdown.h"

class OfferPopupUI : public FeaturePopup {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _discountText;
  engine::Ref<engine::GameObject> _discountObject;
  engine::Ref<engine::Text> _currentPrice;
  engine::Ref<engine::Text> _multiplierText;
  engine::Ref<engine::GameObject> _multiplierObject;
  engine::Ref<Countdown> _countdown;
  engine::Ref<engine::Text> _oldPrice;
  engine::Ref<engine::Image> _illustration;
  engine::Ref<engine::Transform> _rewardsContainer;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<OfferPurchaseBtnUI> _priceButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Prefab _rewardCellTemplate;
  engine::Ref<engine::GameObject> _loadingScreen;

  // Sets the popup up for its feature; any other than one offer is logged and closes it.
  void Show();
  void Setup(Offer& offer);
  void Purchase() override;
  void Hide() { Close(); }
  void DisplayLoadingScreen(bool shown) { ViewParts::Show(_loadingScreen, shown); }

 protected:
  void OnStatusChanged(const std::string& status, IFeature* feature) override;
  void OnClose() override;

 private:
  engine::Subscription _close;
};

// A row of a set: one offer's title, price and rewards.
class TWOPOItemUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Prefab _rewardCellTemplate;
  engine::Ref<engine::Transform> _cellsContainer;
  engine::Ref<engine::Text> _title;
  engine::Ref<OfferPurchaseBtnUI> _priceButton;

  void Setup(const Offer& offer, std::function<void()> purchase);
  const std::string& OfferId() const { return _offerId; }

 private:
  std::string _offerId;
};

// The set's last row: every offer at once for the set's own price.
class BuyAllPOItemUI : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Prefab _rewardCellTemplate;
  engine::Ref<engine::Transform> _cellsContainer;
  engine::Ref<OfferPurchaseBtnUI> _priceButton;

  void Setup(NPO& set, std::function<void()> purchaseAll);
};

class TwoThreePOPopupUI : public FeaturePopup {
 public:
  // Set by the template.
  engine::Prefab _rowTemplate;        // a TWOPOItemUI
  engine::Prefab _buyAllRowTemplate;  // a BuyAllPOItemUI
  engine::Ref<engine::GameObject> _loadingScreen;
  engine::Ref<engine::Transform> _rowsContainer;
  engine::Ref<engine::Button> _closeButton;

  // Sets the popup up for its feature; any other than a set is logged and closes it.
  void Show();
  void Setup(IFeature& feature);
  // Buys the set's offer of that id alone.
  void PurchaseClicked(const std::string& offerId);
  void PurchaseAllClicked();
  void Hide() { Close(); }
  void DisplayLoadingScreen(bool shown) { ViewParts::Show(_loadingScreen, shown); }

  const std::vector<engine::Ref<TWOPOItemUI>>& Rows() const { return _rows; }
  BuyAllPOItemUI* BuyAllRow() const { return _buyAllRow.Get(); }

 protected:
  void OnStatusChanged(const std::string& status, IFeature* feature) override;
  void OnClose() override;

 private:
  NPO* Set() const { return dynamic_cast<NPO*>(Feature()); }

  std::vector<engine::Ref<TWOPOItemUI>> _rows;
  engine::Ref<BuyAllPOItemUI> _buyAllRow;
  engine::Subscription _close;
};
