/*
 * Pays a currency gift on a press and then blocks the button behind a saved countdown. Start finds
 * a running countdown by its tag and sets the look; OnPressed pays, starts a new countdown and
 * writes the save; TimeSpanChanged follows the timer's updates and frees the button at the end.
 * _claimed is the gate, changed solely in SetTimerActiveState, so look and gate stay in step.
 */
#include "game/shop/freebies/CurrencyFreebieController.h"

#include "engine/log/Log.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerExtension.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/NumberExtension.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardProvider.h"
#include "game/kernel/ContextLookup.h"

namespace {

// The amount in gems as `currency` pays it; the gem amount itself without a conversion.
double PaidAmount(ItemNames currency, int32_t gems) {
  // The label and the claim both convert here, so they follow the same rule: if the converter
  // turns 3 gems into 150 coins, the claim adds 150.
  if (currency == ItemNames::Diamonds) return gems;
  const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const ICurrencyConverter* converter = nullptr;
  if (currencies && currencies->GetConversion(ItemNames::Diamonds, currency, converter))
    return converter->GetAmountOut(static_cast<double>(gems));
  return gems;
}

}  // namespace

// Countdowns are saved and found again under these tags, here and in FreebieBadge. Renaming one
// would lose sight of a countdown already running and free its gift early.
const char* CurrencyFreebieController::TimerTag(ItemNames item) {
  switch (item) {
    case ItemNames::BlueCoins: return "BlueCoinFreebie";
    case ItemNames::GreenCoins: return "GreenCoinFreebie";
    case ItemNames::Diamonds: return "DiamondFreebie";
    default: return nullptr;
  }
}

int32_t CurrencyFreebieController::Amount() const { return RewardProvider::GetFreebiesAmount(_item, _amount); }

std::string CurrencyFreebieController::GetRewardValueText() const {
  return NumberExtension::Format(PaidAmount(_item, Amount()), 1);
}

void CurrencyFreebieController::Start() {
  if (displayRewardValueText) displayRewardValueText->SetText("+" + GetRewardValueText());
  const char* tag = TimerTag(_item);
  if (!tag)
    engine::Log::Error("A currency freebie of " + std::string(engine::json::EnumToString(_item)) + " has no countdown.");
  std::shared_ptr<Timer> running;
  if (tag && Timer::TryGet(tag, running)) Listen(running);
  SetTimerActiveState(running != nullptr);
  WireClaim();
}

void CurrencyFreebieController::OnDestroy() { StopListening(); }

void CurrencyFreebieController::WireClaim() {
  if (Claim) _click = Claim->onClick.Subscribe([this] { OnPressed(); });
}

void CurrencyFreebieController::OnPressed() {
  const char* tag = TimerTag(_item);
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  // Without a tag no countdown could hold back the next press, so nothing is paid. _claimed turns
  // true in StartCountdown below.
  if (_claimed || !tag || !currencies) return;
  const engine::Vector3 from = GetTransform().Position();
  currencies->Add(_item, PaidAmount(_item, Amount()), engine::Vector2{from.x, from.y},
                  TransactionLocation::Freebies);
  StartCountdown(tag, kCountdownSeconds);
  // The balance and the countdown reach the disk together: a kill in between
  // would otherwise pay the freebie again or lose it.
  if (CairnManager* cairn = CairnManager::Instance(); cairn && cairn->Data() && !cairn->Data()->CommitNow())
    engine::Log::Error("The freebie claim could not be written now; the next save pass retries.");
  if (anim) anim->SetTrigger(kUnlockTrigger);
  // Sent after the countdown has begun, because FreebieBadge answers by looking up the running
  // timers.
  if (auto* bus = NotificationEventExtensions::GetNotificationService()) bus->Notify(NotificationMeta::FreebieClaimed);
}

void CurrencyFreebieController::StartCountdown(const std::string& tag, int32_t seconds) {
  Listen(Timer::New(seconds, tag));
  // A new countdown of 86400 seconds is shown with 86399 left, that is 23:59:59.
  timer->Update(Realtime::UtcNow() + engine::TimeSpan::FromSeconds(1));
  SetTimerActiveState(true);
}

void CurrencyFreebieController::Listen(std::shared_ptr<Timer> running) {
  StopListening();
  timer = std::move(running);
  if (!timer) return;
  _timerUpdates = timer->onUpdate.Subscribe([this](Timer& t) { TimeSpanChanged(t); });
  TimeSpanChanged(*timer);
}

void CurrencyFreebieController::StopListening() { _timerUpdates.Reset(); }

void CurrencyFreebieController::TimeSpanChanged(Timer& running) {
  if (timerText) timerText->SetText(TimerExtension::Format(running, Timer::Display::Short, 2, 100));
  if (!running.IsComplete()) return;
  // Unsubscribing comes before the hook: an override may call Listen again, and dropping the
  // subscription afterwards would cut the new one. The timer member is kept, since the rotating
  // freebie's hook still reads it.
  StopListening();
  SetTimerActiveState(false);
  OnTimerComplete();
}

void CurrencyFreebieController::SetTimerActiveState(bool state) {
  if (activeRoot) activeRoot->SetActive(!state);
  if (timerRoot) timerRoot->SetActive(state);
  _claimed = state;
  // Comes last, so listeners already find IsClaimable true. It is raised on each call with false,
  // even if the freebie was claimable before, so listeners must bear repeats.
  if (!state) _freebiesAvailable.Invoke();
}
