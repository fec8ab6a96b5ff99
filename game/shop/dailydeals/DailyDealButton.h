#pragma once
// A daily deal on the shop's daily-deals panel: its reward and price, bought
// through its buy button (which opens the purchase confirmation in the shop
// tab); once bought, the claimed look with the countdown to the next day.
// The get-all deal shows the three deals and buys them together.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/time/Timer.h"
#include "game/shop/dailydeals/DailyDealsService.h"

class PurchaseButton;

class DailyDealButton : public engine::Behaviour {
 public:
  struct DailyDealButtonInitializeData {
    std::string Id;  // the pack id
    bool Claimed = false;
    // Granted by the product when its price is paid; set while not claimed.
    std::unique_ptr<ITransactionResult> TransactionResult;
    int32_t Amount = 0;
    std::string Icon;
    ItemNames Item = ItemNames::UNDEFINED;
    const ItemSO* ItemSo = nullptr;
    std::string TimerTag;
  };

  // Authored on the template. The product's priced action is the deal's
  // price; its result is set by `Initialize`.
  std::shared_ptr<TransactionSO> _transactionSo;
  ::TransactionLocation TransactionLocation = ::TransactionLocation::DailyDeals;
  engine::Ref<PurchaseButton> _purchaseButton;
  std::vector<engine::Ref<engine::Text>> _amountTexts;
  std::vector<engine::Ref<engine::Image>> _icons;
  std::string _header;
  std::vector<engine::Ref<engine::GameObject>> _enableOnClaim, _disableOnClaim;
  engine::Ref<engine::Text> _claimedTimerText;

  const std::shared_ptr<TransactionSO>& TransactionSo() const { return _transactionSo; }
  void Initialize(DailyDealButtonInitializeData data);
  const std::string& Id() const { return _id; }
  bool Claimed() const { return _claimed; }
  bool IsInitialized() const { return _initialized; }

 protected:
  void OnDisable() override { _timerUpdates.Reset(); }
  // The claimed or buyable look; the buy button is bound only while buyable.
  void ShowClaimed(bool claimed, const std::string& timerTag);
  void TimeSpanChanged(Timer& timer);

  std::string _id;
  bool _claimed = false;
  bool _initialized = false;

 private:
  std::shared_ptr<Timer> _timer;
  engine::Subscription _timerUpdates;
};

class GetAllDailyDealButton final : public DailyDealButton {
 public:
  struct GetAllDailyDealButtonInitializeData {
    std::string Id;
    bool Claimed = false;
    std::unique_ptr<ITransactionResult> TransactionResult;
    std::vector<const ItemSO*> ItemScriptableObjects;  // the three deals' items, in the order 50, 100, 200
    std::vector<int32_t> Amounts;
    std::string TimerTag;
  };

  // Authored on the template, one entry per deal.
  std::vector<engine::Ref<engine::Image>> _iconBackgrounds, _claimedIcons;
  std::vector<engine::Ref<engine::Text>> _claimedAmountTexts;

  void Initialize(GetAllDailyDealButtonInitializeData data);
};
