/*
 * Shows the ticket balance against its cap and the countdown to the next free tickets. Both views
 * reach the ticket sub-service through one lookup that yields nothing until the boss mode is
 * initialised. The countdown is redrawn by the restore timer's ticks, and its visibility also by
 * balance changes.
 */
#include "game/battle/flow/boss/BossTicketViews.h"

#include "game/battle/flow/boss/BossModeService.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerExtension.h"
#include "game/items/NumberExtension.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"

namespace {

// An uninitialised service counts as absent, because its sub-service accessors would dereference
// null.
BossModeService* Service() {
  BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? service : nullptr;
}

}  // namespace

std::string CurrencyViewTicketFormatter::Format(const std::string& amountText, double amount) const {
  const BossModeService* service = Service();
  if (!service) return amountText;
  const double cap = service->TicketSubService().GetMaxTicketsAmount();
  // With a cap of 10, 7 tickets read as 7, the separator and 10, while 12 read as 12 alone.
  if (amount >= cap) return amountText;
  return amountText + MAX_VALUE_SEPARATION + NumberExtension::Format(cap);
}

void BossModeRestoreTimer::Initialize() {
  RefreshVisibility();
  BossModeService* service = Service();
  if (!service || !BossModeService::AB_BossTicketSystemActivated()) return;
  _timerUpdated = service->TicketSubService().TimerUpdated().Subscribe([this](Timer& timer) { Refresh(timer); });
}

void BossModeRestoreTimer::OnEnable() {
  RefreshVisibility();
  if (Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>())
    _balanceChanged =
        currencies->GetOnAmountChanged(ItemNames::BossModeTicket).Subscribe([this](double) { RefreshVisibility(); });
  if (BossModeService* service = Service())
    if (const auto& timer = service->TicketSubService().TicketRestoreTimer()) Refresh(*timer);
}

void BossModeRestoreTimer::OnDisable() {
  _balanceChanged.Reset();
  _timerUpdated.Reset();
}

void BossModeRestoreTimer::RefreshVisibility() {
  const BossModeService* service = Service();
  if (!_canvasGroup || !service) return;
  // Hides through alpha alone, so this call leaves the object active and its subscriptions in
  // place.
  _canvasGroup->alpha = service->TicketSubService().IsFullOfTickets() ? 0.0f : 1.0f;
}

void BossModeRestoreTimer::Refresh(const Timer& timer) {
  RefreshVisibility();
  if (_timerText)
    _timerText->SetText(Orvane::Distribution::Localization::GetTranslation(_freeInLocalizationKey) + " " +
                        TimerExtension::Format(timer));
}
