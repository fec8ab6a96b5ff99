/*
 * Runs a button that grants its reward for one skip ticket or one watched video. Start and
 * OnEnable keep the ticket and video state current; TryShowRewardedVideo then picks the payment,
 * and both ways of paying end in OnRewardedVideoCompleted, which raises the events. _isFree
 * remembers whether a ticket was held at the last reading, and _inFlight blocks further presses
 * until the video's callback.
 */
#include "game/battle/shop/RewardedADButtonController.h"

#include "engine/async/Waits.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/core/ads/SdkAds.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/SaveGameService.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"

namespace {

const int32_t kHasTicket = engine::Animator::StringToHash("HasADTicket");
const int32_t kLoading = engine::Animator::StringToHash("Loading");

// The placement is taken by value because the coroutine resumes half a second after the caller's
// temporary string is gone.
engine::Task<> ReportDisplayAsync(std::string placement) {
  co_await engine::WaitForSeconds(0.5f);
  OrvanePimentra::OnRewardedVideoButtonShown(placement);
}

}  // namespace

// One event shared by all these buttons, built on first use, so a subscriber need not know which
// button was pressed.
engine::Event<bool>& RewardedADButtonController::StaticRewardedADCompleted() {
  static engine::Event<bool> completed;
  return completed;
}

std::string RewardedADButtonController::ID() const {
  IGameplayImplementation* mode = GameplayModes::Current();
  return id + (mode ? mode->GetRewardedAdButtonId() : std::string());
}

const CurrencySO* RewardedADButtonController::SkipTicket() {
  // Only a successful lookup is kept; while the currency service or the ticket is absent, each
  // call tries again.
  if (!_skipTicket)
    if (auto* currencies = ContextLookup::Find<Items::CurrencyService>()) _skipTicket = currencies->Get(ItemNames::SkipTicket);
  return _skipTicket;
}

void RewardedADButtonController::Start() {
  _videoLoaded = OrvanePimentra::SubscribeOnRewardedVideoLoaded([this](bool ready) { SetRewardedAvailableStatus(ready); });
  if (const CurrencySO* ticket = SkipTicket()) {
    if (engine::Event<double>* changed = ticket->onAmountChanged())
      _ticketChanged = changed->Subscribe([this](double value) { SkipTicketValueChanged(value); });
    // The event reports changes only, so the amount already held is read once here.
    SkipTicketValueChanged(ticket->Amount());
  }
}

void RewardedADButtonController::OnEnable() {
  if (_displayReport) StopCoroutine(_displayReport);
  SetRewardedAvailableStatus(OrvanePimentra::IsRewardedVideoAvailable());
  _displayReport = triggerAnalytics ? StartCoroutine(ReportDisplayAsync(ID())) : engine::Coroutine{};
}

void RewardedADButtonController::OnDisable() { _displayReport = {}; }

// The flag goes down first: a video callback may still hold this object's address and checks the
// flag before using it.
void RewardedADButtonController::OnDestroy() {
  *_alive = false;
  _ticketChanged.Reset();
  _videoLoaded.Reset();
}

// The argument is ignored and the amount is read again, so the call with 0 after a failed payment
// still gives the true state.
void RewardedADButtonController::SkipTicketValueChanged(double) {
  const CurrencySO* ticket = SkipTicket();
  _isFree = ticket && ticket->Amount() >= 1;
  if (anim) anim->SetBool(kHasTicket, _isFree);
}

void RewardedADButtonController::SetRewardedAvailableStatus(bool status) {
  // Updates that arrive while the animator's object is inactive are dropped; OnEnable asks for the
  // availability again.
  if (anim && anim->GetGameObject().ActiveInHierarchy()) anim->SetBool(kLoading, !status);
}

// True means a payment went through or a video was requested. With a ticket the completion events
// have already been raised on return; with a video they wait for the callback. After false, this
// call raises none.
bool RewardedADButtonController::TryShowRewardedVideo(const std::string& details) {
  // The reward of the show in flight is still to come: a second press would
  // earn it twice (a dragged shop gear bought twice).
  if (_inFlight) return false;
  if (_isFree) {
    // A ticket spent elsewhere since the amount was read leaves nothing to
    // pay with: the video path decides then.
    const CurrencySO* ticket = SkipTicket();
    if (ticket && ticket->Consume(1, transactionLocation)) {
      OnRewardedVideoCompleted(true);
      return true;
    }
    SkipTicketValueChanged(0);
  }
  _details = details;
  if (!OrvanePimentra::IsRewardedVideoAvailable()) return false;
  const std::string placement = ID();
  if (triggerAnalytics) OrvanePimentra::OnRewardedVideoButtonShown(placement);
  // Set before the request, so a callback that runs at once clears it last and the button is not
  // left blocked.
  _inFlight = true;
  std::weak_ptr<bool> alive = _alive;
  OrvanePimentra::ShowRewardedVideo(
      [this, alive](bool earned) {
        if (alive.expired() || !*alive.lock()) return;
        _inFlight = false;
        OnRewardedVideoCompleted(earned);
      },
      placement);
  return true;
}

// An unearned video also raises both events and counts as engagement; only the analytics and the
// notification need success.
void RewardedADButtonController::OnRewardedVideoCompleted(bool status) {
  if (status) {
    if (triggerAnalytics)
      if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>()) analytics->RewardedADCompleted(ID(), _details);
    if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
      bus->Notify(NotificationMeta::RVWatched, {});
  }
  OnRewardedADCompleted.Invoke(status);
  StaticRewardedADCompleted().Invoke(status);
  IncrementRVEngagement();
}

void RewardedADButtonController::IncrementRVEngagement() {
  // The key uses the bare id, not ID(), so one count covers all battle modes.
  if (auto* save = ContextLookup::Find<SaveGameService>()) save->Records().RvValues.IncrementRVEngagement(id + "_Engagement");
}

int32_t RewardedADButtonController::GetRVEngagement() const {
  auto* save = ContextLookup::Find<SaveGameService>();
  return save ? save->Records().RvValues.GetRVEngagement(id + "_Engagement") : 0;
}
