#include "game/items/getmore/GetCurrencyPopup.h"

#include <cmath>

#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/items/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"

namespace {

std::string Sprite(const CurrencySO& currency) { return " <sprite=" + std::to_string(currency.SpriteIndex) + ">"; }

std::string Translation(std::string_view key) { return Orvane::Distribution::Localization::GetTranslation(key); }

}  // namespace

void GetCurrencyPopup::Awake() {
  if (_goBack) _goBackClick = _goBack->onClick.Subscribe([this] { Close(); });
  // The shortcut itself leads to the shop.
  if (_diamondShortcut) _shortcutClick = _diamondShortcut->onClick.Subscribe([this] { Close(); });
  if (_getWith) _getWithClick = _getWith->onClick.Subscribe([this] { Convert(); });
}

void GetCurrencyPopup::ShowConversion(bool visible) {
  for (auto& object : _conversionObjects)
    if (object) object->SetActive(visible);
}

void GetCurrencyPopup::Initialize(const CurrencySO& item, double amountNeeded,
                                  const std::vector<GetMoreOption>& options) {
  _item = &item;
  _needed = amountNeeded;
  _options = options;
  _conversion.reset();
  if (_notEnough) _notEnough->SetText(Translation("l_not_enough") + Sprite(item));

  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const ICurrencyConverter* converter = nullptr;
  const CurrencySO* diamonds = nullptr;
  if (currencies && currencies->GetConversion(ItemNames::Diamonds, item.Id, converter))
    diamonds = currencies->Get(converter->InCurrency());
  if (!diamonds) {
    ShowConversion(false);
    return;
  }
  ShowConversion(true);
  if (_getMoreWith) _getMoreWith->SetText(Translation("l_get_more_with") + Sprite(*diamonds));
  _conversion = std::make_unique<CurrencyTransaction>(*diamonds, converter->GetAmountIn(amountNeeded));
  if (_getWithText)
    _getWithText->SetText(engine::Strings::Format(Translation("l_get_with") + " {0}",
                                                  _conversion->GetPriceText({1, 1, 1, 1}, {1, 0, 0, 1})));
  if (_owned) _owned->SetText(NumberExtension::Format(diamonds->Amount(), 1) + Sprite(*diamonds));
}

void GetCurrencyPopup::Convert() {
  if (!_conversion || !_item) return;
  if (!_conversion->PurchasableChecker().IsPurchasable()) {
    _conversion->OnNotPurchasable();
    return;
  }
  _conversion->ExecuteTransaction(
      [this](bool success) {
        if (!success) return;
        if (auto* items = ContextLookup::Find<ItemService>())
          items->Reward().Claim(*_item, std::ceil(_needed), TransactionLocation::GetMore);
        Close();
      },
      TransactionLocation::GetMore);
}
