/*
 * Builds the daily deals panel for the current day and rebuilds it when a deal is bought or the
 * day ends. Enabling the panel subscribes to purchases and refreshes; Refresh resolves the day's
 * deals, fills the three single buttons and the get-all button, and attaches to the shared day
 * timer. Purchase and timer handlers do not rebuild directly: they set a flag that Update acts on,
 * so the work happens outside the callbacks that asked for it.
 */
#include "game/shop/dailydeals/DailyDealsOverlay.h"

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/platform/Haptics/HapticService.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerExtension.h"
#include "game/items/ItemSO.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailydeals/DailyDealButton.h"
#include "game/shop/dailydeals/DailyDealsService.h"

void DailyDealsOverlay::OnEnable() {
  DailyDealsService* service = ContextLookup::Find<DailyDealsService>();
  // Whether the feature is on is decided at the first enable and remembered, so a setting that
  // changes later does not affect this panel object.
  if (!_rcResolved) {
    _rcResolved = true;
    _rcEnabled = service && service->Enabled();
  }
  if (!_rcEnabled) {
    GetGameObject().SetActive(false);
    return;
  }
  // The service reports only the pack id, so success is passed as a fixed true.
  _purchased = service->OnPurchased.Subscribe([this](const std::string& packId) { OnTransactionCompleted(true, packId); });
  Refresh();
}

void DailyDealsOverlay::OnDisable() {
  Detach();
  _purchased.Reset();
}

void DailyDealsOverlay::Update() {
  // However many requests arrive before this runs, they lead to a single rebuild.
  if (!_refreshPending) return;
  _refreshPending = false;
  Refresh();
}

// Ends the two subscriptions but keeps the timer pointer; TimeCompleted drops that separately.
void DailyDealsOverlay::Detach() {
  _timerUpdates.Reset();
  _timerCompleted.Reset();
}

void DailyDealsOverlay::Refresh() {
  // A direct call, as from OnEnable, also covers a request still waiting, so Update does not build
  // the same panel twice.
  _refreshPending = false;
  DailyDealsService* service = ContextLookup::Find<DailyDealsService>();
  if (!service) {
    engine::Log::Error("[" + Name() + "] No daily deals service: the panel is hidden.");
    GetGameObject().SetActive(false);
    return;
  }
  // The panel may have been away at midnight: a day it did not see ending
  // must not keep yesterday's purchases.
  service->EnsureToday();
  const auto [day, remaining] = service->GetShownDayAndRemaining();
  std::optional<std::vector<ResolvedDailyDeal>> deals = service->ResolveDay(day);
  if (!deals) {
    engine::Log::Warning("[" + Name() + "] No daily deals for " + day + ": the panel is hidden.");
    GetGameObject().SetActive(false);
    return;
  }
  const char* packs[] = {PACK_50, PACK_100, PACK_200};
  DailyDealButton* buttons[] = {_purchaseButtonPack50.Get(), _purchaseButtonPack100.Get(), _purchaseButtonPack200.Get()};
  std::vector<TransactionLocation> locations;
  // Packs, deals and buttons are matched by index, so ResolveDay has to return at least three
  // deals in the order 50, 100, 200.
  for (size_t i = 0; i < 3; ++i) {
    SetupDeal(*service, packs[i], (*deals)[i], buttons[i]);
    // A missing button still adds an entry, which keeps the locations in step with the deals:
    // without the middle button the list still has three entries, the second being the default.
    locations.push_back(buttons[i] ? buttons[i]->TransactionLocation : TransactionLocation::DailyDeals);
  }
  if (GetAllDailyDealButton* all = _purchaseButtonPack250.Get()) {
    GetAllDailyDealButton::GetAllDailyDealButtonInitializeData data;
    data.Id = PACK_250;
    data.TimerTag = TIMER_TAG;
    data.Claimed = service->IsPurchased(PACK_250);
    for (const ResolvedDailyDeal& deal : *deals) {
      data.ItemScriptableObjects.push_back(deal.Definition);
      data.Amounts.push_back(deal.Amount);
    }
    // Has to come after the loop above, since it takes over the finished list of locations. The
    // day is passed along too, tying the reward to the day shown.
    data.TransactionResult = std::make_unique<GetAllDailyDealTransactionResult>(*service, day, std::move(locations));
    all->Initialize(std::move(data));
  }

  // Refresh runs repeatedly while the panel is open, so the old subscriptions end before new ones
  // are made.
  Detach();
  // A timer already registered under the tag is shared and keeps its own end; the remaining time
  // is used only when a new one has to be made.
  if (!Timer::TryGet(TIMER_TAG, _timer)) {
    _timer = Timer::New(remaining, TIMER_TAG);
    _timer->Update(Realtime::UtcNow() + engine::TimeSpan::FromSeconds(1));
  }
  _timerUpdates = _timer->onUpdate.Subscribe([this](Timer& timer) { TimeSpanChanged(timer); });
  _timerCompleted = _timer->onComplete.Subscribe([this](Timer&) { TimeCompleted(); });
  TimeSpanChanged(*_timer);
  // Gives back the input that TimeCompleted took away. This is reached only after the new day's
  // deals are on the buttons.
  if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = true;
}

// The first variant for the item decides: a dummy item with a definition uses its offer icon,
// other items the sprite for the amount. With no variant the definition's plain icon is used, and
// without a definition the result is empty.
std::string DailyDealsOverlay::IconOf(const ResolvedDailyDeal& deal) const {
  for (const DailyDealPackVariant& variant : _packVariants) {
    if (variant.itemName != deal.Item) continue;
    const std::string& icon = ItemNamesHelper::IsDummy(deal.Item) && deal.Definition
                                  ? deal.Definition->OfferIcon()
                                  : variant.GetSpriteByAmount(deal.Amount);
    return icon;
  }
  return deal.Definition ? deal.Definition->Icon : std::string();
}

void DailyDealsOverlay::SetupDeal(DailyDealsService& service, const std::string& packId,
                                  const ResolvedDailyDeal& deal, DailyDealButton* button) {
  if (!button) return;
  DailyDealButton::DailyDealButtonInitializeData data;
  data.Id = packId;
  data.TimerTag = TIMER_TAG;
  data.Claimed = service.IsPurchased(packId);
  data.ItemSo = deal.Definition;
  data.Item = deal.Item;
  data.Amount = deal.Amount;
  data.Icon = IconOf(deal);
  // The reward is made even for a claimed pack; the button then discards it.
  data.TransactionResult = std::make_unique<DailyDealTransactionResult>(service, packId, deal);
  button->Initialize(std::move(data));
}

void DailyDealsOverlay::TimeSpanChanged(Timer& timer) {
  if (_timerText) _timerText->SetText(TimerExtension::Format(timer, Timer::Display::Long, 2, 100));
}

void DailyDealsOverlay::TimeCompleted() {
  // Yesterday's purchases go before the rebuild is requested, so the next Refresh finds the packs
  // unclaimed and offers them again.
  if (DailyDealsService* service = ContextLookup::Find<DailyDealsService>()) service->ClearPurchases();
  // No input until the new day is built, on the next frame: the timer service
  // is still walking its timers and forgets this one itself.
  if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = false;
  Detach();
  // Letting go of the finished timer makes the next Refresh look up or create the one for the new
  // day.
  _timer.reset();
  _refreshPending = true;
  engine::Log::Info("[" + Name() + "] Timer completed, processing logic and refreshing UI");
}

void DailyDealsOverlay::OnTransactionCompleted(bool success, const std::string& packId) {
  engine::Log::Info("[" + Name() + "] On Transaction completed " + packId);
  if (_transactionCompletedAudioSource) _transactionCompletedAudioSource->Play();
  HapticService::Play(HapticIntensity::Success);
  // The bought deal shows its claimed look from the next frame: the buy
  // button that paid is still finishing its completion.
  _refreshPending = success;
}
