/*
 * Checks how skill values reach a battle. BattleSkills is bound to the registry, the stats, the
 * enemies and the gear data; the numbers must arrive at binding and again after each later change.
 * Stats and enemies are read as plain values, while the gear data gets functions to call.
 */
#include <gtest/gtest.h>

#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/BattleSkills.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/items/balancing/EntityDataProvider.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "support/EngineTest.h"

namespace {

using Id = ScriptableSkill::SkillID;

class BattleSkillsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    (void)registry.InitializeAsync(nullptr);
    stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
  }
  void Bind() {
    engine::GameObject::Create("BattleSkills")->AddComponent<BattleSkills>()->Bind(registry, *stats, *enemies, {},
                                                                                  gears);
  }
  SingleLoad::CurrencyService registry{ScriptableSkill::DefaultSkills()};
  GearDataProvider gears;
  GameWorldStatsManager* stats = nullptr;
  EnemyManager* enemies = nullptr;
};

TEST_F(BattleSkillsTest, TheBattleTakesTheSkillValuesAndFollowsTheirChanges) {
  // Set before Bind, so these two must be picked up by the binding itself, without a change to
  // follow.
  registry.Get(Id::PlayerHealth)->SetValue(2);
  registry.Get(Id::Income)->SetValue(3);
  Bind();
  // The skill adds to a base of 10: 2 gives 12, and one step more gives 13.
  EXPECT_EQ(stats->BaseHealth(), 12);
  EXPECT_EQ(enemies->incomeSkillValue, 3);
  registry.Get(Id::Income)->IncrementValue(30);
  registry.Get(Id::PlayerHealth)->IncrementValue(1);
  EXPECT_EQ(enemies->incomeSkillValue, 33);
  EXPECT_EQ(stats->BaseHealth(), 13);
  registry.Get(Id::Dodge)->SetValue(4);
  registry.Get(Id::Damage)->SetValue(50);
  ASSERT_TRUE(gears.DodgeSkillValue && gears.DamageSkillValue && gears.HealthSkillValue);
  EXPECT_EQ(gears.DodgeSkillValue(), 4);
  EXPECT_EQ(gears.DamageSkillValue(), 50);
  // PlayerHealth stands at 3 by now, so this function does not report that skill.
  EXPECT_EQ(gears.HealthSkillValue(), 0);
}

}  // namespace
