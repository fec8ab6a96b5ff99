#pragma once
// The two mini-boss popups the battle waits on: the warning its entrance
// opens, which closes itself after a few seconds, and the reward popup its
// collectable head opens, which deals the elite rewards card by card and
// grants them when claimed.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/views/RewardView.h"
#include "game/ui/screens/Popup.h"

class MiniBossSpottedCanvasController : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Image> headImage;
  float _hideDelay = 3;  // seconds of game time

  // The mini-boss's spotted picture (a sprite name).
  void Initialize(const std::string& headSpottedSprite);
  const std::string& SpottedSprite() const { return spottedSprite; }

 protected:
  void OnOpen() override;

 private:
  engine::Task<> HideLater();

  std::string spottedSprite;
};

class MiniBossCanvasController : public Popup {
 public:
  static constexpr float kDealInterval = 0.25f;   // seconds between cards
  static constexpr float kClaimFallback = 5;      // seconds until claiming is offered anyway

  // Set by the template.
  engine::Ref<engine::Transform> cardsParent;
  engine::Ref<engine::Image> headImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> claimRoot;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::AudioSource> claimAudio;
  engine::Ref<engine::AudioSource> cardPlayAudio;
  engine::Vector2 _rewardSize{140, 140};

  void Initialize(const std::string& headSprite, bool isChest);
  void OnClaimPressed();
  const std::vector<RewardAmountPair>& CurrentRewards() const { return _currentRewards; }
  size_t DealtCards() const { return _views.size(); }

 protected:
  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

 private:
  engine::Task<> Deal();
  engine::Task<> ClaimFallback();
  void ShowClaim();

  std::vector<engine::Ref<RewardView>> _views;
  std::vector<RewardAmountPair> _currentRewards;
  engine::Subscription _claimClick;
  bool _claimed = false;
};
