/*
 * Sells ticket packs inside a popup. Opening it hooks the daily timer, prints the remaining
 * allowance, gives each offered button a diamond transaction and blocks the packs that exceed the
 * allowance. A button reports its result to OnPackPurchased, which either grants the tickets and
 * counts them against the day, or points the player to what is lacking. Timer completion and a
 * successful purchase both repeat the text and blocking steps, so those two must stay in step with
 * the ticket sub-service they read.
 */
#include "game/battle/flow/boss/screens/OutOfBossTicketsPopup.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/BossSave.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

// Null until the mode service exists and is initialized; callers test the result and skip their
// work.
BossModeTicketSubService* Tickets() {
  BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? &service->TicketSubService() : nullptr;
}

}  // namespace

void OutOfBossTicketFeedback::Refresh(bool blocked) {
  for (const auto& object : _objects)
    if (object) object->SetActive(blocked);
}

// The shorter list decides: 3 prices with 2 ticket counts give 2 packs, so an index below this is
// valid in both lists.
size_t OutOfBossTicketsPopup::PackCount() const {
  const BossTicketShopConfig& shop = BossModeTicketSubService::GetBossTicketShopConfig();
  return std::min(shop.TicketPrices.size(), shop.TicketsTransactions.size());
}

void OutOfBossTicketsPopup::OnOpen() {
  Popup::OnOpen();
  TrackDailyTimer();
  RefreshCappingText();
  InitializeInternal();
  DisableOffersIfCapped();
}

void OutOfBossTicketsPopup::OnClose() {
  // The handler captures a bare this, so the subscription ends here, before the popup finishes
  // closing.
  _timerCompleted.Reset();
  _timer = nullptr;
  Popup::OnClose();
}

void OutOfBossTicketsPopup::TrackDailyTimer() {
  BossModeTicketSubService* tickets = Tickets();
  if (!tickets) return;
  _timer = tickets->TryResetTicketsBoughtToday();
  // Assigning replaces the earlier subscription, which lets this method run again after each
  // purchase; with no timer an empty subscription takes its place.
  _timerCompleted = _timer ? _timer->onComplete.Subscribe([this](Timer&) {
    if (BossSave* save = CairnManager::Find<BossSave>()) save->ResetTicketsBoughtToday();
    RefreshCappingText();
    DisableOffersIfCapped();
  })
                           : engine::Subscription();
}

void OutOfBossTicketsPopup::RefreshCappingText() {
  const BossModeTicketSubService* tickets = Tickets();
  if (!_cappingText || !tickets) return;
  const int32_t left = tickets->GetAvailableTicketsToBought();
  _cappingText->SetText(engine::Strings::Format("<sprite=0> {0}/{1}", left, tickets->GetTicketsBoughtCapping()));
  _cappingText->color = left < 1 ? _cappedColor : _normalColor;
}

void OutOfBossTicketsPopup::InitializeInternal() {
  const BossTicketShopConfig& shop = BossModeTicketSubService::GetBossTicketShopConfig();
  const size_t packs = PackCount();
  // These labels carry the ticket count, not the diamond price: a count of 5 reads "+5".
  for (size_t i = 0; i < _priceTexts.size(); ++i)
    if (_priceTexts[i] && i < packs) _priceTexts[i]->SetText("+" + std::to_string(shop.TicketsTransactions[i]));
  const Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>();
  const CurrencySO* diamonds = currencies ? currencies->Get(ItemNames::Diamonds) : nullptr;
  for (size_t i = 0; i < _purchaseButtons.size(); ++i) {
    PurchaseButton* button = _purchaseButtons[i].Get();
    if (!button) continue;
    button->GetGameObject().SetActive(i < packs && diamonds);
    if (i >= packs || !diamonds) continue;
    // The index is captured by value, so each button keeps reporting its own pack after the loop
    // has moved on.
    button->Initialize(std::make_shared<CurrencyTransaction>(*diamonds, shop.TicketPrices[i]),
                       [this, i](bool success) { OnPackPurchased(i, success); }, TransactionLocation::BossModeTicketPack);
  }
}

void OutOfBossTicketsPopup::DisableOffersIfCapped() {
  const BossModeTicketSubService* tickets = Tickets();
  if (!tickets) return;
  const BossTicketShopConfig& shop = BossModeTicketSubService::GetBossTicketShopConfig();
  const size_t packs = std::min(PackCount(), _purchaseButtons.size());
  for (size_t i = 0; i < packs; ++i) {
    PurchaseButton* button = _purchaseButtons[i].Get();
    if (!button) continue;
    // With 3 tickets left, a pack of 5 is blocked and a pack of 3 is not, since using up the
    // allowance exactly is permitted.
    const bool blocked = tickets->GetAvailableTicketsToBought() < shop.TicketsTransactions[i];
    button->SetForceBlockPurchase(blocked);
    if (auto* feedback = button->GetGameObject().GetComponent<OutOfBossTicketFeedback>()) feedback->Refresh(blocked);
  }
}

void OutOfBossTicketsPopup::OnPackPurchased(size_t pack, bool success) {
  BossModeTicketSubService* tickets = Tickets();
  Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>();
  const BossTicketShopConfig& shop = BossModeTicketSubService::GetBossTicketShopConfig();
  if (!tickets || !currencies || pack >= PackCount()) return;
  const int32_t count = shop.TicketsTransactions[pack];
  if (!success) {
    // Short of diamonds: the gem packs open over this popup. A pack the
    // diamonds would pay for was refused by the day's allowance: that is said.
    const bool diamondsSuffice = currencies->GetAmount(ItemNames::Diamonds) >= shop.TicketPrices[pack];
    // With 3 tickets left and a pack of 5, enough diamonds skip the gem packs and fire only the
    // animator; too few diamonds open the gem packs and leave the animator alone.
    if (tickets->GetAvailableTicketsToBought() >= count || !diamondsSuffice) IGetMoreNavigation::Current().OpenGemPacks();
    if (_outOfTicketsAnimator && diamondsSuffice) _outOfTicketsAnimator->SetTrigger("Trigger");
    return;
  }
  const engine::Vector3 at = _purchaseButtons[pack] ? _purchaseButtons[pack]->GetTransform().Position() : engine::Vector3{};
  if (ItemService* items = ContextLookup::Find<ItemService>())
    items->Reward().Claim(ItemNames::BossModeTicket, count, TransactionLocation::BossModeTicketPack);
  currencies->Animate(ItemNames::BossModeTicket, count, {at.x, at.y});
  // Runs before the new tickets are counted, so a reset made by this call cannot wipe out the
  // purchase just made. The text and the blocking come last because they read the updated count.
  TrackDailyTimer();
  tickets->AddTicketsBoughtToday(count);
  RefreshCappingText();
  DisableOffersIfCapped();
}
