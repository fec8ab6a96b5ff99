#pragma once
// Transactions paid in currencies, and the checkers that follow balances.
#include <memory>
#include <string>
#include <vector>

#include "game/core/localization/LocalizationParameter.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/transactions/ITransaction.h"

struct CurrencyPrice {
  const CurrencySO* Currency = nullptr;
  double Price = 0;
  std::vector<GetMoreOption> GetMoreOptions;
  CurrencyPrice(const CurrencySO& currency, double price, std::vector<GetMoreOption> getMoreOptions)
      : Currency(&currency), Price(price), GetMoreOptions(std::move(getMoreOptions)) {}
  // The currency's own ways to get more.
  CurrencyPrice(const CurrencySO& currency, double price) : CurrencyPrice(currency, price, currency.GetMoreOptions) {}
};

// What a transaction that cannot be paid opens: the get-more flow, found in
// the game context (the game registers it at start; without one nothing opens).
class IGetMoreCurrencies {
 public:
  virtual ~IGetMoreCurrencies() = default;
  virtual void GetMoreCurrencies(const std::vector<CurrencyPrice>& prices) = 0;
};

// Purchasable while the balance covers the price; raised only on changes.
class CurrencyRefresher final : public PurchasableChecker {
 public:
  CurrencyRefresher(const CurrencySO& currency, double amount);
  ~CurrencyRefresher() override { Dispose(); }
  void Dispose() override { _subscription.Reset(); }

 private:
  void Evaluate();
  const CurrencySO& _currency;
  double _amount;
  engine::Subscription _subscription;
};

// Purchasable while every currency covers what the list asks of it in all (a
// currency listed twice must cover the sum); raised on every balance change
// of a listed currency.
class MultiCurrencyRefresher final : public PurchasableChecker {
 public:
  explicit MultiCurrencyRefresher(std::vector<CurrencyPrice> prices);
  ~MultiCurrencyRefresher() override { Dispose(); }
  // The currencies whose balance is below their total, in list order.
  std::vector<const CurrencySO*> GetBlockingCurrencies() const;
  void Dispose() override { _subscriptions.clear(); }

 private:
  void Evaluate();
  std::vector<CurrencyPrice> _prices;
  std::vector<engine::Subscription> _subscriptions;
};

class CurrencyTransaction final : public ITransaction, public INotPurchasableCallback {
 public:
  CurrencyTransaction(const CurrencySO& currency, double amount, std::vector<GetMoreOption> getMoreOptions)
      : _currency(&currency), _amount(amount), _getMoreOptions(std::move(getMoreOptions)) {}
  CurrencyTransaction(const CurrencySO& currency, double amount)
      : CurrencyTransaction(currency, amount, currency.GetMoreOptions) {}

  const CurrencySO& Currency() const { return *_currency; }
  double Amount() const { return _amount; }
  bool PriceWithIcon = true;
  // Applied to the "free" text of a price of 0.
  const Orvane::Distribution::LocalizationParameter* _freeLocalizationParameter = nullptr;

  ::PurchasableChecker& PurchasableChecker() override;
  // The translated "l_free" for 0, else the coloured price.
  std::string GetPriceText(engine::Color purchasableColor, engine::Color notPurchasableColor) override;
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation) override {}
  void DisposeChecker() override { _currencyRefresher.reset(); }
  void OnNotPurchasable() override;

 private:
  const CurrencySO* _currency;
  double _amount;
  std::vector<GetMoreOption> _getMoreOptions;
  std::unique_ptr<CurrencyRefresher> _currencyRefresher;
};

// Paid in several currencies at once: all of them or none. The prices are
// summed per currency and checked together before anything is spent.
class MultiCurrencyTransaction final : public ITransaction, public INotPurchasableCallback {
 public:
  explicit MultiCurrencyTransaction(std::vector<CurrencyPrice> prices, std::string separator = "  ")
      : Separator(std::move(separator)), _prices(std::move(prices)) {}

  const std::vector<CurrencyPrice>& Price() const { return _prices; }
  std::string Separator;

  ::PurchasableChecker& PurchasableChecker() override;
  std::string GetPriceText(engine::Color purchasableColor, engine::Color notPurchasableColor) override;
  // False with nothing spent when any currency falls short.
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation location) override;
  void TransactionShown(TransactionLocation) override {}
  void DisposeChecker() override { _currencyRefresher.reset(); }
  void OnNotPurchasable() override;

 private:
  std::vector<CurrencyPrice> _prices;
  std::unique_ptr<MultiCurrencyRefresher> _currencyRefresher;
};
