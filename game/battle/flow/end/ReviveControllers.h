#pragma once
// The two diamond-paid revive offers of the fail popup: the chapter mode's,
// shown while the diamond-sinks switch is on, and the boss mode's, whose
// price grows with each death of the battle when revives are limited. Each
// is set up anew whenever the fail popup opens, with that popup's callbacks;
// a purchase that fails keeps the offer up so the player can try again.
#include <functional>

#include "engine/ui/Text.h"
#include "game/items/views/CurrencyTransactionButton.h"
#include "game/battle/flow/end/TransactionButtonExtraRewardPanel.h"

class ReviveOfferController : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<CurrencyTransactionButton> _currencyTransactionButton;

  // Whether the diamonds were spent.
  void OnPurchaseCallback(bool spent);

 protected:
  // Stores the callbacks and offers the price in diamonds.
  void Offer(double price, std::function<void()> onPurchase, std::function<void()> onPurchaseFailed);
  void HideButton();

 private:
  std::function<void()> _onPurchase;
  std::function<void()> _onPurchaseFailed;
  engine::Subscription _completed;
};

class ABTesting_DiamondSinksAlternativeReviveController final : public ReviveOfferController {
 public:
  void Initialize(std::function<void()> onPurchase, std::function<void()> onPurchaseFailed);
  bool Disabled() const { return _disabled; }

 private:
  bool _disabled = false;
};

class BossReviveDiamondController final : public ReviveOfferController {
 public:
  static constexpr const char* REMAINING_LOCALISATION_KEY = "l_remaining";
  // Set by the template.
  engine::Ref<TransactionButtonExtraRewardPanel> _extraRewardPanel;
  engine::Ref<engine::Text> _remainingText;
  engine::Vector3 _textPosition{};
  engine::Vector3 _textPositionWithPanel{};

  void Initialize(std::function<void()> onPurchase, std::function<void()> onPurchaseFailed);
  void RefreshRemainingText(bool enable, int32_t deathCount, int32_t maxDeathCount);
  void SetRemainingTextPosition(engine::Vector3 position);
};
