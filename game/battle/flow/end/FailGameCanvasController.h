#pragma once
// The fail popup: the rewards the loss left pending, the wave reached, a hint,
// the revive offers of the current game mode and the way back to the menu
// (after an interstitial when one may show). A revive hands the choice back to
// the battle, which restores the lost fight.
#include <functional>
#include <string>

#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/battle/flow/end/ReviveControllers.h"

class FailGameCanvasController final : public EndGameCanvasController {
 public:
  static constexpr const char* kEndMatchTrigger = "triggerEndMatch";

  // Set by the template.
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::GameObject> revivePremiumObject;
  engine::Ref<engine::GameObject> reviveRegularObject;
  engine::Ref<engine::GameObject> reviveDiamondObject;
  engine::Ref<engine::GameObject> reviveRVObject;
  engine::Ref<engine::GameObject> reviveBossDiamondObject;
  engine::Ref<BossReviveDiamondController> _reviveBossDiamondButton;
  engine::Ref<ABTesting_DiamondSinksAlternativeReviveController> _abTestingDiamondSinksAlternativeReviveController;
  engine::Ref<engine::Text> _failHintText;
  engine::Ref<engine::GameObject> _gotoMenuRoot;
  // The buttons paid by a rewarded video: the premium offer's and the boss
  // mode's video revive.
  engine::Ref<engine::Button> _premiumReviveButton;
  engine::Ref<engine::Button> _rvReviveButton;

  void SetOnRevive(std::function<void(bool)> onRevive) { _onRevive = std::move(onRevive); }
  // The paid revives' success.
  void OnRevive();
  // The video revives' success.
  void OnReviveRV();
  void OnCollectPressed() override;
  void RefreshWaveText();
  void RefreshReviveButtons();
  void RefreshNormalModeRevive();
  void RefreshAlternativeRevive();
  void RefreshDependingAbTest();
  void RefreshFailHint();

  bool IsPremiumRevive() const { return _isPremiumRevive; }

 protected:
  void Awake() override;
  void OnOpen() override;

 private:
  void HideAllRevives();
  void Revive(bool watchedVideo);
  engine::Task<> CollectAsync();
  engine::Task<> WatchReviveAsync();

  std::function<void(bool)> _onRevive;
  std::vector<engine::Subscription> _videoClicks;
  bool _isPremiumRevive = false;
};
