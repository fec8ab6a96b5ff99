#pragma once
// The get-more flow: when a buy button's currency price is not covered, the
// missing currencies are offered one by one, in a fixed priority. A missing
// diamond amount leads to the gem shop (and ends the flow); any other currency
// opens a `GetCurrencyPopup` that says how much is missing, offers to convert
// diamonds into it and lists the other ways to get it. Outside the main menu
// every missing currency leads to the gem-pack popup. Nothing opens for a
// currency whose balance already covers its price.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/items/transactions/CurrencyTransactions.h"

// Registered with the game context, where buy buttons find it as their
// `IGetMoreCurrencies`.
class GetMoreService final : public Interfaces::IService, public IGetMoreCurrencies {
 public:
  static constexpr const char* ShopUnlockID = "IAPShopDisplay";
  // Missing currencies are offered in this order; others follow in their order.
  static constexpr std::array _itemPriority{ItemNames::Diamonds, ItemNames::BlueCoins, ItemNames::GreenCoins,
                                            ItemNames::RankToken, ItemNames::Gxp};

  // Opens the currency's popup for the amount missing; `Popup::New` of a
  // `GetCurrencyPopup` by default.
  using PopupRequest =
      std::function<void(const CurrencySO& currency, double needed, const std::vector<GetMoreOption>& options)>;
  explicit GetMoreService(PopupRequest request = {});

  std::string Name() const override { return "GetMoreService"; }
  bool IsInitialized() const override { return _initialized; }
  // Needs nothing: the flow reads balances and navigation when asked.
  engine::Task<> InitializeAsync(IInitializeData*) override {
    _initialized = true;
    co_return;
  }

  void GetMoreCurrencies(const std::vector<CurrencyPrice>& prices) override;
  void GetMoreCurrency(const CurrencySO& currency, double price, const std::vector<GetMoreOption>& options);
  void GetMoreDiamond(double price);

 private:
  static void RequestPopup(const CurrencySO& currency, double needed, const std::vector<GetMoreOption>& options);
  PopupRequest _request;
  bool _initialized = false;
};
