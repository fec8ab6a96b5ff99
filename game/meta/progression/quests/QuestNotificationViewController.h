#pragma once
// One quest progress toast: the quest's description, its bar filling up, the
// progress numbers and the reward. Its animation marks it for removal once it
// has played out; the quest manager removes marked toasts the next frame.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/UIProgressBar.h"

class QuestNotificationViewController final : public engine::Behaviour {
 public:
  engine::Ref<UIProgressBar> progressFill;
  engine::Ref<engine::Text> achievementText;
  engine::Ref<engine::Text> achievementProgressText;
  engine::Ref<engine::Text> rewardAmountText;
  engine::Ref<engine::Image> currencyImage;
  engine::Ref<engine::Animator> anim;
  bool markToDestroy = false;
  // How long the toast shows (real seconds) before it marks itself.
  float displaySeconds = 2.5f;

  float Progress() const { return progressFill ? progressFill->Progress() : 0.0f; }
  // Sets the bar at once; a full bar plays "Complete".
  void SetProgress(float value);
  void SetAchievementProgress(int32_t progress, int32_t goal);
  void SetAchievement(const std::string& text);
  void SetRewardAmount(const std::string& text);
  void SetAchievementDisplay(const std::string& sprite);
  bool ToBeDestroyed() const { return markToDestroy; }
  void MarkToDestroy() { markToDestroy = true; }

 protected:
  void Update() override;

 private:
  float _shown = 0;
};
