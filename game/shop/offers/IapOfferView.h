#pragma once
// The view of one offer pack: a panel per reward set (day), the store button
// that buys the pack, the claim button that takes the next due set, the
// remaining stock and the wait until the next set. Every decision is the
// offer service's; the view shows its answers and forwards the presses.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/rewards/RewardData.h"
#include "game/shop/offers/IOfferService.h"
#include "game/shop/purchase/IAPButtonController.h"

class RewardView;
struct PurchaseReward;

// The panel of one reward set.
class IapOfferDailyView final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _rewardContainer;
  engine::Vector2 _rewardSize{120, 120};
  engine::Ref<engine::Text> _claimedTxt;                // may be absent
  engine::Ref<engine::GameObject> _toDisableOnClaimed;  // may be absent
  engine::Ref<engine::Image> _background;
  engine::Color _backgroundDefaultColor{0.2f, 0.2f, 0.26f, 1};
  engine::Color _backgroundClaimedColor{0.12f, 0.3f, 0.16f, 1};
  engine::Ref<engine::Image> _titleBackground;
  engine::Color _titleBackgroundDefaultColor{0.3f, 0.3f, 0.38f, 1};
  engine::Color _titleBackgroundClaimedColor{0.2f, 0.45f, 0.25f, 1};

  void Initialize(const std::vector<PurchaseReward>& rewards, OfferRewardState state);
  const std::vector<engine::Ref<RewardView>>& Views() const { return _views; }

 protected:
  void OnDestroy() override { Despawn(); }

 private:
  void Despawn();
  std::vector<engine::Ref<RewardView>> _views;
};

// The store button of a pack: buys its product; the store's grant path pays,
// the button shows the granted items flying home.
class IapOfferIAPController final : public IAPButtonController {
 public:
  void Initialize(OfferType type, bool hasBeenPurchased);
  std::string IAPProductKey() const override;

 protected:
  void OnEnable() override;
  void PurchaseCompleted(const PurchaseConclusion& conclusion) override;
  bool CanBePurchased() const override;
};

class IapOfferView : public engine::Behaviour {
 public:
  static constexpr const char* _localizationKeyClaim = "Q_Claim_btn";
  static constexpr const char* _localizationKeyClaimed = "Claimed";

  // Set by the template.
  std::vector<engine::Ref<IapOfferDailyView>> _dailyViews;  // one per reward set
  engine::Ref<IapOfferIAPController> _iapController;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Ref<engine::Text> _timerText;   // may be absent
  std::string _stockKey;                   // its translation holds "{0}" for the count
  engine::Ref<engine::Text> _stockText;   // may be absent
  engine::Ref<engine::GameObject> _claimButtonShine, _claimNotification;

  OfferType Type() const { return _offerType; }
  // The pack's look from the offer service; nothing while the store is not ready.
  virtual void Refresh() {}
  void Refresh(OfferType type);
  void OnPurchaseClicked();
  void OnClaimClicked();
  // Raised after a claim or a purchase has changed the pack.
  engine::Event<> onChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPurchaseCompleted();

  OfferType _offerType = OfferType::None;
  std::optional<engine::DateTime> _claimCooldownEndTime;
  engine::Subscription _purchaseClick, _claimClick, _purchased;
};

namespace IapOfferViews {
// The offer decisions of the game context; null without one.
IOfferService* Offers();
// A granted list flying home from the screen's centre.
void Animate(const std::vector<RewardData>& granted);
}  // namespace IapOfferViews
