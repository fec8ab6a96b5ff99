/*
 * Tests three ways of healing allies in running battles: a fairy's lasting link, mummies that
 * answer an enemy's death, and orbs that gather and then fly out one after another. The skills are
 * fetched from spawned troops and left to act by themselves; the tests only set health, kill
 * troops and watch. Healers and patients have their movement switched off so that they stay in
 * place.
 */
#include "game/battle/skills/healers/HealingSkills.h"

#include <algorithm>
#include <vector>

#include "engine/time/Time.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class HealingSkillsTest : public skill_tests::UniqueSkillTest {
 protected:
  TroopController* Still(const char* definition, bool ally, float x) {
    TroopController* t = Unit(definition, ally, x);
    t->MovementController()->SetEnabled(false);
    return t;
  }
  // Sets the missing health outright, whatever was missing before. After Hurt(t, 10000) and one
  // heal, Taken(t) is 10000 less that heal.
  static void Hurt(TroopController* t, double by) { t->HealthController()->Health = Plenty - by; }
};

TEST_F(HealingSkillsTest, TheFairyLinksOnlyWithTwoTargetableTroopsAndItsDeathTakesTheReflectionAway) {
  TroopController* fairy = Still("MechaFairy", false, 6);
  Settle();
  auto* link = SkillOf<AstralConnectionSkill>(fairy);
  ASSERT_TRUE(link);
  Frames(150);  // past HealingRecheckTimer (2 s)
  EXPECT_EQ(link->Linked(), nullptr) << "alone it never links";
  TroopController* healthy = Still("ZombieGrunt", false, 7);
  TroopController* hurt = Still("ZombieGrunt", false, 8);
  Hurt(hurt, 1000);
  ASSERT_TRUE(RunUntil([&] { return link->Linked() != nullptr; }, 30));
  // The healthy troop stands nearer to the fairy, so the choice goes by health and not by
  // distance.
  EXPECT_EQ(link->Linked(), hurt) << "the least healthy";
  EXPECT_TRUE(hurt->HealthController()->reflectDamage);
  EXPECT_FLOAT_EQ(hurt->HealthController()->reflectPercent, 0.25f);
  EXPECT_FALSE(healthy->HealthController()->reflectDamage);
  const double before = hurt->HealthController()->Health;
  Frames(30);
  EXPECT_GT(hurt->HealthController()->Health, before) << "healed while linked";
  EXPECT_FALSE(fairy->CanExecuteSkill()) << "the fairy holds its link";

  fairy->HealthController()->KillThis();
  // The link needs some frames after the death to take back what it gave the ally.
  Frames(12);
  EXPECT_FALSE(hurt->HealthController()->reflectDamage) << "the link's reflection goes with the fairy";
}

TEST_F(HealingSkillsTest, TwoMummiesAndOneEnemyDeathSendOneHeal) {
  TroopController* first = Still("Mummy", true, -6);
  TroopController* second = Still("Mummy", true, -5);
  TroopController* hurt = Still("Caveman", true, -4);
  TroopController* enemy = Still("ZombieGrunt", false, 6);
  Settle();
  Hurt(hurt, 10000);
  const double heal = first->GetHealing();
  ASSERT_GT(heal, 0);
  // Equal heals make the expected total the same whichever mummy answers.
  ASSERT_EQ(second->GetHealing(), heal);
  enemy->HealthController()->KillThis();
  Frames(60);
  EXPECT_DOUBLE_EQ(Taken(hurt), 10000 - heal) << "one soul, one heal";
  // On two bools != means exactly one: the mummy that healed is cooling down and the other is
  // still ready.
  EXPECT_TRUE(SkillOf<SkillMummyPassiveHeal>(first)->OnCooldown() != SkillOf<SkillMummyPassiveHeal>(second)->OnCooldown());
}

TEST_F(HealingSkillsTest, ThreeOrbsForOneHurtTroopLeaveZeroPointThreeAndPointSixSecondsAfterTheLaunch) {
  TroopController* whisper = Still("Whisper", false, 6);
  TroopController* hurt = Still("ZombieGrunt", false, 7);
  Settle();
  Hurt(hurt, 10000);
  auto* orbs = SkillOf<WhisperOrbsSkill>(whisper);
  ASSERT_TRUE(orbs);
  ASSERT_TRUE(RunUntil([&] { return orbs->WaitingOrbs() == 3; }, 300)) << "one a second";
  // Collected while the orbs are still waiting, since they may be gone by the time their
  // departures are compared.
  std::vector<WhisperOrbController*> gathered = engine::Object::FindObjectsOfType<WhisperOrbController>();
  ASSERT_EQ(gathered.size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return orbs->WaitingOrbs() == 0; }, 120));
  const double launch = engine::Time::time();
  // An orb disappears once its work is done; a Ref then reads as empty where a plain pointer would
  // dangle.
  std::vector<engine::Ref<WhisperOrbController>> flying(gathered.begin(), gathered.end());
  // A departure is copied while its orb still exists. An orb that never left keeps -1 and fails
  // the comparison.
  std::vector<double> departures(3, -1);
  for (int frame = 0; frame < 80; ++frame) {
    Frame();
    for (size_t i = 0; i < 3; ++i)
      if (flying[i] && flying[i]->DepartedAt() >= 0) departures[i] = flying[i]->DepartedAt() - launch;
  }
  // The orbs are found in no promised order, so the times are sorted before they are matched with
  // 0, 0.3 and 0.6.
  std::sort(departures.begin(), departures.end());
  const std::vector<double> expected = {0, 0.3, 0.6};
  // The launch is noticed only at a frame's end, so one frame of 1/60 second is allowed either
  // way.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(departures[i], expected[i], 1.0 / 60 + 1e-6) << i;
  Frames(30);
  EXPECT_DOUBLE_EQ(Taken(hurt), 10000 - 3 * whisper->GetHealing()) << "all three to the one hurt troop";
}

}  // namespace
