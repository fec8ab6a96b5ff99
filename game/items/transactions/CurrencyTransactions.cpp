/*
 * Pays prices out of currency balances and reports whether the balances cover them. Each
 * transaction builds its checker on first request; the checker then compares price and balance
 * again whenever a listed currency reports a change. Paying does not consult the checker: a single
 * price relies on the result of `Consume`, while a list is summed per currency and tested in full
 * before anything is spent. A price that cannot be paid is handed to the get-more flow.
 */
#include "game/items/transactions/CurrencyTransactions.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "game/core/localization/Localization.h"
#include "game/kernel/ContextLookup.h"

namespace {

// What the list asks of each currency in all, in order of first appearance.
std::vector<std::pair<const CurrencySO*, double>> Totals(const std::vector<CurrencyPrice>& prices) {
  // Prices of 30 and 50 in one currency become a single total of 80, so a balance of 60, enough
  // for either alone, does not pass. Currencies are matched by address, not by id.
  std::vector<std::pair<const CurrencySO*, double>> totals;
  for (const CurrencyPrice& price : prices) {
    auto found = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == price.Currency; });
    if (found == totals.end())
      totals.emplace_back(price.Currency, price.Price);
    else
      found->second += price.Price;
  }
  return totals;
}

bool HasPriceText(const CurrencySO& currency) {
  if (currency.SubType == ItemSubType::soft_currency || currency.SubType == ItemSubType::hard_currency ||
      currency.SubType == ItemSubType::consumable)
    return true;
  engine::Log::Error("Unknown currency item type: " + std::string(engine::json::EnumToString(currency.SubType)));
  return false;
}

void OpenGetMore(const std::vector<CurrencyPrice>& prices) {
  if (auto* getMore = ContextLookup::Find<IGetMoreCurrencies>()) getMore->GetMoreCurrencies(prices);
}

}  // namespace

CurrencyRefresher::CurrencyRefresher(const CurrencySO& currency, double amount) : _currency(currency), _amount(amount) {
  // The callback holds `this`, so the subscription must end before the object does; `Dispose`,
  // also run by the destructor, sees to that. A currency without a change event is evaluated just
  // once, below.
  if (auto* changed = currency.onAmountChanged()) _subscription = changed->Subscribe([this](double) { Evaluate(); });
  Evaluate();
}

void CurrencyRefresher::Evaluate() { SetPurchasable(_currency.Amount() >= _amount); }

MultiCurrencyRefresher::MultiCurrencyRefresher(std::vector<CurrencyPrice> prices) : _prices(std::move(prices)) {
  for (const CurrencyPrice& price : _prices)
    if (auto* changed = price.Currency->onAmountChanged())
      _subscriptions.push_back(changed->Subscribe([this](double) { Evaluate(); }));
  Evaluate();
}

void MultiCurrencyRefresher::Evaluate() { SetAndRefresh(GetBlockingCurrencies().empty()); }

std::vector<const CurrencySO*> MultiCurrencyRefresher::GetBlockingCurrencies() const {
  std::vector<const CurrencySO*> blocking;
  // A balance equal to the total is enough; only a larger total blocks.
  for (const auto& [currency, total] : Totals(_prices))
    if (total > currency->Amount()) blocking.push_back(currency);
  return blocking;
}

::PurchasableChecker& CurrencyTransaction::PurchasableChecker() {
  // Kept until `DisposeChecker`, which ends the life of the returned reference; the next call
  // builds a new checker.
  if (!_currencyRefresher) _currencyRefresher = std::make_unique<CurrencyRefresher>(*_currency, _amount);
  return *_currencyRefresher;
}

std::string CurrencyTransaction::GetPriceText(engine::Color purchasableColor, engine::Color notPurchasableColor) {
  if (_amount == 0)
    return Orvane::Distribution::Localization::GetTranslation("l_free", std::nullopt, _freeLocalizationParameter);
  if (!HasPriceText(*_currency)) return {};
  return _currency->GetPrice(_amount, purchasableColor, notPurchasableColor, PriceWithIcon);
}

void CurrencyTransaction::ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) {
  onComplete(_currency->Consume(_amount, location));
}

// Passes the options given to this transaction, which may differ from the currency's own.
void CurrencyTransaction::OnNotPurchasable() { OpenGetMore({CurrencyPrice(*_currency, _amount, _getMoreOptions)}); }

::PurchasableChecker& MultiCurrencyTransaction::PurchasableChecker() {
  if (!_currencyRefresher) _currencyRefresher = std::make_unique<MultiCurrencyRefresher>(_prices);
  return *_currencyRefresher;
}

std::string MultiCurrencyTransaction::GetPriceText(engine::Color purchasableColor, engine::Color notPurchasableColor) {
  std::string text;
  for (size_t i = 0; i < _prices.size(); ++i) {
    const CurrencyPrice& price = _prices[i];
    if (HasPriceText(*price.Currency))
      text += price.Currency->GetPrice(price.Price, purchasableColor, notPurchasableColor, true);
    if (i + 1 < _prices.size()) text += Separator;
  }
  return text;
}

void MultiCurrencyTransaction::ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) {
  auto totals = Totals(_prices);
  // This pass must finish before the first `Consume`, or a shortfall in a later currency would
  // leave earlier ones already spent. The finite test is needed for NaN, which would slip through
  // both comparisons. An empty list passes and completes with true.
  for (const auto& [currency, total] : totals)
    if (!std::isfinite(total) || total < 0 || total > currency->Amount()) {
      onComplete(false);
      return;
    }
  for (const auto& [currency, total] : totals) currency->Consume(total, location);
  onComplete(true);
}

// Hands over the whole list, including currencies whose balance already suffices.
void MultiCurrencyTransaction::OnNotPurchasable() { OpenGetMore(_prices); }
