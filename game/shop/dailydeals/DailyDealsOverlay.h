#pragma once
// The shop's daily-deals panel: today's three deals and the get-all deal,
// with the countdown to the next local midnight. At midnight the day's
// purchases are forgotten and the panel rebuilds itself for the new day; a
// purchase rebuilds it on the next frame, so a bought deal shows its claimed
// look. Off (hidden for good) when the remote configuration switches the
// feature off; hidden for a day whose deals are missing.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/ui/views/BaseView.h"
#include "game/core/time/Timer.h"
#include "game/data/records/ItemNames.h"

class DailyDealButton;
class DailyDealsService;
class GetAllDailyDealButton;
struct ResolvedDailyDeal;

// The icon of a deal of one item: a small one up to `smallIconRange`, else the large one.
struct DailyDealPackVariant {
  ItemNames itemName = ItemNames::UNDEFINED;
  int32_t smallIconRange = 0;
  std::string smallIcon;
  int32_t largeIconRange = 0;
  std::string largeIcon;
  int32_t rarity = 0;
  const std::string& GetSpriteByAmount(int32_t amount) const { return amount <= smallIconRange ? smallIcon : largeIcon; }
};

class DailyDealsOverlay final : public BaseOverlay {
 public:
  static constexpr const char* PACK_50 = "pack_50";
  static constexpr const char* PACK_100 = "pack_100";
  static constexpr const char* PACK_200 = "pack_200";
  static constexpr const char* PACK_250 = "pack_250";
  static constexpr const char* TIMER_TAG = "daily_deals_timer";

  // Authored on the template.
  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::AudioSource> _transactionCompletedAudioSource;
  engine::Ref<DailyDealButton> _purchaseButtonPack50, _purchaseButtonPack100, _purchaseButtonPack200;
  engine::Ref<GetAllDailyDealButton> _purchaseButtonPack250;
  std::vector<DailyDealPackVariant> _packVariants;

  std::string Name() const override { return "DailyDealsOverlay"; }
  // Reads the day, sets the four deals up and binds the midnight countdown.
  using BaseOverlay::Refresh;
  void Refresh();
  // The icon a deal of `deal.Item` in `deal.Amount` shows.
  std::string IconOf(const ResolvedDailyDeal& deal) const;
  const std::shared_ptr<Timer>& CountdownTimer() const { return _timer; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetupDeal(DailyDealsService& service, const std::string& packId, const ResolvedDailyDeal& deal,
                 DailyDealButton* button);
  void TimeSpanChanged(Timer& timer);
  void TimeCompleted();
  void OnTransactionCompleted(bool success, const std::string& packId);
  void Detach();

  std::shared_ptr<Timer> _timer;
  engine::Subscription _timerUpdates, _timerCompleted, _purchased;
  bool _rcResolved = false;
  bool _rcEnabled = false;
  bool _refreshPending = false;
};
