/*
 * Plays small battles frame by frame and checks the figures that come out: health and damage
 * budgets, attack pace and reach, timed effects such as freeze, stun, star and beast mode, and
 * what a unit leaves behind when it dies. Units are mostly spawned into the fixture's scene, then
 * the test advances frames and reads the unit's controllers or the battle's lists, coins and base
 * damage. Skill lists exist only after a few frames, so tests that read a skill settle first.
 * Several tests switch the game state to Store to keep fighting from disturbing the numbers.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

class TroopCombatTest : public troop_tests::TroopSceneTest {
 protected:
  // Frames until the units have built their skill lists.
  void Settle() { Frames(2); }
};

TEST_F(TroopCombatTest, InitialHealthIsTheBalancingHealthTimesTheMultiplierRoundedHalfToEven) {
  const ScriptableTroop* caveman = TroopLibrary::Get("Troops/Definitions/Caveman");
  ASSERT_NE(caveman, nullptr);
  // At power 100 the Caveman's budget is 100 / 10 x 10 = 100 and his health 100 x 2.0 = 200.
  for (auto [multiplier, health] : {std::pair{1.0f, 200.0}, std::pair{1.5f, 300.0}, std::pair{0.25f, 50.0}}) {
    TroopController* unit = caveman->InstantiateAndInitializeTroop(true, 100, multiplier, 1);
    EXPECT_EQ(unit->HealthController()->MaxHealth, health) << multiplier;
  }
  EXPECT_EQ(scene->battle.allies.size(), 3u);
  // A skill-tree bonus puts the sum on a half, which goes to the even number.
  for (auto [bonus, health] : {std::pair{0.5, 200.0}, std::pair{1.5, 202.0}}) {
    // The bonus is added before rounding: 200 + 0.5 = 200.5 goes to 200, and 200 + 1.5 = 201.5
    // goes to 202. Rounding halves up would give 201 for the first, so that case is the telling
    // one.
    DataProviderExtensions::GetDataProvider().Gears().HealthSkillValue = [bonus] { return bonus; };
    EXPECT_EQ(caveman->InstantiateAndInitializeTroop(true, 100, 1, 1)->HealthController()->MaxHealth, health) << bonus;
  }
}

TEST_F(TroopCombatTest, DamageMultiplierReachesUnitsCreatedDuringCombat) {
  const ScriptableTroop* caveman = TroopLibrary::Get("Troops/Definitions/Caveman");
  TroopController* plain = caveman->InstantiateAndInitializeTroop(true, 100, 1, 1);
  // The last argument scales damage, the one before it health; only damage differs between the two
  // units.
  TroopController* doubled = caveman->InstantiateAndInitializeTroop(true, 100, 1, 2);
  Settle();
  auto damageOf = [](TroopController* t) {
    return static_cast<BasicSkill*>(t->SkillExecutions()->front().Skill)->GetDamagePerHit();
  };
  EXPECT_DOUBLE_EQ(damageOf(doubled), 2 * damageOf(plain));
}

TEST_F(TroopCombatTest, TheSkillTreeDamageBonusCountsOnce) {
  DataProviderExtensions::GetDataProvider().Gears().DamageSkillValue = [] { return 5.0; };
  TroopController* unit = scene->Spawn("Caveman", true, {0, -1, 0});
  Settle();
  // The Caveman's damage at power 100: budget 100 x 0.5 / combat score 1 = 50.
  EXPECT_DOUBLE_EQ(unit->StatsModule->GetStatValue(StatNames::DAMAGE), 55);
  // The skill reads the stat that already holds the bonus: 50 + 5 = 55. Adding the bonus again in
  // the skill would give 60.
  EXPECT_DOUBLE_EQ(static_cast<BasicSkill*>(unit->SkillExecutions()->front().Skill)->GetDamagePerHit(), 55);
}

TEST_F(TroopCombatTest, SkillTreeDodgeAndHealthRaiseThePlayersTroopsOnly) {
  auto& gears = DataProviderExtensions::GetDataProvider().Gears();
  struct Case {
    double dodgeSkill;
    float dodge;
  };
  // The dodge skill is a percentage, divided by 100 and held to 0 to 1: 150 gives 1, -20 gives 0
  // and 30 gives 0.3.
  for (Case c : {Case{150, 1}, Case{-20, 0}, Case{30, 0.3f}}) {
    gears.DodgeSkillValue = [&] { return c.dodgeSkill; };
    gears.HealthSkillValue = [] { return 7.5; };
    TroopController* ally = scene->Spawn("Caveman", true, {0, -1, 0});
    EXPECT_FLOAT_EQ(ally->HealthController()->Dodge(), c.dodge) << c.dodgeSkill;
    EXPECT_EQ(ally->HealthController()->MaxHealth, 208) << "200 + 7.5, half to even";
  }
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  EXPECT_EQ(enemy->HealthController()->Dodge(), 0);
  EXPECT_EQ(enemy->HealthController()->MaxHealth, 200) << "no skill-tree health: budget 100 x 2.0";
}

TEST_F(TroopCombatTest, AttacksStartOneDelayApartAndACancelRestartsTheDelay) {
  TroopController* ally = scene->Spawn("Caveman", true, {0, -1, 0});
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {0.9f, -1, 0});
  ASSERT_TRUE(ally && enemy);
  // Health far beyond what the hits can take off keeps both units alive through the whole test.
  ally->HealthController()->SetHealth(1e9);
  enemy->HealthController()->SetHealth(1e9);
  Settle();
  // No knockback: both stay within reach, so only the attack pace decides.
  for (TroopController* t : {ally, enemy}) t->CombatController()->SkillController().SetKnockback(0);
  std::vector<double> hits;
  // Subscribed after SetHealth, so the list holds the times of hits and not that of the set-up
  // change.
  auto sub = enemy->HealthController()->OnHealthChanged.Subscribe(
      [&](TroopHealthController*, double) { hits.push_back(engine::Time::time()); });
  ASSERT_TRUE(RunUntil([&] { return hits.size() >= 3; }, 400));
  float delay = ally->Data.DelayBetweenAttacks;
  // The tolerance is one and a half frames, 0.025 s, because an attack can only begin on a frame.
  EXPECT_NEAR(hits[1] - hits[0], delay, 1.5 / 60);
  EXPECT_NEAR(hits[2] - hits[1], delay, 1.5 / 60);

  // Cancel the next attack 0.4 s after it starts: the one after waits a full delay from the cancel.
  auto* skill = static_cast<BasicSkill*>(ally->SkillExecutions()->front().Skill);
  ASSERT_TRUE(RunUntil([&] { return skill->IsExecuting(); }, 200));
  double start = skill->LastAttackTime();
  // The cancel comes 0.2 s of game time after the start. A delay still counted from the start
  // would bring the next attack 0.2 s too early, far outside the tolerance.
  ASSERT_TRUE(RunUntil([&] { return engine::Time::time() >= start + 0.2; }, 60));
  ally->CancelSkill();
  double cancelledAt = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return skill->IsExecuting(); }, 200));
  EXPECT_NEAR(skill->LastAttackTime() - cancelledAt, delay, 1.5 / 60);
}

TEST_F(TroopCombatTest, AttackRangeStartsNarrowAndLandsWide) {
  TroopController* ally = scene->Spawn("Caveman", true, {0, -1, 0});
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {1, -1, 0});
  Settle();
  ally->troopWidth = 0.3f;
  enemy->troopWidth = 0.4f;
  ally->Data.AttackRange = 1;
  // The range checks measure against the current target, so it is set by hand. No frames run in
  // this test, and the positions set below stay as they are.
  ally->SetTarget(enemy);
  auto* skill = static_cast<BasicSkill*>(ally->SkillExecutions()->front().Skill);
  struct Case {
    float x;
    bool starts, lands;
  };
  // The limit for starting lies between 1.04 and 1.06, the one for landing between 1.79 and 1.81.
  // At 1.06 an attack may not begin, yet one already under way still lands, so a target that steps
  // back a little does not escape it.
  for (Case c : {Case{1.04f, true, true}, Case{1.06f, false, true}, Case{1.79f, false, true}, Case{1.81f, false, false}}) {
    ally->GetTransform().SetPosition({0, -1, 0});
    enemy->GetTransform().SetPosition({c.x, -1, 0});
    EXPECT_EQ(skill->IsInAttackRange(false), c.starts) << c.x;
    EXPECT_EQ(skill->IsInAttackRange(true), c.lands) << c.x;
  }
  ally->Data.AttackRange = 2;
  ally->AIModule->ForceUseSkills({});
  // Bodies of the AI width (0.45 each): in range up to a gap of max(0.45, 2 x 0.6) = 1.2.
  ally->GetTransform().SetPosition({0, -1, 0});
  // Centres 2.09 apart leave a gap of 1.19, inside the limit; 2.15 apart leave 1.25, outside it.
  // The troopWidth values set above play no part in this check.
  enemy->GetTransform().SetPosition({0.45f + 1.19f + 0.45f, -1, 0});
  EXPECT_TRUE(ally->IsTargetInRange());
  enemy->GetTransform().SetPosition({0.45f + 1.25f + 0.45f, -1, 0});
  EXPECT_FALSE(ally->IsTargetInRange());
}

TEST_F(TroopCombatTest, AnEnemyPastTheLeftEdgeHitsTheBaseOnceAndPays) {
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {-9.4f, -1, 0});
  enemy->KillValue = 3;
  int removed = 0;
  auto sub = enemy->OnCharacterKilled.Subscribe([&](TroopController*) { ++removed; });
  // Several frames run so that a second payout or removal would show up in the counts.
  Frames(3);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(scene->battle.baseDamage, 3);  // the grunt's DamageWhenReachingOtherSide
  EXPECT_EQ(scene->battle.coins, 3);
  EXPECT_TRUE(scene->battle.enemies.empty());
  // The mirrored case: an ally past the right edge leaves its list too, but the base takes no
  // damage for it.
  TroopController* ally = scene->Spawn("Caveman", true, {9.4f, -1, 0});
  ally->KillValue = 0;
  Frames(3);
  EXPECT_EQ(scene->battle.baseDamage, 3);
  EXPECT_TRUE(scene->battle.allies.empty());
}

TEST_F(TroopCombatTest, AUnitBornBetweenFightsLeavesOnItsFirstFrameButAStructureStays) {
  scene->state->SetGameState(State::Store);
  TroopController* walker = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  TroopController* structure = scene->Spawn("Structure", false, {6, -1, 0});
  // The references turn false once their unit is destroyed, which a raw pointer could not show.
  engine::Ref<TroopController> w(walker), s(structure);
  Frames(2);
  EXPECT_FALSE(w);
  EXPECT_TRUE(s);
}

TEST_F(TroopCombatTest, BeastModeScalesDamageAndGivesTheOldCleaveBack) {
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  Settle();
  auto* skill = static_cast<BasicSkill*>(unit->SkillExecutions()->front().Skill);
  // Cleave figures unlike those of beast mode, so that the check at the end can tell a restored
  // value from one left over.
  skill->SetCleaveNumber(2);
  skill->SetCleaveRangeValue(0.7f);
  double damage = skill->GetDamagePerHit();
  float knockback = skill->KnockbackValue();
  // SetHealth sets the maximum as well as the current health, so beast mode's sixfold health takes
  // both from 100 to 600.
  unit->HealthController()->SetHealth(100);
  unit->ActivateBeastMode();
  EXPECT_EQ(unit->HealthController()->Health, 600);
  EXPECT_EQ(unit->HealthController()->MaxHealth, 600);
  EXPECT_DOUBLE_EQ(skill->GetDamagePerHit(), damage * 2);
  EXPECT_EQ(skill->CleaveNumber(), 999);
  EXPECT_FALSE(unit->MovementController()->CanKnockback);
  scene->state->SetGameState(State::Store);  // keep the unit out of reach while beast mode runs
  // Beast mode lasts 15 s; the two extra frames carry the clock past its end.
  Frames(15 * 60 + 2);
  EXPECT_FALSE(unit->IsBeast);
  EXPECT_DOUBLE_EQ(skill->GetDamagePerHit(), damage);
  EXPECT_FLOAT_EQ(skill->KnockbackValue(), knockback);
  EXPECT_EQ(skill->CleaveNumber(), 2);
  EXPECT_FLOAT_EQ(skill->CleaveRange(), 0.7f);
  // Damage, knockback and cleave go back to their old values, but the raised maximum health stays.
  EXPECT_EQ(unit->HealthController()->MaxHealth, 600);
}

TEST_F(TroopCombatTest, FreezeLastsItsDurationLessTheResistance) {
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  unit->Data.FreezeResistance = 0.25f;
  // 4 s less a quarter is 3 s. After 177 frames (2.95 s) the unit is still frozen, and after 183
  // (3.05 s) it is free.
  unit->FreezeThis(4);
  EXPECT_TRUE(unit->Frozen());
  EXPECT_EQ(unit->MovementController()->MovementSpeed(), 0);
  Frames(static_cast<int>(2.95 * 60));
  EXPECT_TRUE(unit->Frozen());
  Frames(6);
  EXPECT_FALSE(unit->Frozen());
  EXPECT_GT(unit->MovementController()->MovementSpeed(), 0);
  unit->Data.FreezeResistance = 1;
  // Full resistance leaves a duration of 0, so the freeze does not take hold even for a frame.
  unit->FreezeThis(4);
  EXPECT_FALSE(unit->Frozen());
}

TEST_F(TroopCombatTest, AStunEndsOnUnitsThatCannotMove) {
  TroopController* walker = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  TroopController* structure = scene->Spawn("Structure", false, {6, -1, 0});
  Settle();
  // The flag belongs to the definition, which the unit holds as const. It is switched on here so
  // that the stun takes hold on a unit that cannot walk.
  const_cast<ScriptableTroop*>(structure->Troop)->_isStunable = true;
  for (TroopController* unit : {walker, structure}) {
    unit->Data.StunResistance = 0.5f;
    // Half resistance turns 2 s into 1 s, and the 62 frames below run just past it. An end of the
    // stun tied to walking would leave the structure stunned for good.
    unit->StunThis(2);
    EXPECT_FALSE(unit->CanExecuteSkill());
  }
  Frames(62);
  EXPECT_TRUE(walker->CanExecuteSkill());
  EXPECT_TRUE(structure->CanExecuteSkill());
}

TEST_F(TroopCombatTest, AStarRaisesHealthForItsDurationAndTakesItBack) {
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  Settle();
  auto* skill = static_cast<BasicSkill*>(unit->SkillExecutions()->front().Skill);
  double damage = skill->GetDamagePerHit();
  auto* h = unit->HealthController();
  h->SetHealth(100);
  // Lowers only the current health, giving 40 of 100, so that an added amount and a scaled one can
  // be told apart.
  h->IncrementHealth(-60);
  scene->state->SetGameState(State::Store);
  unit->EatStar(2, 0.5f, 0.5f, 1.5f);
  // The star adds half the maximum, 50, to both figures: 40 + 50 = 90 and 100 + 50 = 150. Scaling
  // the current health would give 60 instead. At the end the same 50 is taken off again.
  EXPECT_EQ(h->Health, 90);
  EXPECT_EQ(h->MaxHealth, 150);
  EXPECT_DOUBLE_EQ(skill->GetDamagePerHit(), damage * 0.5);
  Frames(2 * 60 + 2);
  EXPECT_EQ(h->Health, 40);
  EXPECT_EQ(h->MaxHealth, 100);
  EXPECT_DOUBLE_EQ(skill->GetDamagePerHit(), damage);
  // A star that would scale damage by 0 leaves damage alone instead of dividing by 0 later.
  unit->EatStar(1, 0, 0, 1);
  Frames(62);
  EXPECT_DOUBLE_EQ(skill->GetDamagePerHit(), damage);
  EXPECT_TRUE(std::isfinite(h->Health));
}

TEST_F(TroopCombatTest, ExecutionThresholdShrinksWithResistance) {
  TroopController* unit = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  unit->Data.ExecutionResistance = 0.5f;
  unit->HealthController()->SetHealth(100);
  unit->HealthController()->IncrementHealth(-85);
  // Half resistance halves the threshold from 0.3 to 0.15. At 15 of 100 the unit can still be
  // executed, at 16 no longer.
  EXPECT_TRUE(unit->CanBeExecuted(0.3f));
  unit->HealthController()->IncrementHealth(1);
  EXPECT_FALSE(unit->CanBeExecuted(0.3f));
}

TEST_F(TroopCombatTest, KnockbackHopsTowardTheUnitsOwnSideUpToABound) {
  TroopController* enemy = scene->Spawn("ZombieGrunt", false, {7.5f, -1, 0});
  Settle();
  // The unit may have walked while settling, so it is put back to make the hop start from a known
  // place.
  enemy->GetTransform().SetPosition({7.5f, -1, 0});
  float bound = scene->camera->GetRightBound();
  scene->state->SetGameState(State::Store);
  // A full knockback of 3 would carry the unit from 7.5 to 10.5, but the hop stops 1 short of the
  // camera's right bound. Movement stays blocked during the hop: still so after 15 frames, over
  // after 31.
  TroopCombatController::ApplyKnockback(enemy, 3, nullptr, false, std::nullopt);
  Frames(15);
  EXPECT_TRUE(enemy->MovementController()->IsBlocked());
  Frames(16);
  EXPECT_FLOAT_EQ(enemy->Position().x, bound - 1);
  EXPECT_FALSE(enemy->MovementController()->IsBlocked());
  // A hit from behind does not push it forward.
  TroopCombatController::ApplyKnockback(enemy, 3, nullptr, true, engine::Vector2(10, -1));
  Frames(31);
  EXPECT_FLOAT_EQ(enemy->Position().x, bound - 1);
}

TEST_F(TroopCombatTest, CleaveHitsTheFirstUnitsOfTheListWithinReach) {
  std::vector<TroopController*> enemies;
  for (float x : {2.0f, 3.0f, 2.5f}) enemies.push_back(scene->Spawn("ZombieGrunt", false, {x, -1, 0}, 1000));
  std::vector<TroopController*> hit;
  // All three units lie within 1.5 of the struck one at 2.5. The limit of 2 is filled in list
  // order, not by distance, so the struck unit, third in the list, is not among those hit.
  TroopCombatController::ApplyAttack(enemies[2], 10, true, 2, 1.5f, 1, 0, nullptr, false, std::nullopt, &hit);
  EXPECT_EQ(hit, (std::vector<TroopController*>{enemies[0], enemies[1]}));
  // The list still holds two units from the call before; each call must start it afresh for this
  // to come out empty.
  TroopCombatController::ApplyAttack(enemies[2], 10, true, 5, 0, 1, 0, nullptr, false, std::nullopt, &hit);
  EXPECT_TRUE(hit.empty());  // a cleave of range 0 reaches nobody
  TroopCombatController::ApplyAttack(nullptr, 10, false, 0, 0, 1, 0, nullptr, false, std::nullopt, &hit);
  EXPECT_TRUE(hit.empty());
}

TEST_F(TroopCombatTest, AnUntouchableEnemyNeverHoldsItsFightOpen) {
  auto* go = engine::GameObject::Create("Whisper");
  go->AddComponent<TroopHealthController>();
  auto* whisper = go->AddComponent<TroopWhisperController>();
  EXPECT_FALSE(whisper->IsTargetable);
  EXPECT_FALSE(whisper->HealthController()->Damageable);
  // A unit that can be neither targeted nor damaged could not be cleared away by fighting, so
  // counting it among those that block the win would keep the fight from ending.
  EXPECT_FALSE(whisper->CanBlockWin());
  TroopController* grunt = scene->Spawn("ZombieGrunt", false, {3, -1, 0});
  EXPECT_TRUE(grunt->CanBlockWin());
}

// Two Hatreds alone are targetable; beside any other kind they hide at the
// next judgement, a second of game time later at any frame rate.
TEST_F(TroopCombatTest, AHatredJudgesItsCoverOncePerSecondWhateverTheFrameRate) {
  for (double step : {1.0 / 60.0, 1.0 / 5.0}) {
    SCOPED_TRACE(step);
    std::vector<TroopController*> hatreds;
    for (float x : {3.0f, 4.0f}) {
      auto* go = engine::GameObject::Create("Hatred");
      go->AddComponent<TroopHealthController>();
      auto* hatred = go->AddComponent<TroopHatredController>();
      hatred->GetTransform().SetPosition({x, -1, 0});
      // A unit put together by hand does not go through a definition's set-up, so it is entered in
      // the battle's list here.
      scene->battle.AddCharacterToList(*hatred);
      hatreds.push_back(hatred);
    }
    Frame(step);
    TroopController* grunt = scene->Spawn("ZombieGrunt", false, {5, -1, 0});
    // 36 frames at 1/60 s and 3 at 1/5 s. Rounding matters, as 0.6 / 0.2 comes out just below 3 in
    // floating point and a plain cast would give 2.
    int framesInSixTenths = static_cast<int>(std::lround(0.6 / step));
    Frames(framesInSixTenths, step);
    for (TroopController* h : hatreds) EXPECT_TRUE(h->IsTargetable);
    // About 0.6 s after the grunt arrives the next judgement is still to come; at about 1.2 s it
    // has passed. A count of frames instead of game time would fail at one of the two rates.
    Frames(framesInSixTenths, step);
    for (TroopController* h : hatreds) EXPECT_FALSE(h->IsTargetable);
    for (TroopController* t : {hatreds[0], hatreds[1], grunt}) engine::Object::Destroy(&t->GetGameObject());
    // Lets the removals reach the battle's list, so that the next frame rate starts with no
    // enemies.
    Frame(step);
    ASSERT_TRUE(scene->battle.enemies.empty());
  }
}

}  // namespace

namespace {

TEST_F(TroopCombatTest, AShamanSurvivesItsFirstDeathAsABeast) {
  TroopController* shaman = scene->Spawn("Shaman", false, {3, -1, 0});
  Settle();
  auto* h = shaman->HealthController();
  double max = h->MaxHealth;
  h->DamageThis(max * 3, 1, nullptr);
  EXPECT_TRUE(h->Alive);
  EXPECT_TRUE(shaman->IsBeast);
  EXPECT_EQ(h->Health, h->MaxHealth);
  // Reads the maximum anew, since beast mode raises it and twice the old one might not kill.
  h->DamageThis(h->MaxHealth * 2, 1, nullptr);
  EXPECT_FALSE(h->Alive);
}

// A direct kill changes no health, so the Shaman has nothing to rise from.
TEST_F(TroopCombatTest, AShamanKilledOutrightDiesWithoutRising) {
  for (bool instant : {false, true}) {
    SCOPED_TRACE(instant);
    engine::Ref<TroopController> shaman = scene->Spawn("Shaman", false, {3, -1, 0});
    Settle();
    auto* h = shaman->HealthController();
    if (instant)
      h->InstantKillThis();
    else
      h->KillThis();
    EXPECT_FALSE(h->Alive);
    if (shaman) EXPECT_FALSE(shaman->IsBeast);  // an instant kill may take the unit at once
    // 12 frames are 0.2 s, longer than the tenth of a second between a death and its announcement.
    Frames(12);
    EXPECT_TRUE(scene->battle.enemies.empty());
    EXPECT_FALSE(shaman) << "gone after its death steps";
  }
}

TEST_F(TroopCombatTest, AGuardianWithoutATreeTemplateLeavesNothing) {
  const ScriptableTroop* definition = TroopLibrary::Get("Troops/Definitions/ForestGuardian");
  auto* guardian = dynamic_cast<TroopForestGuardianController*>(definition->InstantiateTroop());
  ASSERT_NE(guardian, nullptr);
  // Making and initializing the unit are separate steps here, so that the template can be removed
  // before the unit joins the battle.
  guardian->prefabTree = nullptr;
  guardian->GetTransform().SetPosition({3, -1, 0});
  definition->InitializeTroop(guardian, false, 100, 1, 1);
  Settle();
  guardian->HealthController()->DamageThis(guardian->HealthController()->MaxHealth * 2, 1, nullptr);
  Frames(12);
  EXPECT_TRUE(scene->battle.enemies.empty());
}

TEST_F(TroopCombatTest, AGuardianLeavesOneTreeAndTheTreeLeavesNone) {
  // Spawned at a height of 5 so that the check on the enemies' band further down means something:
  // the tree has to come up inside the band, not where the guardian stood.
  TroopController* guardian = scene->Spawn("ForestGuardian", false, {3, 5, 0});
  Settle();
  double max = guardian->HealthController()->MaxHealth;
  guardian->HealthController()->DamageThis(max * 2, 1, nullptr);
  Frames(12);
  ASSERT_EQ(scene->battle.enemies.size(), 1u);
  auto* tree = dynamic_cast<TroopForestGuardianController*>(scene->battle.enemies.front());
  ASSERT_NE(tree, nullptr);
  // The tree has the guardian's own controller type. Its empty template is what stops a tree from
  // leaving another tree, without end.
  EXPECT_EQ(tree->prefabTree, nullptr);
  EXPECT_LE(tree->Position().y, scene->battle.enemyBand.y);
  // The tree gets half the guardian's maximum, so the blow of twice that maximum below is four
  // times its health.
  EXPECT_DOUBLE_EQ(tree->HealthController()->MaxHealth, max * 0.5f);
  tree->HealthController()->DamageThis(max * 2, 1, nullptr);
  Frames(12);
  EXPECT_TRUE(scene->battle.enemies.empty());
}

}  // namespace
