#pragma once
// One banner's screen in the summon tab: its name, the x1 and x10 buy buttons
// bound to the banner's action on offer, the video summon's button, the
// free-summon countdown. A successful buy summons on the banner, commits the
// price with the gears, reports free and video summons, raises `OnSummoned`
// and opens the reveal once the portal has charged; `OnAnimFinished` follows
// the reveal's close. The buttons follow the actions as they become available.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/collection/GearUpgradeSystem.h"
#include "game/meta/progression/summon/BannerSO.h"
#include "game/ui/screens/Screen.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine
class AdTransaction;
class Gear;
class PurchaseButton;

class SummonScreen final : public UI::Screen {
 public:
  static constexpr int32_t kRefreshFrames = 30;
  // The portal charges this long before the reveal opens.
  static constexpr float kPortalDelay = 1.1f;

  // Set by the template.
  engine::Ref<engine::Text> _bannerNameText;
  engine::Ref<PurchaseButton> _summonX1Button;
  engine::Ref<PurchaseButton> _summonX10Button;
  engine::Ref<PurchaseButton> _rvSummonButton;
  // Optional.
  engine::Ref<engine::Text> _freeSummonTimer;
  // Opens the banner's drop rates.
  engine::Ref<engine::Button> _infosButton;
  // Takes no input while a summon plays.
  engine::Ref<engine::CanvasGroup> _uiElementGroup;
  // Where the reveal's cards fly from.
  engine::Ref<engine::RectTransform> _portalSpawnPoint;
  // The views of the banner's counters; each shows the first counter it can.
  std::vector<engine::Ref<engine::Behaviour>> _linkedFeatureViews;

  void Initialize(BannerSO& banner);
  BannerSO* Banner() const { return _banner; }
  bool CanTryToShowRV() const { return _banner && BannerUtility::CanTryToShowRV(*_banner); }
  // Forced results of the next summon on this screen (a tutorial's).
  void SetOverrideRewards(std::vector<RewardData> rewards) { _overrideRewards = std::move(rewards); }
  bool HasOverrideRewards() const { return !_overrideRewards.empty(); }
  void ClearOverrideRewards() { _overrideRewards.clear(); }
  // The granted rewards of every summon made here.
  engine::Event<const std::vector<RewardData>&>& OnSummoned() { return _onSummoned; }
  engine::Event<>& OnAnimFinished() { return _onAnimFinished; }
  // Opens the reveal of these rewards after the portal's charge and raises `OnSummoned`.
  void PlayVisuals(const std::vector<RewardData>& rewards, std::vector<std::shared_ptr<Gear>> newItems,
                   std::vector<BrokenDuplicate> broken);

  // The countdown's text: hours, minutes and seconds of two digits at least;
  // whole days count in the hours, so 30 hours left reads 30:00:00.
  static std::string FormatTimeLeft(engine::TimeSpan left);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshButtons();
  void InitializeFeatureViews();
  void BindButton(PurchaseButton& button, SummonType type);
  void BindVideoButton();
  void RefreshVideoButton();
  void RefreshTimerVisual();
  void Summon(int32_t amount, ITransaction& paidWith);
  void PlayAnim(const std::vector<RewardData>& rewards, std::vector<std::shared_ptr<Gear>> newItems,
                std::vector<BrokenDuplicate> broken);
  void TrackSummons(int32_t amount, ITransaction& paidWith) const;

  BannerSO* _banner = nullptr;
  std::shared_ptr<AdTransaction> _videoAction;
  std::vector<RewardData> _overrideRewards;
  std::vector<engine::Subscription> _buttonListeners;
  engine::Subscription _timedAvailability;
  engine::Subscription _info;
  std::vector<engine::Subscription> _featureClaims;
  engine::Event<const std::vector<RewardData>&> _onSummoned;
  engine::Event<> _onAnimFinished;
  bool _rebuildPending = false;
};
