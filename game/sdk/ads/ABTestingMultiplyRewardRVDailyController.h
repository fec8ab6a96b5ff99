#pragma once
// The daily cap of rewards multiplied by a rewarded video: beside a
// multiplying button, under the remote record `ABTestingMultiplyRewardRVDaily`
// (boss mode only, past the first levels), it shows how many multiplied
// rewards are left today and, at the cap, locks the button and counts down to
// midnight UTC. Only watched videos count, and the lock follows the video that
// reached the cap at once: an open screen takes no multiplied reward past it.
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class ABTestingMultiplyRewardRVDaily;
class RewardedADButtonController;

class ABTestingMultiplyRewardRVDailyController final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<RewardedADButtonController> _rewardButton;
  engine::Ref<engine::Text> _rewardMultiplyReminderText;
  std::string _rewardMultiplyLocalizationKey = "double_reward_count_remainder";
  std::string _rewardMultiplyTimerLocalizationKey = "l_reward_multiplayer_timer";
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> _unvalaibleState;

  // The first chapter's first levels.
  bool IsLock() const;
  void DisableFeature();
  void RefreshRVMultiplyCountText();
  void ActualizeObjectDependingABTest();
  // Locks the button when today's count reached the cap.
  bool DisableObjectDependingABTest();
  void RefreshRVRemainingTimeText();
  void OnRewardedADCompleted(bool completed);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowReminder(bool shown);

  const ABTestingMultiplyRewardRVDaily* _abTest = nullptr;
  bool _refreshText = false;
  engine::Subscription _completed;
};
