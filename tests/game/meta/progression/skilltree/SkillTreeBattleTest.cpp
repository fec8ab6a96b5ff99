/*
 * Plays from a first fight through the menu into a second fight to check that a health node bought
 * in the skill tree raises the maximum health of the next battle. The purchase goes through the
 * tree's manager, the skill registry holds the new value, and the battle's stats are read only
 * once the new fight has started.
 */
#include <algorithm>

#include "game/battle/flow/PlayedBattleFixture.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

namespace {

class SkillTreeBattleTest : public testing_support::PlayedBattleTest {};

TEST_F(SkillTreeBattleTest, ABattleStartedAfterBuyingAHealthNodeHasTheHigherBaseHealth) {
  BootIntoFirstFight();
  const int32_t before = GameWorldStatsManager::Instance()->MaxHealth();
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  WaitForPopup<WinGameCanvasController>()->_collectClicks.front()->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));

  // The player has bought the left column up to entry 101, "Player Health" 1, and buys it now.
  SkillTreeManager* tree = SkillTreeManager::Instance();
  ASSERT_TRUE(tree && tree->IsInitialized);
  const std::vector<int32_t>& left = tree->ColumnsIndexesFiltered[0];
  // Progress counts the entries bought in a column, so the index of entry 101 is the count at
  // which it comes next.
  const auto position = static_cast<int32_t>(std::ranges::find(left, 101) - left.begin());
  Record<SkillTreeSave>()->UpgradeBought = {position, 0, 0};
  auto* remote = BaseGameContext::Get<RemoteConfigService>();
  // The record was changed behind the tree's back, so the tree is initialized again to take up the
  // new progress.
  tree->Initialize(remote->GetRemoteConfiguration<CSVSkillTreeDataProvider>(),
                   remote->GetRemoteConfiguration<SkillTreeBundles>());
  EXPECT_EQ(CurrencyServiceExtension::GetCurrencyService()->ValueOf(ScriptableSkill::SkillID::PlayerHealth), 0);
  ASSERT_TRUE(tree->PurchaseLastSkillInColumn(0, SkillTreeManager::RowType::Normal));
  EXPECT_EQ(CurrencyServiceExtension::GetCurrencyService()->ValueOf(ScriptableSkill::SkillID::PlayerHealth), 1);

  ASSERT_TRUE(dynamic_cast<MainMenu*>(engine::Object::FindObjectOfType<ModeManager>()->CheatCurrentMode())
                  ->PlayNormalGameplay());
  StartFight();
  EXPECT_EQ(GameWorldStatsManager::Instance()->MaxHealth(), before + 1);
}

}  // namespace
