#pragma once
// The behaviour of a rewarded-video button (the battle shop's slots and its
// collect-all offer, reward buttons on screens): a free grant paid with one
// skip ticket while the player holds one, otherwise a video. The button shows
// whether it is free ("HasADTicket") and whether no video is ready
// ("Loading"), and announces each outcome to its listeners, to the event bus
// and to analytics. One show is in flight at a time: presses during it are
// ignored, so a second press never earns a second reward.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/IRewardedVideoButton.h"
#include "game/data/records/TransactionLocation.h"

class CurrencySO;

class RewardedADButtonController final : public engine::Behaviour, public IRewardedVideoButton {
 public:
  // Raised by every button after every completion.
  static engine::Event<bool>& StaticRewardedADCompleted();

  // Set by the template.
  engine::Ref<engine::Animator> anim;
  bool triggerAnalytics = true;
  std::string id;
  TransactionLocation transactionLocation = TransactionLocation::None;

  // `id` with the game mode's suffix ("Boss" in boss mode): the placement
  // given to the SDK and to analytics.
  std::string ID() const;
  void OnClick() { TryShowRewardedVideo({}); }
  bool TryShowRewardedVideo(const std::string& details) override;
  void OnRewardedVideoCompleted(bool status);
  void SetRewardedAvailableStatus(bool status);
  void SkipTicketValueChanged(double value);
  void IncrementRVEngagement();
  int32_t GetRVEngagement() const;
  bool IsShowInFlight() const { return _inFlight; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  const CurrencySO* SkipTicket();

  std::string _details;
  bool _isFree = false;
  bool _inFlight = false;
  const CurrencySO* _skipTicket = nullptr;
  engine::Subscription _ticketChanged;
  engine::Subscription _videoLoaded;
  engine::Coroutine _displayReport;
  // Answers from an SDK after this button is gone go nowhere.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
