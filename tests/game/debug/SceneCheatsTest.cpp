// The quest cheats over the rows and screens of the quest popup: a quarter of
// the goal (at least 1, never past the goal), the resets, and who sees them.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/SceneCheats.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/meta/progression/quests/QuestTemplates.h"
#include "game/meta/progression/quests/QuestTestSupport.h"
#include "game/sdk/AccessProcess.h"

namespace {

class QuestsCheatTest : public quest_test::QuestTest {
 protected:
  // A cheat on the popup's row of `quest`.
  Cheats::QuestsCheat& CheatOn(const QuestSO& quest) {
    for (const auto& row : popup->GetQuestScreen(QuestGroupType::Daily)->QuestItems)
      if (row->Quest() == &quest) {
        auto* cheat = row->GetGameObject().AddComponent<Cheats::QuestsCheat>();
        cheat->_item = row.Get();
        return *cheat;
      }
    throw std::runtime_error("no row");
  }
  QuestPopup* popup = nullptr;
};

TEST_F(QuestsCheatTest, AQuarterOfTheGoalIsAddedAtLeastOneAndNeverPastTheGoal) {
  QuestSO& three = Quest("three", "Revive", 3);
  QuestSO& ten = Quest("ten", "Revive", 10);
  QuestSO& hundred = Quest("hundred", "Revive", 100);
  QuestManagerSettings settings;
  settings.notificationsEnabled = false;
  settings.questAmountToShow = 5;
  Manager({&List(QuestGroupType::Daily, {&three, &ten, &hundred})}, {&List(QuestGroupType::Weekly, {})}, settings);
  UnlockMissions();
  manager->TryToActivateQuestsSystem();
  popup = engine::Instantiate<QuestPopup>(QuestTemplates::Popup().prefab);
  Frame();
  popup->OnOpen();

  const std::pair<QuestSO*, int32_t> cases[] = {{&three, 1}, {&ten, 2}, {&hundred, 25}};
  for (auto [quest, added] : cases) {
    CheatOn(*quest).Add25PercentXp();
    EXPECT_EQ(quest->GetProgression(), added) << quest->ID;
  }
  Cheats::QuestsCheat& cheat = CheatOn(three);
  for (int i = 0; i < 4; ++i) cheat.Add25PercentXp();
  EXPECT_EQ(three.GetProgression(), 3) << "clamped to the goal";
  three.ClaimReward();
  cheat.ResetQuest();
  EXPECT_EQ(three.GetProgression(), 0);
  EXPECT_FALSE(three.HasBeenClaimed());

  auto* empty = engine::GameObject::Create("Row")->AddComponent<Cheats::QuestsCheat>();
  empty->Add25PercentXp();  // no row: nothing
  empty->ResetQuest();
}

// The quest rows and screens carry their cheats' buttons, hidden from
// players: they show when the tester gate opens, and a pressed button acts on its own row or on the whole quest system.
TEST_F(QuestsCheatTest, TheRowsAndScreensCarryTheButtonsForTestersOnly) {
  QuestSO& three = Quest("three", "Revive", 3);
  QuestManagerSettings settings;
  settings.notificationsEnabled = false;
  Manager({&List(QuestGroupType::Daily, {&three})}, {&List(QuestGroupType::Weekly, {})}, settings);
  UnlockMissions();
  manager->TryToActivateQuestsSystem();
  popup = engine::Instantiate<QuestPopup>(QuestTemplates::Popup().prefab);
  Frame();
  popup->OnOpen();
  QuestScreen* daily = popup->GetQuestScreen(QuestGroupType::Daily);
  ASSERT_EQ(daily->QuestItems.size(), 1u);
  QuestItem& row = *daily->QuestItems.front();
  auto* rowCheat = row.GetGameObject().GetComponentInChildren<Cheats::QuestsCheat>(true);
  auto* screenCheat = daily->GetGameObject().GetComponentInChildren<Cheats::QuestsMainCheat>(true);
  ASSERT_TRUE(rowCheat && screenCheat);
  EXPECT_EQ(rowCheat->_item.Get(), &row) << "each row's cheat acts on its own row";
  const auto shown = [&] {
    return std::pair{rowCheat->GetGameObject().ActiveInHierarchy(), screenCheat->GetGameObject().ActiveInHierarchy()};
  };
  EXPECT_EQ(shown(), std::pair(false, false)) << "a player's device";

  AccessProcess::SetTrustedUser(true);
  EXPECT_EQ(shown(), std::pair(true, true));
  Frame();  // the screen's buttons are wired once it runs
  rowCheat->_add25PercentXpButton->onClick.Invoke();
  EXPECT_EQ(three.GetProgression(), 1);
  EXPECT_FALSE(manager->AreQuestsLocked());
  screenCheat->_resetAllQuests->onClick.Invoke();
  EXPECT_TRUE(manager->AreQuestsLocked()) << "the quest system starts again";
}

}  // namespace
#endif
