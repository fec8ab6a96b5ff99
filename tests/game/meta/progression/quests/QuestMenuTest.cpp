// The booted menu's quests: the shipped pools activated at the menu's entry
// once the missions are unlocked, the quests button opening the popup, and a
// claim from its row paying once and clearing the button's badge.
#include <gtest/gtest.h>

#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"
#include "game/meta/progression/quests/QuestGoalType.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/meta/progression/quests/IQuestPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/triggers/ScreenTriggers.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "game/meta/progression/quests/RvPlacementQuest.h"

namespace {

using State = GameStateManager::GameState;

// Runs each test against a booted menu whose missions are already unlocked, with the live quest
// manager at hand. The quests here are the shipped ones, so the tests pick a quest by its state
// and goal instead of naming one.
class QuestMenuTest : public testing_support::BootedMenuTest {
 protected:
  // A fatal failure during the boot ends SetUp here, and gtest then skips the test body, so no
  // test goes on with a null manager.
  void SetUp() override {
    BootedMenuTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(6, [] {
      // The unlock is handed to the boot as a callback because the quests are activated as the
      // menu is entered; setting the flag once the menu is up would come after that moment.
      CairnManager::Instance()->GetData<UIUnlockSave>()->UIAsset["MissionsUnlockDisplay"] = true;
    }));
    manager = QuestManager::Instance();
    ASSERT_NE(manager, nullptr) << "the main scene carries the quests";
  }

  // Claims what the launch of the game may have finished; then an unfinished
  // daily quest one short of its goal.
  QuestSO& OneShortOfItsGoal() {
    // Pending quests are claimed first so that the badge and the diamond balance start from a
    // known state, whatever the launch itself completed.
    for (QuestSO* pending : manager->GetPendingQuestsToClaim()) EXPECT_TRUE(manager->ClaimQuestRewards({}, *pending));
    QuestGroupSO* daily = manager->GetActiveQuestGroupNoRefresh(QuestGroupType::Daily);
    auto unfinished = std::ranges::find_if(daily->Quests, [](const QuestSO* q) { return !q->IsCompleted(); });
    // This is an EXPECT because gtest's fatal assertions only work in functions returning void,
    // and this helper returns a reference.
    EXPECT_NE(unfinished, daily->Quests.end());
    QuestSO& quest = **unfinished;
    // AddProgression takes a difference, not a target: a goal of 5 with 2 done gets 5 - 1 - 2 = 2
    // and stands at 4. A goal of 1 gets 0. Adding to the quest directly leaves the other quests
    // untouched.
    quest.AddProgression(quest.GoalAmount - 1 - quest.GetProgression());
    return quest;
  }
  // Reports through the manager, as play does, instead of touching the quest. One unit is enough
  // only after the quest was left one short, and other active quests with the same goal type and
  // sub-type may advance too.
  void Finish(const QuestSO& quest) {
    manager->AddQuestGoalProgress(*QuestGoalType::Find(quest.GoalType), 1, quest.GetQuestSubType());
  }

  // Borrowed from the singleton in SetUp; the fixture does not own it.
  QuestManager* manager = nullptr;
};

TEST_F(QuestMenuTest, TheButtonOpensTheShippedQuestsAndAClaimPaysOnceAndClearsTheBadge) {
  ASSERT_TRUE(manager->QuestsEnabled());
  QuestGroupSO* daily = manager->GetActiveQuestGroupNoRefresh(QuestGroupType::Daily);
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(daily->Quests.size(), 3u);
  ASSERT_EQ(manager->GetActiveQuestGroupNoRefresh(QuestGroupType::Weekly)->Quests.size(), 3u);
  auto* badge = engine::Object::FindObjectOfType<QuestsTabController>();
  ASSERT_NE(badge, nullptr);
  // The launch may or may not have finished a quest, so the badge is compared with the manager's
  // answer instead of a fixed value.
  EXPECT_EQ(badge->_notif->ActiveSelf(), manager->HasPendingQuestsToClaim());
  QuestSO& quest = OneShortOfItsGoal();
  EXPECT_FALSE(badge->_notif->ActiveSelf());
  Finish(quest);
  ASSERT_TRUE(quest.IsCompleted());
  EXPECT_TRUE(badge->_notif->ActiveSelf());

  auto* opener = engine::Object::FindObjectOfType<QuestOpener>();
  ASSERT_NE(opener, nullptr);
  // Invoking the button's own click event also covers the wiring from the button to the popup.
  opener->_accessButton->_button->onClick.Invoke();
  QuestPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&popup] { return Popup::TryGetActive(popup); }, 30));
  QuestItem* row = nullptr;
  // Rows are matched by address, so this also shows that the popup displays the manager's own
  // quest objects and not copies.
  for (const auto& item : popup->dailyQuestScreen->QuestItems)
    if (item->Quest() == &quest) row = item.Get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->RewardAmount->GetText(), "+5");

  // Read after the helper's claims, whose payments would otherwise be counted in the difference.
  const double before = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds);
  row->OnClaimClick();
  // The second click on the same row must pay nothing: the balance below rises by 5, not 10.
  row->OnClaimClick();
  EXPECT_EQ(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), before + 5);
  EXPECT_TRUE(quest.HasBeenClaimed());
  EXPECT_FALSE(badge->_notif->ActiveSelf());
}

TEST_F(QuestMenuTest, AQuestPastHalfItsGoalIsFinishedAndClaimedForOneRewardedVideo) {
  for (QuestSO* pending : manager->GetPendingQuestsToClaim()) EXPECT_TRUE(manager->ClaimQuestRewards({}, *pending));
  QuestGroupSO* daily = manager->GetActiveQuestGroupNoRefresh(QuestGroupType::Daily);
  // A goal of at least 2 is needed: one short of 2 is 1 of 2, which reaches half, while one short
  // of 1 would be 0 of 1 and offer no video.
  auto longer = std::ranges::find_if(daily->Quests, [](const QuestSO* q) { return !q->IsCompleted() && q->GoalAmount >= 2; });
  ASSERT_NE(longer, daily->Quests.end());
  QuestSO& quest = **longer;
  quest.AddProgression(quest.GoalAmount - 1 - quest.GetProgression());

  engine::Object::FindObjectOfType<QuestOpener>()->_accessButton->_button->onClick.Invoke();
  QuestPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&popup] { return Popup::TryGetActive(popup); }, 30));
  Frames(2);
  RvPlacementQuestItem* video = nullptr;
  // The video offer is a component on the same game object as the quest's row, so the row found by
  // its quest leads to it.
  for (const auto& item : popup->dailyQuestScreen->QuestItems)
    if (item->Quest() == &quest) video = item->GetGameObject().GetComponent<RvPlacementQuestItem>();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(video->_completeNowButton->GetGameObject().ActiveSelf()) << "past half of its goal";
  EXPECT_EQ(video->_rvCounterText->GetText(), "3") << "a fresh placement shows its maximum";
  // The click needs a loaded video, so the test waits for the SDK before pressing the button.
  ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 120));

  const double before = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds);
  video->_completeNowButton->onClick.Invoke();
  video->_completeNowButton->onClick.Invoke();  // during the show: ignored
  // Nobody presses the claim button here: the earned video both completes the quest and claims it,
  // so waiting for the claim covers both steps.
  ASSERT_TRUE(RunUntil([&] { return quest.HasBeenClaimed(); }, 300));
  EXPECT_TRUE(quest.IsCompleted());
  EXPECT_EQ(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), before + quest.Reward);
  auto* placements = RvPlacementServiceExtensions::GetRvPlacementService();
  EXPECT_EQ(placements->GetPlacementCounter("quest_completion_daily"), 1) << "one video, counted once";
  EXPECT_FALSE(video->_completeNowButton->GetGameObject().ActiveSelf()) << "a claimed quest offers nothing";
}

// The game was killed after a quest's video ended and before its claim: the
// SDK holds the earned video and the intent names the quest. The start that
// comes before the quests keeps it; the quests' start claims it, once.
TEST_F(QuestMenuTest, AQuestVideoEarnedBeforeAKillIsClaimedOnceWhenTheQuestsStart) {
  QuestSO& quest = OneShortOfItsGoal();
  ASSERT_GE(quest.GoalAmount, 2) << "one short of its goal is past half of it";
  ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 120));
  DataManager& data = *CairnManager::Instance()->Data();
  auto& save = *data.GetData<RvPlacementsSaveData>();
  const std::string placement = "quest_completion_daily";
  // The key must equal the id given to ShowRewardedVideo below, since it ties the earned video to
  // this intent; the last field names the quest to be paid.
  save.PendingRewards["killed"] = {placement, placement, {}, 0, {}, quest.ID};
  // Committed before the show, so the intent is already saved when the video is earned, as it
  // would be at a kill.
  ASSERT_TRUE(data.CommitNow(save));
  // The killed process never heard the answer.
  OrvanePimentra::ShowRewardedVideo([](bool) {}, placement, "killed");
  // The callback above does nothing, so the end of the video is seen only by the SDK listing an
  // unacknowledged reward.
  ASSERT_TRUE(RunUntil([] { return !OrvanePimentra::UnacknowledgedRewards().empty(); }, 300));
  auto* placements = RvPlacementServiceExtensions::GetRvPlacementService();
  const double before = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds);

  // The quests must be off before the redelivery; with them running, the reward could be claimed
  // at once and the waiting state would not be tested.
  manager->DisableQuests();
  placements->Rewarded().Redeliver();
  EXPECT_FALSE(quest.HasBeenClaimed()) << "the quests are not running yet";
  EXPECT_TRUE(save.PendingRewards.contains("killed"));
  EXPECT_EQ(OrvanePimentra::UnacknowledgedRewards().size(), 1u) << "the SDK keeps the video";

  // No explicit restart is made: a single frame is enough for the manager to enable the quests
  // again and claim the kept video.
  Frames(1);
  ASSERT_TRUE(manager->QuestsEnabled());
  EXPECT_TRUE(quest.IsCompleted());
  EXPECT_TRUE(quest.HasBeenClaimed());
  EXPECT_EQ(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), before + quest.Reward);
  EXPECT_EQ(placements->GetPlacementCounter(placement), 1);
  EXPECT_FALSE(save.PendingRewards.contains("killed"));
  EXPECT_TRUE(OrvanePimentra::UnacknowledgedRewards().empty());

  // Both delivery paths are run again. With the intent and the SDK's entry gone, neither finds
  // anything to pay.
  placements->Rewarded().Redeliver();
  placements->Rewarded().GrantEarned();
  EXPECT_EQ(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), before + quest.Reward) << "once";
}

TEST_F(QuestMenuTest, TheQuestTutorialStartsWhenTheRealQuestsCompleteOne) {
  ASSERT_NE(TutorialPort<IQuestPort>::Current(), nullptr);
  // Prepared before the handler starts; a quest already claimable would make it launch during
  // Initialize.
  QuestSO& quest = OneShortOfItsGoal();
  std::vector<std::string> asked;
  QuestHandler handler;
  // The callbacks hold a reference to the list, which is declared before the handler and so
  // outlives it.
  handler.Initialize({.launch = [&] { asked.push_back("launch"); },
                      .cancel = [&] { asked.push_back("cancel"); },
                      .dispose = [&] { asked.push_back("dispose"); }});
  EXPECT_TRUE(asked.empty()) << "nothing waits to be claimed yet";
  Finish(quest);
  // Comparing the whole list also proves that the launch came once, with no cancel or dispose.
  EXPECT_EQ(asked, std::vector<std::string>{"launch"});
  EXPECT_TRUE(TutorialPort<IQuestPort>::Current()->DailyGroupHasClaimableQuest());
}

}  // namespace
