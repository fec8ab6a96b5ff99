/*
 * Fills a deal button with its reward and switches it between a buyable and a claimed look.
 * Initialize writes texts and icons, hands the reward to the product while the deal is unclaimed,
 * and ends in ShowClaimed, which binds or blocks the buy button and follows the day's timer. The
 * get-all button does the same over lists, one entry per deal, and shares that last step.
 */
#include "game/shop/dailydeals/DailyDealButton.h"

#include "engine/log/Log.h"
#include "game/core/time/TimerExtension.h"
#include "game/items/ItemSO.h"
#include "game/items/Rarity.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->SetActive(active);
}

}  // namespace

void DailyDealButton::Initialize(DailyDealButtonInitializeData data) {
  _id = data.Id;
  for (const auto& text : _amountTexts)
    if (text) text->SetText(std::to_string(data.Amount));
  for (const auto& icon : _icons)
    if (icon) icon->sprite = data.Icon;
  // The reward has to be on the product before ShowClaimed binds the product to the buy button.
  // For a claimed deal the result is dropped and the product is left as it was.
  if (!data.Claimed && _transactionSo) _transactionSo->Result = std::move(data.TransactionResult);
  ShowClaimed(data.Claimed, data.TimerTag);
}

void DailyDealButton::ShowClaimed(bool claimed, const std::string& timerTag) {
  _claimed = claimed;
  SetAll(_enableOnClaim, claimed);
  SetAll(_disableOnClaim, !claimed);
  // Initialize can run many times on the same button, so the earlier countdown is let go first; a
  // deal that is buyable again then no longer listens to a timer.
  _timerUpdates.Reset();
  _timer.reset();
  if (_purchaseButton) {
    if (_purchaseButton->Button) _purchaseButton->Button->SetInteractable(!claimed);
    // Written on both paths, so a block set while the deal was claimed is lifted when a new day
    // makes it buyable.
    _purchaseButton->SetForceBlockPurchase(claimed);
    _purchaseButton->SetHeaderText(_header);
    if (!claimed && _transactionSo) {
      _purchaseButton->TransactionLocation = TransactionLocation;
      _purchaseButton->_showConfirmationPopUp = true;
      _purchaseButton->Initialize(_transactionSo, nullptr);
    }
  }
  // Only looks up a timer registered under the tag and never creates one.
  if (claimed && Timer::TryGet(timerTag, _timer)) {
    _timerUpdates = _timer->onUpdate.Subscribe([this](Timer& timer) { TimeSpanChanged(timer); });
    TimeSpanChanged(*_timer);
  }
  _initialized = true;
}

void DailyDealButton::TimeSpanChanged(Timer& timer) {
  if (!_claimedTimerText) {
    engine::Log::Error("[DailyDeal] Timer changed, but timer is null!");
    return;
  }
  _claimedTimerText->SetText(TimerExtension::Format(timer, Timer::Display::Long, 2, 100));
}

// This hides the base Initialize instead of overriding it: that one is not virtual and takes
// another struct. It must therefore be called through the derived type.
void GetAllDailyDealButton::Initialize(GetAllDailyDealButtonInitializeData data) {
  _id = data.Id;
  std::vector<std::string> icons, amounts;
  // Stops at the shorter list: three icons and two items fill two, and the third icon keeps its
  // sprite.
  for (size_t i = 0; i < _icons.size() && i < data.ItemScriptableObjects.size(); ++i) {
    const ItemSO* item = data.ItemScriptableObjects[i];
    if (!_icons[i] || !item) continue;
    _icons[i]->sprite = item->OfferIcon();
    if (i < _claimedIcons.size() && _claimedIcons[i]) _claimedIcons[i]->sprite = item->OfferIcon();
    // An item without a rarity leaves the background as it was.
    if (i < _iconBackgrounds.size() && _iconBackgrounds[i] && item->Rarity)
      _iconBackgrounds[i]->sprite = item->Rarity->CardBg;
    icons.push_back(item->OfferIcon());
  }
  for (size_t i = 0; i < _amountTexts.size() && i < data.Amounts.size(); ++i) {
    if (!_amountTexts[i]) continue;
    const std::string text = std::to_string(data.Amounts[i]);
    _amountTexts[i]->SetText(text);
    if (i < _claimedAmountTexts.size() && _claimedAmountTexts[i]) _claimedAmountTexts[i]->SetText(text);
    amounts.push_back(text);
  }
  if (_purchaseButton) {
    // The confirmation lists the three deals.
    _purchaseButton->_bundleIcons = std::move(icons);
    _purchaseButton->_bundleAmounts = std::move(amounts);
  }
  // As in the base class, the product gets its result before ShowClaimed binds it.
  if (!data.Claimed && _transactionSo) _transactionSo->Result = std::move(data.TransactionResult);
  ShowClaimed(data.Claimed, data.TimerTag);
}
