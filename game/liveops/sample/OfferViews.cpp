/*
 * Turns offer data into what the sample screens display. The OfferViews functions look up names,
 * pictures and time windows, and the small views below put them, with prices and quantities, into
 * the template's parts. Missing data gives an empty string or an empty pointer rather than an
 * error.
 */
#include "game/liveops/sample/OfferViews.h"

#include <utility>

#include "game/items/transactions/TransactionPlatform.h"
#include "game/liveops/sample/UIOffersConfigSO.h"
#include "game/liveops/sample/ViewParts.h"

namespace OfferViews {

std::string ItemName(const ItemToQuantity& entry) { return entry.item ? entry.item->name : entry.itemName; }

std::string ItemImage(const std::string& itemName) {
  return UIOffersConfigSO::Load().GetItemImageById(itemName).value_or("");
}

std::weak_ptr<TimeConditions> TimeWindow(const IFeature& feature) {
  // The first time condition in the list wins. Without one the result is an empty weak_ptr, whose
  // lock() gives null.
  for (const auto& condition : feature.conditions)
    if (auto window = std::dynamic_pointer_cast<TimeConditions>(condition)) return window;
  return {};
}

}  // namespace OfferViews

void OfferPurchaseBtnUI::Setup(const std::shared_ptr<IPrice>& price, std::function<void()> onClick) {
  // Runs before the null price test, so even a button without a price loses its former action and
  // takes the new one.
  RemoveAllListeners();
  if (_button && onClick) _click = _button->onClick.Subscribe(std::move(onClick));
  if (!price) return;
  const bool store = dynamic_cast<const RealCurrencyPrice*>(price.get()) != nullptr;
  const bool free = dynamic_cast<const FreePrice*>(price.get()) != nullptr;
  const auto* currency = dynamic_cast<const VirtualCurrencyPrice*>(price.get());
  const bool video = dynamic_cast<const RewardedVideoPrice*>(price.get()) != nullptr;
  // A free offer borrows the store face, because that is where _priceText writes "FREE". A price
  // of none of the four kinds hides all three faces.
  ViewParts::Show(_iapObject, store || free);
  ViewParts::Show(_virtualCurrencyObject, currency != nullptr);
  ViewParts::Show(_rewardedVideoObject, video);
  if (free) {
    ViewParts::SetText(_priceText, "FREE");
  } else if (store) {
    ITransactionPlatform* platform = TransactionPlatform::Current();
    // The static cast holds because `store` is true only when the dynamic cast to the same type
    // succeeded.
    const auto& productId = static_cast<const RealCurrencyPrice&>(*price).productId;
    // Without a transaction platform the price text is cleared, so no earlier price remains on the
    // button.
    ViewParts::SetText(_priceText, platform ? platform->GetLocalizedProductPrice(productId) : std::string());
  } else if (currency) {
    ViewParts::SetText(_currencyAmountText, std::to_string(currency->amount));
  }
}

void OfferPurchaseBtnUI::RemoveAllListeners() {
  _click.Reset();
  // Clear also drops listeners that others added to the button, not just the one held in _click.
  if (_button) _button->onClick.Clear();
}

void OfferPopupItemUI::Init(const ItemToQuantity& entry) {
  if (_icon) _icon->sprite = OfferViews::ItemImage(OfferViews::ItemName(entry));
  ViewParts::SetText(_amountText, std::to_string(entry.quantity));
}

void RewardItemUI::Setup(const std::string& amountText, const std::string& icon) {
  ViewParts::SetText(_amountText, amountText);
  if (_icon) _icon->sprite = icon;
}
