#pragma once
// How a price is collected: a store purchase, rewarded videos, a debit of the
// host's currency, or nothing. A payment's states are announced in order; one
// asked for while another is announced waits for it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "game/liveops/commerce/Prices.h"

enum class PaymentState : int32_t { None = 0, Started = 1, Failed = 2, Paid = 3, Rewarded = 4 };

class IPayment {
 public:
  virtual ~IPayment() = default;
  virtual PaymentState State() const = 0;
  engine::Event<PaymentState> stateChanged;
  virtual bool CanAfford() = 0;
  virtual void SetState(PaymentState state) = 0;
  virtual void Start() = 0;
};

class Payment : public IPayment {
 public:
  PaymentState State() const override { return _state; }
  void SetState(PaymentState state) override;
  virtual std::string_view Type() const = 0;

 private:
  PaymentState _state = PaymentState::None;
  std::deque<PaymentState> _statusQueue;
  bool _isProcessingStatus = false;
};

class IAPPayment : public Payment {
 public:
  // Its purchaseIAP reaches the store through the factory's forwarder.
  explicit IAPPayment(std::shared_ptr<RealCurrencyPrice> price);
  std::string_view Type() const override { return "iap"; }
  bool CanAfford() override { return true; }
  // Started, then asks the store; the result comes from outside. With no
  // store linked nothing would ever answer: Failed at once.
  void Start() override;
  std::shared_ptr<RealCurrencyPrice> price;
  engine::Event<const std::string&> purchaseIAP;

 private:
  engine::Subscription _forward;
};

class RewardedVideoPayment : public Payment {
 public:
  explicit RewardedVideoPayment(std::shared_ptr<RewardedVideoPrice> price) : price(std::move(price)) {}
  std::string_view Type() const override { return "rv"; }
  bool CanAfford() override;
  // One video after the other until `amount` were watched, each shown once it
  // has loaded; one skipped fails it.
  void Start() override;
  std::shared_ptr<RewardedVideoPrice> price;
  int32_t RVLeft = 0;

 private:
  void ShowNext();
  engine::Subscription _nextVideoLoaded;
  // Lets a video's answer find out whether the payment still exists.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class VirtualCurrencyPayment : public Payment {
 public:
  explicit VirtualCurrencyPayment(std::shared_ptr<VirtualCurrencyPrice> price) : price(std::move(price)) {}
  std::string_view Type() const override { return "virtual_currency"; }
  bool CanAfford() override;
  void Start() override;
  std::shared_ptr<VirtualCurrencyPrice> price;
};

class FreePayment : public Payment {
 public:
  std::string_view Type() const override { return "free"; }
  bool CanAfford() override { return true; }
  void Start() override;
};

// The host's callbacks, linked with the bridge; payments reach them through
// the forwarders, which read the one in force at the call.
namespace PurchaseFactory {

inline std::function<bool(const std::string&, int32_t)> currencyAvailability;
inline std::function<void(const std::string&, int32_t)> currencyDebit;
inline std::function<void(const std::string&)> purchaseIAP;

bool CurrencyAvailability(const std::string& currency, int32_t amount);
void CurrencyDebit(const std::string& currency, int32_t amount);
void PurchaseIAP(const std::string& productId);

// The payment of a price; none for none.
std::unique_ptr<IPayment> Create(const std::shared_ptr<IPrice>& price);

}  // namespace PurchaseFactory
