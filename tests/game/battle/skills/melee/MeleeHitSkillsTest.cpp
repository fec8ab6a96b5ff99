/*
 * Tests two melee skills: one whose every third hit is critical, and a bite that leaves a bleed.
 * Most tests stay out of combat and call OnAttackHit or ApplyAttack themselves, so each hit can be
 * measured alone. The last one returns to combat to check how the bite and the plain swing take
 * turns.
 */
#include "game/battle/skills/melee/MeleeHitSkills.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class MeleeHitSkillsTest : public skill_tests::UniqueSkillTest {};

TEST_F(MeleeHitSkillsTest, EveryThirdHatredHitIsCriticalAndOutOfReachHitsCountToo) {
  TroopController* hatred = Unit("Caveman", true, 0);
  TroopController* enemy = Unit("ZombieGrunt", false, 0.8f);
  Settle();
  scene->state->SetGameState(State::Store);  // the hits come from here only
  HatredMeleeSkill skill(*hatred, 100);
  // With no chance to roll a critical, a doubled hit can only come from the count.
  skill.SetCritChance01(0);
  skill.SetKnockbackValue(0);
  hatred->SetTarget(enemy);
  const double hit = skill.GetDamagePerHit();
  struct Case {
    float enemyX;
    double taken;  // by this hit
  };
  // Hits 1 and 2 fall short, yet hit 3 is the sure critical; 4 and 5 roll (chance 0), 6 is critical.
  const std::vector<Case> cases = {{5, 0}, {5, 0}, {0.8f, 2 * hit}, {0.8f, hit}, {0.8f, hit}, {0.8f, 2 * hit}};
  for (size_t i = 0; i < cases.size(); ++i) {
    enemy->GetTransform().SetPosition({cases[i].enemyX, -1, 0});
    // Damage adds up over the hits, so each one is measured from here.
    const double before = Taken(enemy);
    skill.OnAttackHit();
    EXPECT_DOUBLE_EQ(Taken(enemy) - before, cases[i].taken) << "hit " << i + 1;
  }
  // The sure critical lasts one hit: a crit chance given by a broadcast is kept.
  skill.SetCritChance01(0.25f);
  skill.OnAttackHit();
  skill.OnAttackHit();
  skill.OnAttackHit();
  // Six hits and three more: the count runs on past a critical and is not reset by it.
  EXPECT_EQ(skill.AttackChain(), 9);
  EXPECT_EQ(skill.CleaveRange(), hatred->Data.MeleeCleaveRange);
}

class RexBiteTest : public MeleeHitSkillsTest {
 protected:
  void SetUp() override {
    MeleeHitSkillsTest::SetUp();
    rex = Unit("Rex", false, 0.8f);
    target = Unit("Caveman", true, 0);
    Settle();
    // Set here for all the tests below; the one that needs a real fight switches back to Combat.
    scene->state->SetGameState(State::Store);
    bite = SkillOf<BiteSkill>(rex);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // unchecked.
    ASSERT_TRUE(bite);
  }
  // The list can hold entries whose bleed has already been destroyed; they are skipped, so the
  // size is the number of live bleeds.
  static std::vector<SimpleDOTController*> Bleeds(TroopController* t) {
    std::vector<SimpleDOTController*> all;
    for (const auto& dot : t->HealthController()->ManagedDOTs())
      if (dot) all.push_back(dot.Get());
    return all;
  }
  TroopController* rex = nullptr;
  TroopController* target = nullptr;
  BiteSkill* bite = nullptr;
};

TEST_F(RexBiteTest, ABiteHitsOneTroopOnItsOwnPaceAndLeavesABleedThatASecondBiteRestarts) {
  EXPECT_FLOAT_EQ(bite->GetDelayBetweenAttacks(), 3);  // BiteCooldown, not the swing's 1.2
  EXPECT_EQ(bite->AttackHash(), engine::Animator::StringToHash("Special1Trigger"));
  EXPECT_EQ(bite->CleaveRange(), 0);
  EXPECT_EQ(bite->KnockbackValue(), 0);
  EXPECT_TRUE(SkillOf<BasicMeleeSkill>(rex, 1)) << "a plain swing between bites";
  const double damage = rex->StatsModule->GetStatValue(StatNames::DAMAGE);
  // Applied directly, without waiting for the clip or the cooldown, so that two bites can be one
  // second apart.
  bite->ApplyAttack(*target);
  ASSERT_EQ(Bleeds(target).size(), 1u);
  SimpleDOTController* bleed = Bleeds(target).front();
  const double perSecond = bleed->DamagePerSecond();
  EXPECT_NEAR(perSecond, 0.4 * damage, 0.5);
  Frames(60);
  bite->ApplyAttack(*target);
  ASSERT_EQ(Bleeds(target).size(), 1u);
  // The same controller as before: the second bite renews the bleed in place instead of adding
  // another.
  EXPECT_EQ(Bleeds(target).front(), bleed);
  EXPECT_EQ(bleed->DamagePerSecond(), perSecond) << "a bleed does not stack";
  // Restarted: it runs its full 3 s from the second bite, not from the first.
  Frames(150);
  // 2.5 seconds after the second bite but 3.5 after the first, so a bleed that was not restarted
  // would be gone.
  EXPECT_EQ(Bleeds(target).size(), 1u);
  // Brings it to 190 frames since the second bite, past the full 180.
  Frames(40);
  EXPECT_TRUE(Bleeds(target).empty());
}

TEST_F(RexBiteTest, ATargetKilledByTheBiteGetsNoBleed) {
  target->HealthController()->SetHealth(1);
  bite->SetCritChance01(0);
  bite->ApplyAttack(*target);
  EXPECT_TRUE(target->IsDead());
  EXPECT_TRUE(Bleeds(target).empty());
  // The true includes inactive objects, so a bleed left switched off on the body would be found
  // too.
  EXPECT_TRUE(target->GetGameObject().GetComponentsInChildren<SimpleDOTController>(true).empty());
}

TEST_F(RexBiteTest, InCombatRexBitesOnItsBiteClipAndSwingsBetweenBites) {
  scene->state->SetGameState(State::Combat);
  ASSERT_TRUE(RunUntil([&] { return !Bleeds(target).empty(); }, 600));
  const double firstBite = bite->LastAttackTime();
  auto* melee = SkillOf<BasicMeleeSkill>(rex, 1);
  // Waited for before the second bite, which proves that the swing fell between the two.
  ASSERT_TRUE(RunUntil([&] { return melee->LastAttackTime() > firstBite; }, 300)) << "a swing while the bite waits";
  ASSERT_TRUE(RunUntil([&] { return bite->LastAttackTime() > firstBite; }, 300));
  // A whole second of leeway, since a swing under way can hold up a bite that is ready.
  EXPECT_NEAR(bite->LastAttackTime() - firstBite, 3, 1.0);
}

}  // namespace
