/*
 * Fills and drives two popups, one for a single offer and one for a set of offers. Show checks the
 * kind of feature, activates the popup and calls Setup, which fills the template's parts and
 * connects the buttons. A click starts a purchase through FeaturePopup or the set, and the outcome
 * comes back through OnStatusChanged, which moves the loading screen and closes the popup on
 * success. Template parts are tested before use, so a template may leave some out.
 */
#include "game/liveops/sample/OfferPopups.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/sample/UIOffersConfigSO.h"
#include "game/liveops/sample/ViewParts.h"

namespace {

void AddRewardCells(const engine::Prefab& cell, const engine::Ref<engine::Transform>& container,
                    const Offers::Reward* reward) {
  // A null reward adds no cells, so callers can pass on a pointer without testing it.
  if (!reward || !cell || !container) return;
  for (const ItemToQuantity& entry : reward->items)
    if (auto* view = engine::Instantiate<OfferPopupItemUI>(cell, container.Get())) view->Init(entry);
}

}  // namespace

// --- OfferPopupUI ---

void OfferPopupUI::Show() {
  UIOffersConfigSO::Load();
  // The cast gives null both for a missing feature and for one of another kind, so one test covers
  // the two.
  auto* offer = dynamic_cast<Offer*>(Feature());
  if (!offer) {
    engine::Log::Error("The offer popup was opened without a single offer; it closes.");
    Close();
    return;
  }
  GetGameObject().SetActive(true);
  Setup(*offer);
}

void OfferPopupUI::Setup(Offer& offer) {
  if (_closeButton) _close = _closeButton->onClick.Subscribe([this] { Hide(); });
  // The button's Setup replaces its earlier listeners, so a repeated Setup does not make one click
  // buy twice.
  if (_priceButton) _priceButton->Setup(offer.price, [this] { Purchase(); });
  if (_illustration)
    _illustration->sprite = UIOffersConfigSO::Load().GetPopupImageById(offer.visual.offerImage).value_or("");
  ViewParts::Show(_multiplierObject, offer.multiplier != 1);
  ViewParts::SetText(_multiplierText, "x" + std::to_string(offer.multiplier));
  if (_countdown) _countdown->Init(offer.visual.showCountdown, OfferViews::TimeWindow(offer), 30);
  const std::string discount = offer.visual.GetHighlightTextByKey("Discount");
  ViewParts::SetText(_discountText, discount);
  // An offer without a "Discount" text hides the whole ribbon, not just its text.
  ViewParts::Show(_discountObject, !discount.empty());
  ViewParts::SetText(_title, offer.visual.title);
  AddRewardCells(_rewardCellTemplate, _rewardsContainer, &offer.reward);
}

void OfferPopupUI::Purchase() {
  // The screen goes up before the purchase starts. The other way round, a failure reported during
  // the call would take the screen down first and leave it up afterwards.
  DisplayLoadingScreen(true);
  FeaturePopup::Purchase();
}

void OfferPopupUI::OnStatusChanged(const std::string& status, IFeature* feature) {
  FeaturePopup::OnStatusChanged(status, feature);
  // If no feature is left after the base class has handled the status, there is nothing more to
  // update.
  if (!Feature()) return;
  if (status == FeatureStatus::PurchaseRewarded) {
    DisplayLoadingScreen(false);
    Hide();
  } else if (status == FeatureStatus::PurchaseFailed) {
    // A failed purchase only lifts the loading screen; the popup stays open so the player can try
    // again.
    DisplayLoadingScreen(false);
  }
}

void OfferPopupUI::OnClose() {
  _close.Reset();
  FeaturePopup::OnClose();
}

// --- rows of a set ---

void TWOPOItemUI::Setup(const Offer& offer, std::function<void()> purchase) {
  _offerId = offer.id;
  ViewParts::SetText(_title, offer.visual.title);
  if (_priceButton) _priceButton->Setup(offer.price, std::move(purchase));
  AddRewardCells(_rewardCellTemplate, _cellsContainer, &offer.reward);
}

void BuyAllPOItemUI::Setup(NPO& set, std::function<void()> purchaseAll) {
  if (_priceButton) _priceButton->Setup(set.buyAllPrice, std::move(purchaseAll));
  AddRewardCells(_rewardCellTemplate, _cellsContainer, set.CombineFeaturesRewards());
}

// --- TwoThreePOPopupUI ---

void TwoThreePOPopupUI::Show() {
  // Fetched apart from Set() so that the log can name the id of a feature of the wrong kind.
  IFeature* feature = Feature();
  if (!Set()) {
    engine::Log::Error("The offers popup was opened for " + (feature ? feature->id : std::string("no feature")) +
                       ", which is not a set of offers; it closes.");
    Close();
    return;
  }
  GetGameObject().SetActive(true);
  Setup(*feature);
}

void TwoThreePOPopupUI::Setup(IFeature& feature) {
  DisplayLoadingScreen(false);
  if (_closeButton) _close = _closeButton->onClick.Subscribe([this] { Hide(); });
  auto* set = dynamic_cast<NPO*>(&feature);
  // Setup is public and takes any feature, so it tests the kind again instead of relying on Show.
  if (!set) {
    engine::Log::Error("The offers popup was opened for " + feature.id + ", which is not a set of offers.");
    return;
  }
  for (const auto& sub : set->Features) {
    const auto* offer = dynamic_cast<const Offer*>(sub.get());
    if (!offer || !_rowTemplate || !_rowsContainer) continue;
    auto* row = engine::Instantiate<TWOPOItemUI>(_rowTemplate, _rowsContainer.Get());
    if (!row) continue;
    // The callback keeps a copy of the id rather than a pointer to the offer; PurchaseClicked
    // looks the offer up in the set at the time of the click.
    row->Setup(*offer, [this, id = offer->id] { PurchaseClicked(id); });
    _rows.emplace_back(row);
  }
  // Made after the loop so that it follows the offers' rows; a set without a price for everything
  // gets no such row.
  if (set->buyAllPrice && _buyAllRowTemplate && _rowsContainer) {
    _buyAllRow = engine::Instantiate<BuyAllPOItemUI>(_buyAllRowTemplate, _rowsContainer.Get());
    if (_buyAllRow) _buyAllRow->Setup(*set, [this] { PurchaseAllClicked(); });
  }
}

void TwoThreePOPopupUI::PurchaseClicked(const std::string& offerId) {
  NPO* set = Set();
  if (!set) return;
  for (const auto& sub : set->Features)
    if (sub->id == offerId) {
      // Purchase takes no argument, so the chosen offer is handed over in SelectedFeature, which
      // must be set first. An id not in the set starts nothing.
      set->SelectedFeature = sub.get();
      Purchase();
      return;
    }
}

void TwoThreePOPopupUI::PurchaseAllClicked() {
  if (NPO* set = Set()) set->PurchaseAllFeatures();
}

void TwoThreePOPopupUI::OnStatusChanged(const std::string& status, IFeature* feature) {
  FeaturePopup::OnStatusChanged(status, feature);
  if (!Feature()) return;
  // The loading screen follows the reported start here, not the click as in OfferPopupUI, so one
  // place covers both a row's purchase and the purchase of the whole set.
  if (status == FeatureStatus::PurchaseStarted) {
    DisplayLoadingScreen(true);
  } else if (status == FeatureSetStatus::SubFeaturePurchaseSuccess) {
    DisplayLoadingScreen(false);
    // One offer bought is enough to close the popup, even when others in the set are still for
    // sale.
    Hide();
  } else if (status == FeatureSetStatus::SubFeaturePurchaseFailed) {
    DisplayLoadingScreen(false);
  }
}

void TwoThreePOPopupUI::OnClose() {
  _close.Reset();
  FeaturePopup::OnClose();
}
