/*
 * Carries a payment from its price to its result. PurchaseFactory::Create picks the payment class
 * by the price's class, Start moves it on from Started, and each change goes through
 * Payment::SetState, which tells the subscribers. Free and currency payments finish inside Start,
 * videos finish in SDK callbacks, and a store purchase waits for its result from outside. The host
 * is reached through replaceable callbacks that a reset clears.
 */
#include "game/liveops/commerce/Payments.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/sdk/OrvanePimentra.h"

void Payment::SetState(PaymentState state) {
  if (state == _state) return;
  _statusQueue.push_back(state);
  // If a handler of Started asks for Failed, Failed only joins the queue here; the outer loop
  // announces it once all handlers of Started have run. The loop uses members after each Invoke,
  // so a handler must not destroy the payment.
  if (_isProcessingStatus) return;
  _isProcessingStatus = true;
  while (!_statusQueue.empty()) {
    _state = _statusQueue.front();
    _statusQueue.pop_front();
    stateChanged.Invoke(_state);
  }
  _isProcessingStatus = false;
}

// _forward is declared after purchaseIAP, so the event exists when it is subscribed to and
// outlives the subscription.
IAPPayment::IAPPayment(std::shared_ptr<RealCurrencyPrice> price)
    : price(std::move(price)), _forward(purchaseIAP.Subscribe(PurchaseFactory::PurchaseIAP)) {}

void IAPPayment::Start() {
  if (!PurchaseFactory::purchaseIAP) {
    engine::Log::Error("OrvaneLive: no store is linked to buy " + price->productId + "; the payment fails.");
    SetState(PaymentState::Failed);
    return;
  }
  // Announced before the store is asked, so that an answer given inside the call comes after
  // Started and not before it.
  SetState(PaymentState::Started);
  purchaseIAP.Invoke(price->productId);
}

bool RewardedVideoPayment::CanAfford() { return OrvanePimentra::IsRewardedVideoAvailable(false); }

void RewardedVideoPayment::Start() {
  SetState(PaymentState::Started);
  if (!CanAfford()) {
    SetState(PaymentState::Failed);
    return;
  }
  RVLeft = price->amount;
  ShowNext();
}

void RewardedVideoPayment::ShowNext() {
  if (!OrvanePimentra::IsRewardedVideoAvailable(false)) {
    // The video before has just closed and the next one is still loading:
    // asked for now, the SDK would answer "not watched" and fail the payment.
    _nextVideoLoaded = OrvanePimentra::SubscribeOnRewardedVideoLoaded([this](bool loaded) {
      if (!loaded) return;
      // Dropped before the retry, because ShowNext may store a new subscription here that a later
      // Reset would lose.
      _nextVideoLoaded.Reset();
      ShowNext();
    });
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  OrvanePimentra::ShowRewardedVideo(
      [this, alive](bool watched) {
        // Comes before any use of a member: _alive dies with the payment, and after that `this`
        // must not be touched.
        if (alive.expired()) return;
        if (!watched) {
          SetState(PaymentState::Failed);
          return;
        }
        // With an amount of 3 the count goes 2, 1, 0 and the third video pays. An amount of 0
        // still takes one video, since the count is only tested after a watch.
        if (--RVLeft < 1) SetState(PaymentState::Paid);
        else ShowNext();
      },
      "");
}

bool VirtualCurrencyPayment::CanAfford() {
  return PurchaseFactory::CurrencyAvailability(price->currencyType, price->amount);
}

void VirtualCurrencyPayment::Start() {
  SetState(PaymentState::Started);
  // With no availability callback linked this is false, so the payment fails before any debit.
  if (!CanAfford()) {
    SetState(PaymentState::Failed);
    return;
  }
  PurchaseFactory::CurrencyDebit(price->currencyType, price->amount);
  SetState(PaymentState::Paid);
}

void FreePayment::Start() {
  SetState(PaymentState::Started);
  SetState(PaymentState::Paid);
}

namespace PurchaseFactory {
namespace {
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] {
    currencyAvailability = nullptr;
    currencyDebit = nullptr;
    purchaseIAP = nullptr;
  });
  return true;
}();
}  // namespace

bool CurrencyAvailability(const std::string& currency, int32_t amount) {
  return currencyAvailability && currencyAvailability(currency, amount);
}
void CurrencyDebit(const std::string& currency, int32_t amount) {
  if (currencyDebit) currencyDebit(currency, amount);
}
void PurchaseIAP(const std::string& productId) {
  if (purchaseIAP) purchaseIAP(productId);
}

std::unique_ptr<IPayment> Create(const std::shared_ptr<IPrice>& price) {
  if (!price) return nullptr;
  if (auto store = std::dynamic_pointer_cast<RealCurrencyPrice>(price)) return std::make_unique<IAPPayment>(store);
  if (auto currency = std::dynamic_pointer_cast<VirtualCurrencyPrice>(price))
    return std::make_unique<VirtualCurrencyPayment>(currency);
  if (auto videos = std::dynamic_pointer_cast<RewardedVideoPrice>(price))
    return std::make_unique<RewardedVideoPayment>(videos);
  if (std::dynamic_pointer_cast<FreePrice>(price)) return std::make_unique<FreePayment>();
  // Null is returned only for a missing price; a price class without a payment throws, so a new
  // class needs its own branch above.
  throw std::logic_error("Type " + price->type + " unexpected.");
}

}  // namespace PurchaseFactory
