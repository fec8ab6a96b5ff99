#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/skills/possession/PossessionSkills.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

class PossessionSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  // A player's troop that stands and never strikes back.
  TroopController* Victim(float x, const char* definition = "Caveman") {
    TroopController* unit = scene->Spawn(definition, true, {x, -1, 0});
    unit->HealthController()->SetHealth(1e6);
    unit->StunThis(1e6);
    return unit;
  }
  // The caster, standing still, its skill list built.
  TroopController* Caster(const std::string& definition, float x) {
    TroopController* caster = scene->Spawn(definition, false, {x, -1, 0});
    if (auto* movement = caster->MovementController()) movement->AddMovementBlocker(this);
    return caster;
  }
  static size_t Converted(const std::vector<TroopController*>& troops) {
    return std::count_if(troops.begin(), troops.end(), [](TroopController* t) { return !t->IsAlly; });
  }
};

// The Cthulhu's figures: Range 3, MaxHitCount 2, Duration 5.
TEST_F(PossessionSkillsTest, TheCthulhuTurnsTwoOfFiveInReachForItsDurationAndNeverTheImmuneOrThoseAtItsRange) {
  std::vector<TroopController*> inReach;
  for (float x : {4.0f, 3.5f, 3.0f, 2.5f, 2.1f}) inReach.push_back(Victim(x));
  TroopController* atRange = Victim(2);
  TroopController* immune = Victim(4.5f);
  immune->Data.PossessionImmune = true;
  TroopController* cthulhu = Caster("Cthulhu", 5);
  ASSERT_TRUE(RunUntil([&] { return Converted(inReach) > 0; }, 120));
  EXPECT_EQ(Converted(inReach), 2u);
  EXPECT_TRUE(atRange->IsAlly);
  EXPECT_TRUE(immune->IsAlly);
  for (TroopController* t : inReach)
    if (!t->IsAlly) EXPECT_NE(std::find(scene->battle.enemies.begin(), scene->battle.enemies.end(), t),
                              scene->battle.enemies.end());

  const double converted = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return Converted(inReach) == 0; }, 8 * 60));
  EXPECT_NEAR(engine::Time::time() - converted, 5, 2.0 / 60);
  EXPECT_FALSE(cthulhu->IsDestroyed());
}

TEST_F(PossessionSkillsTest, ACthulhusReturnOutsideTheFightWaitsForTheNextFight) {
  TroopController* victim = Victim(4);
  Caster("Cthulhu", 5);
  ASSERT_TRUE(RunUntil([&] { return !victim->IsAlly; }, 120));
  scene->state->SetGameState(GameStateManager::GameState::Store);
  Frames(6 * 60);
  EXPECT_FALSE(victim->IsAlly) << "no return in the shop";
  victim->GetTransform().SetPosition({-5, -1, 0});  // out of reach: no second possession
  scene->state->SetGameState(GameStateManager::GameState::Combat);
  Frames(2);
  EXPECT_TRUE(victim->IsAlly) << "back as the fight resumes";
}

// The Dracula's figures: Range 4, AoERange 1, MaxHitCount 2.
TEST_F(PossessionSkillsTest, TheDraculaReachesItsRangeTargetsNoHealerAndTurnsThoseAroundItsTargetForGood) {
  TroopController* healer = Victim(4.5f, "Mummy");  // nearest, but a healer
  TroopController* target = Victim(1);              // exactly at Range
  TroopController* besideTarget = Victim(1.5f);
  TroopController* healerBeside = Victim(0.2f, "Mummy");
  TroopController* far = Victim(-1);
  TroopController* dracula = Caster("DraculaBoss", 5);
  Frames(2);
  auto* possession = dynamic_cast<DraculaPossessionSkill*>(dracula->SkillExecutions()->at(0).Skill);
  ASSERT_NE(possession, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !target->IsAlly; }, 120));
  Frame();
  EXPECT_TRUE(healer->IsAlly);
  EXPECT_FALSE(besideTarget->IsAlly && healerBeside->IsAlly);  // two around the target, healers included
  EXPECT_EQ(besideTarget->IsAlly + healerBeside->IsAlly, 1);
  EXPECT_TRUE(far->IsAlly);
  Frames(10 * 60);
  EXPECT_FALSE(target->IsAlly);  // no return
}

// A stun cancels the running skill (the Dracula itself shrugs stuns off, so the cancel comes straight).
TEST_F(PossessionSkillsTest, ADraculaCancelledMidPossessionNeverRunsTwoSkillsAtOnce) {
  TroopController* target = Victim(2);
  TroopController* dracula = Caster("DraculaBoss", 5);
  Frames(3);  // its possession has started
  ASSERT_FALSE(dracula->CanExecuteSkill());
  dracula->CancelSkill();
  target->GetTransform().SetPosition({-5, -1, 0});  // out of reach: the possession cannot start again
  Frames(8);
  // Free again: its summon (armed by a hit) starts; the stunned possession's end, arriving late, must not free it.
  dracula->HealthController()->DamageThis(dracula->HealthController()->MaxHealth * 0.3, 1, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !dracula->CanExecuteSkill(); }, 60));
  dracula->AnimationController()->AttackAnimationCompleted();
  EXPECT_FALSE(dracula->CanExecuteSkill());
  const size_t enemies = scene->battle.enemies.size();
  ASSERT_TRUE(RunUntil([&] { return dracula->CanExecuteSkill(); }, 3 * 60));
  EXPECT_EQ(scene->battle.enemies.size(), enemies + 3);  // freed once its three bats had risen
  EXPECT_TRUE(target->IsAlly);  // the cancelled possession took no one
}

}  // namespace
