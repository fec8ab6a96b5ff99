/*
 * Prices the diamond revives by the battle's death count and ties the price to a transaction
 * button. Both Initialize methods look the price up with RevivePrices::Of: a price goes to Offer,
 * which stores the callbacks and listens to the button, and no price leads to HideButton.
 * OnPurchaseCallback then passes the button's result to one of the stored callbacks.
 */
#include "game/battle/flow/end/ReviveControllers.h"

#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/end/ReviveMechanicService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/localization/Localization.h"
#include "game/items/NumberExtension.h"
#include "game/items/currencies/CurrencyService.h"

namespace {
int32_t FailCount() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  // Without a progress manager the count is 0, for which RevivePrices::Of has no price, so an
  // offer priced by it is hidden.
  return progress ? progress->FailCount : 0;
}
}  // namespace

void ReviveOfferController::Offer(double price, std::function<void()> onPurchase,
                                  std::function<void()> onPurchaseFailed) {
  _onPurchase = std::move(onPurchase);
  _onPurchaseFailed = std::move(onPurchaseFailed);
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const CurrencySO* diamonds = currencies ? currencies->Get(ItemNames::Diamonds) : nullptr;
  if (!_currencyTransactionButton || !diamonds) return;
  _currencyTransactionButton->Initialize(*diamonds, price);
  _completed = _currencyTransactionButton->OnTransactionCompleted.Subscribe([this](bool spent) { OnPurchaseCallback(spent); });
}

void ReviveOfferController::HideButton() {
  _completed.Reset();
  if (_currencyTransactionButton) _currencyTransactionButton->GetGameObject().SetActive(false);
}

void ReviveOfferController::OnPurchaseCallback(bool spent) {
  // A failed purchase keeps the subscription, so the next try is still heard.
  if (!spent) {
    if (_onPurchaseFailed) _onPurchaseFailed();
    return;
  }
  // Dropped before the callback runs, so one offer reports at most one success.
  _completed.Reset();
  if (_onPurchase) _onPurchase();
}

void ABTesting_DiamondSinksAlternativeReviveController::Initialize(std::function<void()> onPurchase,
                                                                   std::function<void()> onPurchaseFailed) {
  const auto& sinks = RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>();
  _disabled = !sinks.Enable;
  if (std::optional<int32_t> price = RevivePrices::Of(sinks.RevivePrices, FailCount()))
    Offer(*price, std::move(onPurchase), std::move(onPurchaseFailed));
  else
    HideButton();
}

void BossReviveDiamondController::Initialize(std::function<void()> onPurchase,
                                             std::function<void()> onPurchaseFailed) {
  const auto& config = RemoteConfigOrDefaults<BossModeReviveConfig>();
  // Unlimited revives keep the count at 1, so each death costs the first price. When limited,
  // prices of 10, 20 and 30 ask 10 at the first death and 30 at the third; the fourth has no price
  // and hides the offer.
  const int32_t deathCount = config.HasLimitedRevive ? FailCount() : 1;
  const std::optional<int32_t> price = RevivePrices::Of(config.ReviveGemsCosts, deathCount);
  // Past the last price the label would count 0 or fewer: it goes with the button.
  RefreshRemainingText(config.HasLimitedRevive && price.has_value(), deathCount,
                       static_cast<int32_t>(config.ReviveGemsCosts.size()));
  // The plain position is set first, so a label moved for the panel at an earlier opening returns
  // when the panel isn't shown.
  SetRemainingTextPosition(_textPosition);
  if (!price) {
    HideButton();
    return;
  }
  if (config.IsRevivingGiveGearsOrGold && _extraRewardPanel) {
    // A name that is no item id still builds the offer, with the gold alone.
    std::optional<ItemNames> gear;
    if (!config.ExtraProductionGearName.empty())
      gear = engine::json::EnumFromString<ItemNames>(config.ExtraProductionGearName);
    _extraRewardPanel->Show();
    _extraRewardPanel->Initialize(config.ExtraGold, gear);
    SetRemainingTextPosition(_textPositionWithPanel);
  } else if (_extraRewardPanel) {
    _extraRewardPanel->Hide();
  }
  Offer(*price, std::move(onPurchase), std::move(onPurchaseFailed));
}

void BossReviveDiamondController::RefreshRemainingText(bool enable, int32_t deathCount, int32_t maxDeathCount) {
  if (!_remainingText) return;
  _remainingText->GetGameObject().SetActive(enable);
  // The revive on offer counts as remaining: with three prices, the first death shows 3 - 1 + 1 =
  // 3 and the third shows 1.
  _remainingText->SetText(Orvane::Distribution::Localization::GetTranslation(REMAINING_LOCALISATION_KEY) + " " +
                          NumberExtension::Format(maxDeathCount - deathCount + 1, 1));
}

void BossReviveDiamondController::SetRemainingTextPosition(engine::Vector3 position) {
  if (_remainingText) _remainingText->GetTransform().SetLocalPosition(position);
}
