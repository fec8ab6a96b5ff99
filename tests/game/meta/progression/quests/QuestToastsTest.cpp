// The progress toasts: completion steps, the one completion toast, the
// cancelling of a sequence by the next report, the cooldown and the switch.
#include <gtest/gtest.h>

#include "game/meta/progression/quests/QuestNotificationViewController.h"
#include "game/meta/progression/quests/QuestTemplates.h"
#include "game/meta/progression/quests/QuestTestSupport.h"

namespace {

using quest_test::QuestTest;

// Each test starts the manager with Revive quests, reports progress and then lets frames pass,
// because a toast comes some time after its report rather than during the call. Toasts are
// collected by quest id, so a test can check both how many came and for which quest.
class QuestToastsTest : public QuestTest {
 protected:
  // Quests of goal type Revive in the daily list; toasts every `percent` of the goal.
  void Start(std::vector<QuestSO*> daily, float percent = 25, float cooldown = 0.3f) {
    QuestManagerSettings settings;
    settings.notifyEveryCompletionPercentage = percent;
    settings.notificationsCooldownSecs = cooldown;
    settings.questAmountToShow = 5;
    settings.notificationPrefab = QuestTemplates::kToastPath;
    QuestTemplates::RegisterAll();
    Manager({&List(QuestGroupType::Daily, std::move(daily))}, {}, settings);
    manager->notificationsContainer = &engine::GameObject::Create("Toasts")->GetTransform();
    UnlockMissions();
    manager->TryToActivateQuestsSystem();
    shown = manager->ToastShown.Subscribe([this](const QuestSO& quest) { toasts.push_back(quest.ID); });
    Frames(60);  // past the activation's cooldown
  }
  void Report(int32_t amount = 1) { manager->AddQuestGoalProgress(QuestGoalType::Revive, amount, 0); }
  // Sixty frames make a second. The added 0.5 rounds to the nearest frame, so 0.35 s gives 21
  // frames even if the product falls slightly below 21.
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  std::vector<std::string> toasts;
  engine::Subscription shown;
};

TEST_F(QuestToastsTest, AToastPerCrossedStepAndOneForTheCompletion) {
  QuestSO& quest = Quest("eight", "Revive", 8);
  Start({&quest});
  // The progress goes onto the quest directly, past the manager, so it is a starting point that
  // asks for no toast. A step of 25% of 8 is 2.
  quest.AddProgression(3);
  Report();  // 3 -> 4 crosses the step of 2
  Wait(0.5);
  EXPECT_EQ(toasts.size(), 1u);
  Report();  // 4 -> 5 does not
  Wait(0.5);
  EXPECT_EQ(toasts.size(), 1u);
  // This report crosses the steps at 6 and 8 and completes the quest, yet adds a single toast.
  Report(3);  // 5 -> 8
  Wait(0.5);
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_TRUE(quest.HasBeenNotified());
  Report();
  Wait(0.5);
  EXPECT_EQ(toasts.size(), 2u) << "a completed quest is announced once";
  EXPECT_EQ(manager->notificationViewAmount, 2);
}

TEST_F(QuestToastsTest, ASecondReportWithinTheDelayCancelsTheFirstSequence) {
  QuestSO& quest = Quest("eight", "Revive", 8);
  Start({&quest});
  quest.AddProgression(1);
  Report();  // 1 -> 2
  Wait(0.1);
  // Both reports cross a step, at 2 and at 4, so two toasts would come if the first sequence were
  // not cancelled.
  Report(2);  // 2 -> 4
  Wait(0.5);
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(QuestToastsTest, TwoQuestsOfOneReportToastInTurnUnlessTheCooldownIsLongerThanTheDelay) {
  struct Case {
    float cooldown;
    size_t toasts;
  };
  for (const Case& c : {Case{0.3f, 2}, Case{1.0f, 1}}) {
    // A goal of 4 at 25% makes a step of 1, so a single report gives both quests a reason to
    // toast.
    QuestSO& a = Quest("a", "Revive", 4);
    QuestSO& b = Quest("b", "Revive", 4);
    Start({&a, &b}, 25, c.cooldown);
    Report();
    Wait(0.35);
    EXPECT_EQ(toasts.size(), 1u);
    Wait(0.35);
    EXPECT_EQ(toasts.size(), c.toasts) << "cooldown " << c.cooldown;
    // The next case reuses the ids a and b, so the manager, its first-launch state, the stored
    // preferences and the collected toasts must all go first.
    engine::Object::Destroy(&manager->GetGameObject());
    Frame();
    QuestManager::ResetFirstLaunch();
    engine::Preferences::DeleteAll();
    toasts.clear();
  }
}

TEST_F(QuestToastsTest, WithoutAStepOnlyTheCompletionToasts) {
  QuestSO& quest = Quest("eight", "Revive", 8);
  Start({&quest}, 0);
  Report();
  Wait(0.5);
  EXPECT_TRUE(toasts.empty());
  Report(7);
  Wait(0.5);
  EXPECT_EQ(toasts, (std::vector<std::string>{"eight"}));
}

TEST_F(QuestToastsTest, WithNotificationsOffReportsOnlyProgress) {
  QuestSO& quest = Quest("eight", "Revive", 8);
  Start({&quest});
  // Switched off after activation, notifications stay silent even for a completion, and the quest
  // is not marked as notified.
  manager->DisableNotifications();
  Report(8);
  Wait(0.5);
  EXPECT_EQ(quest.GetProgression(), 8);
  EXPECT_TRUE(toasts.empty());
  EXPECT_FALSE(quest.HasBeenNotified());
}

TEST_F(QuestToastsTest, AToastShowsTheQuestAndGoesOnceItsAnimationMarkedIt) {
  QuestSO& quest = Quest("eight", "Revive", 8);
  Start({&quest});
  Report(8);
  Wait(0.4);
  ASSERT_EQ(manager->notificationViewList.size(), 1u);
  QuestNotificationViewController* toast = manager->notificationViewList.front().Get();
  EXPECT_EQ(toast->achievementProgressText->GetText(), "8/8");
  EXPECT_EQ(toast->rewardAmountText->GetText(), "5");
  // The wording comes from the description key that Quest() gives each quest, not from the goal
  // type, so a Revive quest reads as levels to win.
  EXPECT_EQ(toast->achievementText->GetText(), "Win 8 levels");
  Wait(1);
  EXPECT_FLOAT_EQ(toast->Progress(), 1.0f);
  Wait(3);
  EXPECT_TRUE(manager->notificationViewList.empty());
  EXPECT_EQ(manager->notificationViewAmount, 0);
}

}  // namespace
