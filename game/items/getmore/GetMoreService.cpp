/*
 * Turns uncovered prices into offers: the missing currencies are collected, put in order and sent
 * to the shop, the gem-pack popup or the currency's own popup. Balances and navigation are read
 * during the call. Only the popup request is kept between calls.
 */
#include "game/items/getmore/GetMoreService.h"

#include <algorithm>

#include "game/items/getmore/GetCurrencyPopup.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// A currency outside the list gets the list's size, 5, behind Gxp at 4; such currencies tie, so
// the stable sort keeps their given order.
size_t PriorityOf(ItemNames id) {
  const auto& order = GetMoreService::_itemPriority;
  return static_cast<size_t>(std::find(order.begin(), order.end(), id) - order.begin());
}

const std::vector<GetMoreOption>& OptionsOf(const CurrencyPrice& price) {
  return price.GetMoreOptions.empty() ? price.Currency->GetMoreOptions : price.GetMoreOptions;
}

}  // namespace

GetMoreService::GetMoreService(PopupRequest request) : _request(request ? std::move(request) : RequestPopup) {}

void GetMoreService::GetMoreCurrencies(const std::vector<CurrencyPrice>& prices) {
  std::vector<const CurrencyPrice*> missing;
  for (const CurrencyPrice& price : prices)
    if (price.Currency && price.Price > price.Currency->Amount()) missing.push_back(&price);
  std::stable_sort(missing.begin(), missing.end(), [](const CurrencyPrice* a, const CurrencyPrice* b) {
    return PriorityOf(a->Currency->Id) < PriorityOf(b->Currency->Id);
  });
  for (const CurrencyPrice* price : missing) {
    GetMoreCurrency(*price->Currency, price->Price, OptionsOf(*price));
    // Diamonds sort first, so when they are missing no other currency is offered.
    if (price->Currency->Id == ItemNames::Diamonds) break;
  }
}

void GetMoreService::GetMoreCurrency(const CurrencySO& currency, double price,
                                     const std::vector<GetMoreOption>& options) {
  double needed = price - currency.Amount();
  // The negated test also stops a NaN amount.
  if (!(needed > 0)) return;
  if (currency.Id == ItemNames::Diamonds) {
    GetMoreDiamond(price);
    return;
  }
  IGetMoreNavigation& navigation = IGetMoreNavigation::Current();
  if (!navigation.IsMainMenuCurrent()) {
    navigation.OpenGemPacks();
    return;
  }
  // The currency's own list decides here, even when the price brought other options.
  if (currency.GetMoreOptions.empty()) return;
  _request(currency, needed, options);
}

void GetMoreService::GetMoreDiamond(double) {
  IGetMoreNavigation& navigation = IGetMoreNavigation::Current();
  if (navigation.IsMainMenuCurrent())
    navigation.OpenShopSection(ItemNames::Diamonds);
  else
    navigation.OpenGemPacks();
}

void GetMoreService::RequestPopup(const CurrencySO& currency, double needed,
                                  const std::vector<GetMoreOption>& options) {
  // The currency is captured by reference and must outlive the popup's opening; the options are
  // copied.
  Popup::New<GetCurrencyPopup>(std::string(engine::json::EnumToString(currency.Id)))
      .SetBackdrop(BackdropUsage::BlockRaycast)
      .OnOpen([&currency, needed, options](GetCurrencyPopup* popup) { popup->Initialize(currency, needed, options); });
}
