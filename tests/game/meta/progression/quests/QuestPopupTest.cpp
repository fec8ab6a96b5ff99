// The quest popup: its rows in order, their claim, the tab badges, and the
// menu's quests button.
#include "game/meta/progression/quests/QuestPopup.h"

#include <gtest/gtest.h>

#include "game/meta/progression/quests/QuestTemplates.h"
#include "game/meta/progression/quests/QuestTestSupport.h"

namespace {

using quest_test::QuestTest;

// Tests build their quests, call Start and then Open; RowIds and Row read the open popup, so they
// must come after Open.
class QuestPopupTest : public QuestTest {
 protected:
  // Five quests can be shown, so a test with up to five sees its whole list. The missions are
  // unlocked before activation, which depends on them.
  void Start(std::vector<QuestSO*> daily, std::vector<QuestSO*> weekly) {
    QuestManagerSettings settings;
    settings.notificationsEnabled = false;
    settings.questAmountToShow = 5;
    Manager({&List(QuestGroupType::Daily, std::move(daily))}, {&List(QuestGroupType::Weekly, std::move(weekly))},
            settings);
    UnlockMissions();
    manager->TryToActivateQuestsSystem();
  }
  // The new popup gets one frame before OnOpen is called by hand, since no popup system opens it
  // here.
  QuestPopup& Open() {
    popup = engine::Instantiate<QuestPopup>(QuestTemplates::Popup().prefab);
    Frame();
    popup->OnOpen();
    return *popup;
  }
  std::vector<std::string> RowIds(QuestGroupType type) {
    std::vector<std::string> ids;
    for (const auto& row : popup->GetQuestScreen(type)->QuestItems) ids.push_back(row->Quest()->ID);
    return ids;
  }
  // Throws when the id has no row, so a missing row fails the test by name instead of giving a
  // null reference.
  QuestItem& Row(QuestGroupType type, const std::string& id) {
    for (const auto& row : popup->GetQuestScreen(type)->QuestItems)
      if (row->Quest()->ID == id) return *row;
    throw std::runtime_error("no row " + id);
  }

  QuestPopup* popup = nullptr;
};

TEST_F(QuestPopupTest, RowsShowClaimedThenCompleteThenTheMostDoneWithTiesByName) {
  QuestSO& half = Quest("half", "Revive", 4);
  QuestSO& complete = Quest("complete", "Revive", 2);
  QuestSO& claimed = Quest("claimed", "Revive", 1);
  QuestSO& beta = Quest("beta", "Revive", 4);
  QuestSO& alpha = Quest("alpha", "Revive", 8);
  Start({&half, &complete, &claimed, &beta, &alpha}, {});
  half.AddProgression(2);
  complete.AddProgression(2);
  claimed.AddProgression(1);
  claimed.ClaimReward();
  beta.AddProgression(1);
  alpha.AddProgression(2);
  Open();
  // The ratios decide after claimed and complete: half is 2/4, while alpha at 2/8 and beta at 1/4
  // tie at a quarter, so the name puts alpha first although beta was listed earlier.
  EXPECT_EQ(RowIds(QuestGroupType::Daily), (std::vector<std::string>{"claimed", "complete", "half", "alpha", "beta"}));
  QuestItem& row = Row(QuestGroupType::Daily, "complete");
  EXPECT_EQ(row.RewardAmount->GetText(), "+5");
  EXPECT_EQ(row.Progression->GetText(), "2/2");
  EXPECT_TRUE(row.CanBeClaimed());
  EXPECT_TRUE(row.ClaimButton->ActiveSelf());
  EXPECT_FALSE(Row(QuestGroupType::Daily, "half").ClaimButton->ActiveSelf());
  EXPECT_TRUE(Row(QuestGroupType::Daily, "claimed").ClaimedCheckmark->ActiveSelf());
}

TEST_F(QuestPopupTest, AClaimFromARowPaysOnceAndTheRowShowsItClaimed) {
  QuestSO& done = Quest("done", "Revive", 1);
  Start({&done}, {});
  done.AddProgression(1);
  Open();
  const double before = Diamonds().Amount();
  QuestItem& row = Row(QuestGroupType::Daily, "done");
  row.OnClaimClick();
  // The repeated click must add neither a second payment nor a second interstitial.
  row.OnClaimClick();
  EXPECT_EQ(Diamonds().Amount(), before + 5);
  EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"triggerQuestClaim false"})) << "after the paid claim only";
  EXPECT_TRUE(row.ClaimedCheckmark->ActiveSelf()) << "refilled by the claim's update";
  EXPECT_FALSE(row.CanBeClaimed());
}

// The finished weekly quest raises the badge on the tab that is not open; the unfinished daily
// quest raises none.
TEST_F(QuestPopupTest, TheWeeklyBadgeShowsWhileTheDailyTabIsOpenAndGoesOnTheWeeklyTab) {
  QuestSO& daily = Quest("daily", "Revive", 3);
  QuestSO& weekly = Quest("weekly", "LevelsWon", 1);
  Start({&daily}, {&weekly});
  weekly.AddProgression(1);
  Open();
  EXPECT_TRUE(popup->_weeklyNotification->ActiveSelf());
  EXPECT_FALSE(popup->_dailyNotification->ActiveSelf());
  // The button belongs to the daily screen and leads away from it, so this click opens the weekly
  // tab.
  popup->dailyQuestScreen->OnChangeTabButtonClicked();
  popup->RefreshNotifications();
  EXPECT_TRUE(popup->weeklyQuestScreen->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup->_weeklyNotification->ActiveSelf());
}

// With a goal of 0 the fill would be 0 divided by 0, so the bar must show 0 explicitly, while a
// progress of 0 already meets the goal.
TEST_F(QuestPopupTest, AQuestWithAGoalOfZeroShowsAnEmptyBarAndIsClaimableAtOnce) {
  QuestSO& free = Quest("free", "Revive", 0);
  Start({&free}, {});
  Open();
  QuestItem& row = Row(QuestGroupType::Daily, "free");
  EXPECT_EQ(row.FillAmount->Progress(), 0.0f);
  EXPECT_TRUE(row.CanBeClaimed());
}

TEST_F(QuestPopupTest, OpeningThePopupKeepsThePlayersQuests) {
  std::vector<QuestSO*> pool;
  for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) pool.push_back(&Quest(id, "Revive", 1));
  QuestManagerSettings settings;
  settings.notificationsEnabled = false;
  Manager({&List(QuestGroupType::Daily, pool)}, {}, settings);
  UnlockMissions();
  manager->TryToActivateQuestsSystem();
  Open();
  const std::vector<std::string> first = RowIds(QuestGroupType::Daily);
  // Ids are compared in order, so a new draw from the pool or a reshuffle on any reopening would
  // fail here.
  for (int i = 0; i < 5; ++i) {
    popup->OnOpen();
    EXPECT_EQ(RowIds(QuestGroupType::Daily), first);
  }
}

}  // namespace
