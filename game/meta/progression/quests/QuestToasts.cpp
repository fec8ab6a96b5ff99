// The quest manager's progress toasts: after each report a sequence shows one
// toast per touched quest whose progress crossed a completion step or reached
// its goal, one after another, and the next report cancels it.
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestNotificationViewController.h"

// The tween in NotifyQuestAchievement calls this with progress divided by goal. That ratio is not
// capped there, so the completion test is at least 1 rather than exactly 1.
void QuestNotificationViewController::SetProgress(float value) {
  if (progressFill) progressFill->SetProgress(value);
  if (value >= 1.0f && anim) anim->SetTrigger("Complete");
}

// The template's animation plays for the toast's display time; then it is done.
void QuestNotificationViewController::Update() {
  // Unscaled time lets the toast run out even while the game's time scale is 0.
  _shown += engine::Time::unscaledDeltaTime();
  // The toast is only marked here. RemoveMarkedToasts destroys the object together with its list
  // entry, so the list and the count change in one place.
  if (_shown >= displaySeconds) MarkToDestroy();
}

void QuestNotificationViewController::SetAchievementProgress(int32_t progress, int32_t goal) {
  if (achievementProgressText) achievementProgressText->SetText(engine::Strings::Format("{0}/{1}", progress, goal));
}

void QuestNotificationViewController::SetAchievement(const std::string& text) {
  if (achievementText) achievementText->SetText(text);
}

void QuestNotificationViewController::SetRewardAmount(const std::string& text) {
  if (rewardAmountText) rewardAmountText->SetText(text);
}

void QuestNotificationViewController::SetAchievementDisplay(const std::string& sprite) {
  if (currencyImage) currencyImage->sprite = sprite;
}

// Cancels the current token source before replacing it, then drops finished sequences. A cancelled
// sequence stays in _toastSequences until a later call finds it completed.
void QuestManager::StartToasts(const std::vector<QuestSO*>& touched, int32_t amount) {
  if (questNotificationToken) questNotificationToken->Cancel();
  questNotificationToken.emplace();
  std::erase_if(_toastSequences, [](const engine::Task<>& sequence) { return sequence.IsCompleted(); });
  _toastSequences.push_back(LaunchNotificationsAsync(touched, amount, questNotificationToken->Token()));
}

// The quest list is taken by value because the coroutine outlives the call: its frame keeps its
// own copy across every wait, where a reference to the caller's vector could dangle.
engine::Task<> QuestManager::LaunchNotificationsAsync(std::vector<QuestSO*> quests, int32_t amount,
                                                      engine::CancellationToken token) {
  for (QuestSO* quest : quests) {
    const int32_t goal = quest->GoalAmount;
    // A completion that was already announced is skipped before the delay, so it does not hold up
    // the quests behind it.
    if (quest->GetProgression() >= goal && quest->HasBeenNotified()) continue;
    // The delay is authored in seconds and passed in milliseconds: 0.5 becomes 500. It is spent on
    // each remaining quest, even one that ends up without a toast.
    co_await engine::Delay(static_cast<int32_t>(notificationAppearDelay * 1000.0f), token);
    if (token.IsCancellationRequested()) co_return;
    // The cooldown counts from the last toast of any sequence. A quest that falls inside it is
    // dropped from this sequence, not postponed; a completed one is not marked as notified, so a
    // later report can still announce it.
    if (engine::Time::realtimeSinceStartup() - lastNotificationTimestamp < notificationsCooldownSecs) continue;
    // Read after the wait, so the toast shows the progress as it stands now.
    const int32_t progress = quest->GetProgression();
    if (progress < goal) {
      // A step of nothing (0 %, or a goal of 0) has no crossings: only the
      // completion is announced, where the division would make every report toast.
      const double step = notifyEveryCompletionPercentage / 100.0 * goal;
      if (!(step > 0)) continue;
      // Compares whole steps before and after the report. With a goal of 50 and 20 %, a step is
      // 10: an amount of 5 that leads to 23 goes from floor(1.8) = 1 to floor(2.3) = 2 and toasts,
      // while one that leads to 28 stays at 2 and does not.
      if (std::floor(progress / step) <= std::floor((progress - amount) / step)) continue;
    }
    lastNotificationTimestamp = engine::Time::realtimeSinceStartup();
    // Only a completion sets the mark, so toasts for steps along the way never use up the final
    // one.
    if (progress >= goal) quest->SetQuestNotified();
    NotifyQuestAchievement(*quest);
    questNotificationToken.reset();
  }
}

void QuestManager::NotifyQuestAchievement(const QuestSO& quest) {
  // Raised before the container and prefab are checked, so listeners hear of the quest even when
  // no toast can be built.
  ToastShown.Invoke(quest);
  const engine::Prefab* prefab = engine::Templates::Find(notificationPrefab);
  if (!notificationsContainer || !prefab) return;
  auto* toast = engine::Instantiate<QuestNotificationViewController>(*prefab, notificationsContainer.Get());
  if (!toast) return;
  notificationViewList.emplace_back(toast);
  ++notificationViewAmount;
  const int32_t progress = quest.GetProgression();
  // The cast avoids integer division: 3 of 12 gives 0.25. A goal of 0 or less counts as full
  // instead of dividing by it.
  const float target = quest.GoalAmount > 0 ? static_cast<float>(progress) / static_cast<float>(quest.GoalAmount) : 1.0f;
  // The tween's callbacks hold this reference and test it on each call, because the toast can be
  // destroyed while the tween is still pending.
  engine::Ref<QuestNotificationViewController> view = toast;
  engine::Tweens::To<float>([view] { return view ? view->Progress() : 0.0f; },
                            [view](float value) {
                              if (view) view->SetProgress(value);
                            },
                            target, 0.5f)
      .SetDelay(0.25f)
      .SetLink(&toast->GetGameObject());
  toast->SetAchievementProgress(progress, quest.GoalAmount);
  toast->SetAchievement(quest.GetQuestFormattedDescription());
  toast->SetRewardAmount(std::to_string(quest.Reward));
  if (quest.RewardCurrency) toast->SetAchievementDisplay(quest.RewardCurrency->Icon);
  // Runs after the new toast has joined the list, so that it gets a place too.
  ReorderExistingNotificationViews();
}

// Stacks the toasts downwards in list order, oldest on top. With a height of 100 and a padding of
// 10 they sit at 0, -110 and -220. n advances only for toasts that were placed, so dead references
// leave no gap.
void QuestManager::ReorderExistingNotificationViews() {
  int32_t n = 0;
  for (const engine::Ref<QuestNotificationViewController>& view : notificationViewList) {
    if (!view) continue;
    auto* rect = dynamic_cast<engine::RectTransform*>(&view->GetTransform());
    if (!rect) continue;
    const float height = rect->GetRect().height;
    rect->SetLocalPosition({0.0f, -(height + notificationsVerticalPadding) * static_cast<float>(n), 0.0f});
    ++n;
  }
}

void QuestManager::RemoveMarkedToasts() {
  // The predicate also does the cleanup, which works because erase_if tests each element once.
  // Entries whose toast is already gone are dropped and counted off like marked ones, but have
  // nothing to destroy.
  std::erase_if(notificationViewList, [this](const engine::Ref<QuestNotificationViewController>& view) {
    if (view && !view->ToBeDestroyed()) return false;
    notificationViewAmount = std::max(notificationViewAmount - 1, 0);
    if (view) engine::Object::Destroy(&view->GetGameObject());
    return true;
  });
}

#ifdef BRASSMOOR_DEBUG_TOOLS
// Shows the first daily quest directly, past the delay, the cooldown and the step test, and
// without marking the quest as notified.
void QuestManager::TestAchievementNotification() {
  if (ActiveDailyQuests && !ActiveDailyQuests->Quests.empty()) NotifyQuestAchievement(*ActiveDailyQuests->Quests.front());
}
#endif
