/*
 * Plays small battles frame by frame to check how troops pick targets, judge range, land melee
 * hits and volleys, and react to meat, stars, freezes and a change of side. A test usually calls
 * SetUpPair for one ally and one enemy, then takes a skill from the ally's own list or builds a
 * BasicRangedSkill by hand. Tests that need exact positions or damage switch the game to the Store
 * state after the pair is built, so that the troops start no attacks of their own. Damage is read
 * as health lost from the shared starting value of 1e6, so Taken holds only while nothing else
 * resets that health.
 */
#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/time/Time.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/skills/TroopSkillController.h"
#include "game/battle/troops/skillsystem/SkillSystemData.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/actions/AttackActions.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/Status.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

class TroopSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  // An ally and an enemy that have built their skill lists, with health to spare.
  void SetUpPair(float allyX = 0, float enemyX = 3) {
    ally = scene->Spawn("Caveman", true, {allyX, -1, 0});
    enemy = scene->Spawn("ZombieGrunt", false, {enemyX, -1, 0});
    ASSERT_TRUE(ally && enemy);
    // These frames let the troops build their skill lists, which FirstSkill and SetKnockback need.
    // The troops may also move meanwhile, so tests that depend on exact distances set the
    // positions again afterwards.
    Frames(2);
    for (TroopController* t : {ally, enemy}) {
      // Taken subtracts from this same 1e6, so the two values must change together.
      t->HealthController()->SetHealth(1e6);
      t->CombatController()->SkillController().SetKnockback(0);
    }
  }
  // Needs a skill list that is already built, since front() on an empty one is undefined. The cast
  // is unchecked, so the caller must know that the first skill really is a BasicSkill.
  static BasicSkill* FirstSkill(TroopController* t) {
    return static_cast<BasicSkill*>(t->SkillExecutions()->front().Skill);
  }
  double Taken(TroopController* t) const { return 1e6 - t->HealthController()->Health; }

  // Straight shots told apart by their flight time.
  static engine::Prefab Shot(float flight) {
    // The flight time is captured by value because the prefab runs this builder long after Shot
    // has returned.
    return engine::Prefab{"Shot", [flight](engine::GameObject& root) {
                            auto* p = root.AddComponent<ProjectileController>();
                            p->thisMovementType = ProjectileController::MovementType::Move;
                            p->tweenMotionTime = flight;
                          }};
  }

  TroopController* ally = nullptr;
  TroopController* enemy = nullptr;
};

TEST_F(TroopSkillsTest, ATroopHoldsDamageSpeedAndCritStatsAndNoHealthStat) {
  SetUpPair();
  TroopStatsModule& stats = *ally->StatsModule;
  EXPECT_EQ(stats.GetStatValue(StatNames::SPEED), ally->Data.MovementSpeedMultiplier);
  EXPECT_FLOAT_EQ(stats.GetStatValue(StatNames::CRIT_CHANCE), ally->CombatData.CritChance);
  EXPECT_FLOAT_EQ(stats.GetStatValue(StatNames::CRIT_MULTIPLIER), ally->CombatData.CritMultiplier);
  EXPECT_GT(stats.GetStatValue(StatNames::DAMAGE), 0);
  // A stat that the troop lacks makes GetStatValue throw instead of giving zero, so callers must
  // ask HasStat first.
  for (StatNames absent : {StatNames::POWER, StatNames::HEALING, StatNames::HEALTH, StatNames::SPAWN_RATE,
                           StatNames::COOLDOWN}) {
    EXPECT_FALSE(stats.Stats().HasStat(absent));
    EXPECT_THROW(stats.GetStatValue(absent), engine::KeyNotFound);
  }
  EXPECT_EQ(stats.Health(), 1e6) << "health is read from the health controller";
  EXPECT_EQ(stats.MaxHealth(), 1e6);
}

TEST_F(TroopSkillsTest, ATargetOffScreenIsInRangeOnlyFromPriorityFifty) {
  float right = scene->camera->GetRightBound();
  SetUpPair(right - 0.5f, right + 0.3f);
  scene->state->SetGameState(State::Store);
  ally->GetTransform().SetPosition({right - 0.5f, -1, 0});
  enemy->GetTransform().SetPosition({right + 0.3f, -1, 0});
  // The gap is 0.8, well inside a range of 2, so only the screen edge can put the target out of
  // reach.
  ally->Data.AttackRange = 2;
  ally->SetTarget(enemy);
  BasicSkill* skill = FirstSkill(ally);
  // 49 and 50 stand on either side of the limit, so a change from >= to > would fail here.
  for (int32_t priority : {0, 49, 50, 99}) {
    enemy->Priority = priority;
    bool reachable = priority >= 50;
    EXPECT_EQ(skill->IsInAttackRange(false), reachable) << priority;
    EXPECT_EQ(skill->IsInAttackRange(true), reachable) << priority;
    EXPECT_EQ(ally->IsTargetInRange(), reachable) << priority;
  }
  // The same gap on screen is in reach whatever the priority.
  enemy->Priority = 0;
  // Both now stand inside the right bound, still 0.8 apart.
  ally->GetTransform().SetPosition({right - 1.5f, -1, 0});
  enemy->GetTransform().SetPosition({right - 0.7f, -1, 0});
  EXPECT_TRUE(skill->IsInAttackRange(false));
  EXPECT_TRUE(ally->IsTargetInRange());
}

// An enemy that stopped beyond the edge to attack an ally on screen would be
// out of every ally's reach, and the board's troops would hold the fight for
// ever: it attacks only once it has walked into the view. A boss or a
// structure (priority 50 and up) attacks from where it stands.
TEST_F(TroopSkillsTest, AnEnemyBeyondTheEdgeAttacksOnlyOnceInTheView) {
  float right = scene->camera->GetRightBound();
  SetUpPair(right - 0.5f, right + 0.3f);
  scene->state->SetGameState(State::Store);
  ally->GetTransform().SetPosition({right - 0.5f, -1, 0});
  enemy->GetTransform().SetPosition({right + 0.3f, -1, 0});
  // With 0.8 between them and a range of 2, distance never decides the result; the enemy's own
  // place 0.3 past the edge does.
  enemy->Data.AttackRange = 2;
  enemy->SetTarget(ally);
  BasicSkill* skill = FirstSkill(enemy);
  for (int32_t priority : {0, 49, 50, 99}) {
    enemy->Priority = priority;
    bool attacks = priority >= 50;
    EXPECT_EQ(skill->IsInAttackRange(false), attacks) << priority;
    EXPECT_EQ(enemy->IsTargetInRange(), attacks) << priority;
  }
  enemy->Priority = 0;
  // Just 0.1 inside the edge is enough, even at priority 0.
  enemy->GetTransform().SetPosition({right - 0.1f, -1, 0});
  EXPECT_TRUE(skill->IsInAttackRange(false));
  EXPECT_TRUE(enemy->IsTargetInRange());
}

TEST_F(TroopSkillsTest, SkillHelperReachesAcrossBothBodiesAndTheRange) {
  SetUpPair();
  scene->state->SetGameState(State::Store);
  ally->troopWidth = 0.3f;
  enemy->troopWidth = 0.4f;
  struct Case {
    float enemyX;
    bool inRange;
  };
  // 0.3 + 1 + 0.4 = 1.7 either way along x; y does not count.
  for (Case c : {Case{1.69f, true}, Case{1.71f, false}, Case{-1.69f, true}, Case{-1.71f, false}, Case{0, true}}) {
    ally->GetTransform().SetPosition({0, -1, 0});
    // The bodies are 2 apart in y, more than the 1.7 reach. If y counted, even the case with x at
    // 0 would be out of range.
    enemy->GetTransform().SetPosition({c.enemyX, -3, 0});
    EXPECT_EQ(SkillHelper::IsInRange(*ally, *enemy, 1), c.inRange) << c.enemyX;
  }
}

TEST_F(TroopSkillsTest, ALostTargetIsReplacedTheSameFrameAndTheSearchRepeatsUntilOneIsFound) {
  SetUpPair(0, 2);
  // Farther away than the first enemy, at 6 against 2, so the ally starts out aiming at the nearer
  // one.
  TroopController* second = scene->Spawn("ZombieGrunt", false, {6, -1, 0});
  second->HealthController()->SetHealth(1e6);
  Frames(2);
  ASSERT_EQ(ally->TargetEnemy.Get(), enemy);
  enemy->HealthController()->KillThis();  // dead at once, gone 0.1 s later
  // A single frame passes, so the dead enemy's object is still around: the switch must come from
  // its death, not from its removal.
  Frame();
  EXPECT_EQ(ally->TargetEnemy.Get(), second);
  // With the first enemy dead and this one not targetable, no candidate is left and the target
  // becomes null instead of staying on the old one.
  second->IsTargetable = false;
  Frame();
  EXPECT_EQ(ally->TargetEnemy.Get(), nullptr);
  // Nothing hands the newcomer to the ally; it has to be found by a search that keeps running
  // while there is no target.
  TroopController* late = scene->Spawn("ZombieGrunt", false, {5, -1, 0});
  late->HealthController()->SetHealth(1e6);
  Frames(2);
  EXPECT_EQ(ally->TargetEnemy.Get(), late);
}

TEST_F(TroopSkillsTest, ACritChanceBroadcastMakesMeleeHitsCritButNotShots) {
  SetUpPair(0, 0.8f);
  scene->state->SetGameState(State::Store);  // no attacks of their own
  // The troop's own chance is 0 while the skills are given 1, so a crit shows which of the two
  // values a hit rolled on.
  ally->CombatData.CritChance = 0;
  ally->CombatController()->SkillController().SetCritChance01(1);
  auto* melee = static_cast<BasicMeleeSkill*>(FirstSkill(ally));
  double damage = melee->GetDamagePerHit();
  for (int i = 0; i < 3; ++i) melee->ApplyAttack(*enemy);
  EXPECT_DOUBLE_EQ(Taken(enemy), 3 * 2 * damage) << "every hit a crit of x2";

  engine::Prefab shot = Shot(0.1f);
  RangedSkillData data;
  // The data holds a pointer to the prefab, so the prefab must outlive the skill that fires it.
  data.ProjectilePrefabs = {&shot};
  BasicRangedSkill ranged(*ally, 100, data);
  ranged.SetCritChance01(1);
  ally->SetTarget(enemy);
  // The melee hits are already in Taken, so the shot is measured from here.
  double before = Taken(enemy);
  ranged.OnRangedHit();
  // Leaves time for the 0.1 s flight to end. One plain hit of damage, not two, shows that the
  // skill's chance of 1 was ignored.
  Frames(20);
  EXPECT_DOUBLE_EQ(Taken(enemy) - before, ranged.GetDamagePerHit()) << "shots roll on the troop's own chance";
}

TEST_F(TroopSkillsTest, AVolleyLeavesATenthOfAGameSecondApartInRoundRobinEachWithItsShare) {
  SetUpPair(0, 3);
  scene->state->SetGameState(State::Store);
  // A different flight time for each prefab lets the recorded shots tell which prefab they came
  // from.
  engine::Prefab a = Shot(0.2f), b = Shot(0.3f), c = Shot(0.4f);
  RangedSkillData data;
  data.NumberShotsPer = 3;
  data.ProjectilePrefabs = {&a, &b, &c};
  BasicRangedSkill ranged(*ally, 100, data);
  ally->SetTarget(enemy);
  // From here on Shot means this struct and hides the fixture's function of that name, so the
  // prefabs have to be made above.
  struct Shot {
    double at;
    float flight;
    double damage;
  };
  std::vector<Shot> shots;
  // Recording at creation gives the moment a shot leaves, not the moment it lands.
  auto sub = ranged.OnProjectileCreated.Subscribe([&](ProjectileController* p) {
    shots.push_back({engine::Time::time(), p->tweenMotionTime, p->Damage()});
  });
  // At half speed the volley keeps its shape in game time: 0.2 s of real time between shots.
  engine::Time::SetTimeScale(0.5f);
  double start = engine::Time::time();
  ranged.OnRangedHit();
  // At 60 frames a second this is 0.5 s of game time. The last shot leaves at 0.2 s, so the first
  // volley has fully left before the second starts.
  Frames(60);
  ranged.OnRangedHit();
  engine::Time::SetTimeScale(1);
  Frames(60);
  ASSERT_EQ(shots.size(), 6u);
  // A projectile carries its damage as a negative change to health, split evenly over the volley:
  // a hit of 90 would give three shots of -30.
  double share = -ranged.GetDamagePerHit() / 3;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(shots[i].at - start, 0.1 * static_cast<double>(i), 1.0 / 120) << i;
    EXPECT_DOUBLE_EQ(shots[i].damage, share) << i;
  }
  std::vector<float> flights;
  for (const Shot& s : shots) flights.push_back(s.flight);
  EXPECT_EQ(flights, (std::vector<float>{0.2f, 0.3f, 0.4f, 0.2f, 0.3f, 0.4f}));
  // The tolerance absorbs the rounding of adding up thirds.
  EXPECT_NEAR(Taken(enemy), 2 * ranged.GetDamagePerHit(), 1e-6) << "both volleys land whole";
}

TEST_F(TroopSkillsTest, AnAttackWhoseAnimationIsSwitchedOffEndsAndFreesTheTroop) {
  SetUpPair(0, 0.9f);
  BasicSkill* skill = FirstSkill(ally);
  // The attack has to be under way before the animation is switched off, or the checks below would
  // pass without proving anything.
  ASSERT_TRUE(RunUntil([&] { return skill->IsExecuting(); }, 200));
  EXPECT_FALSE(ally->CanExecuteSkill());
  // No frame runs after this call, so the skill must end within the call itself and not on a later
  // update.
  ally->AnimationController()->SetEnabled(false);
  EXPECT_FALSE(skill->IsExecuting());
  EXPECT_TRUE(ally->CanExecuteSkill());
}

TEST_F(TroopSkillsTest, TheAnimationRunsAtItsSlowestFactorAndAFreezeStopsIt) {
  SetUpPair();
  auto* animation = ally->AnimationController();
  ValueMultiplierHelper& speeds = animation->SpeedMultipliers();
  // The tags identify the entries, so a slow and a freeze can be held side by side and each
  // removed without touching the other.
  const void* slow = speeds.GetOrCreateTag("Slow");
  const void* freeze = speeds.GetOrCreateTag("Freeze");
  speeds.AddMultiplier(slow, 0.7f, ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
  EXPECT_FLOAT_EQ(animation->Animator()->speed, 0.7f);
  speeds.AddMultiplier(freeze, 0, ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
  EXPECT_FLOAT_EQ(animation->Animator()->speed, 0);
  // The speed returns to 0.7 and not to 1, because the slow was kept while the freeze outweighed
  // it.
  speeds.RemoveMultiplier(freeze);
  EXPECT_FLOAT_EQ(animation->Animator()->speed, 0.7f);
  speeds.RemoveMultiplier(slow);
  EXPECT_FLOAT_EQ(animation->Animator()->speed, 1);
}

TEST_F(TroopSkillsTest, MeatRaisesHealthAndKnockbackAndGivesTheUnitsHitsAKnockbackAction) {
  SetUpPair();
  BasicSkill* skill = FirstSkill(ally);
  float knockback = skill->KnockbackValue();
  // Replaces the 1e6 from SetUpPair, so that the factor 1.5 gives a round 100 * 1.5 = 150 for both
  // health and maximum.
  ally->HealthController()->SetHealth(100);
  ally->EatMeat(1.5f, 2);
  EXPECT_TRUE(ally->HasMeat);
  EXPECT_EQ(ally->HealthController()->Health, 150);
  EXPECT_EQ(ally->HealthController()->MaxHealth, 150);
  EXPECT_FLOAT_EQ(skill->KnockbackValue(), knockback + 2);
  const auto& actions = ally->AIModule->OnHitActions.Actions();
  ASSERT_EQ(actions.size(), 1u);
  auto* push = dynamic_cast<const KnockbackActionData*>(actions.front().get());
  ASSERT_NE(push, nullptr);
  EXPECT_FLOAT_EQ(push->KnockbackForceInput.value, 2);
  EXPECT_FALSE(push->KnockbackForceInput.useParameter);
  EXPECT_FALSE(push->AllowKnockbackOnlyToSide);
  EXPECT_EQ(push->KnockbackedTroopOutput, nullptr);
  EXPECT_EQ(push->TargetInput.Type(), TargetParameter::TargetType::TROOP_LIST);
  // The push is aimed through the shared on-hit parameter, so it goes to whichever troops a hit
  // reached and not to a fixed target.
  EXPECT_EQ(push->TargetInput.GetUsedParameter(), SkillSystemData::Get().OnHitTargets);
  // The action is removed under the unit's own instance ID, the same source it must have been
  // added with.
  ally->AIModule->OnHitActions.RemoveAction(ally->GetInstanceID(), actions.front());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the unit itself is the action's source";
  EXPECT_TRUE(ally->AIModule->OnHitActions.Actions().empty());
}

TEST_F(TroopSkillsTest, APossessedUnitChangesSidesWithAStatusThatGoesWhenItReturns) {
  SetUpPair();
  std::vector<StatusType> added, removed;
  std::vector<bool> sides;
  auto s1 = enemy->OnStatusAdded.Subscribe([&](Status* s) { added.push_back(s->Type); });
  auto s2 = enemy->OnStatusRemoved.Subscribe([&](Status* s) { removed.push_back(s->Type); });
  auto s3 = enemy->OnSideChanged.Subscribe([&](bool ally) { sides.push_back(ally); });

  // The argument is the side to move to, and a unit cannot change to the side it is already on.
  EXPECT_FALSE(enemy->CanChangeSide(false));
  EXPECT_TRUE(enemy->CanChangeSide(true));
  enemy->ChangeSide(true, false);
  EXPECT_TRUE(enemy->IsAlly);
  // The unit leaves one list and joins the end of the other, so the order here matters.
  EXPECT_EQ(scene->battle.allies, (std::vector<TroopController*>{ally, enemy}));
  EXPECT_TRUE(scene->battle.enemies.empty());
  EXPECT_EQ(enemy->GetKillPositionX(), scene->camera->GetRightBound());
  EXPECT_EQ(added, std::vector<StatusType>{StatusType::POSSESSION_ALLY});
  enemy->ChangeSide(true, false);  // already there: nothing
  EXPECT_EQ(sides, std::vector<bool>{true});

  enemy->ChangeSide(false, false);
  EXPECT_FALSE(enemy->IsAlly);
  EXPECT_EQ(removed, std::vector<StatusType>{StatusType::POSSESSION_ALLY});
  EXPECT_TRUE(enemy->Statuses().empty());
  // Going home only removes the possession status; no second status is added for the enemy side.
  EXPECT_EQ(added.size(), 1u);
  EXPECT_EQ(sides, (std::vector<bool>{true, false}));
  EXPECT_EQ(scene->battle.enemies, std::vector<TroopController*>{enemy});

  enemy->Data.PossessionImmune = true;
  EXPECT_FALSE(enemy->CanChangeSide(true));
  enemy->Data.PossessionImmune = false;
  enemy->HealthController()->KillThis();
  EXPECT_FALSE(enemy->CanChangeSide(true));
}

TEST_F(TroopSkillsTest, AStarTakesBackWhatItGaveSoDamageTakenMeanwhileCanKill) {
  struct Case {
    double takenDuringStar;
    double health, max;
    bool alive;
  };
  scene->state->SetGameState(State::Store);
  // The unit is at 40 of 100 and the star lends 50, giving 90. When it ends the 50 is taken back:
  // 90 - 30 - 50 = 10 survives, while 90 - 50 - 50 falls below zero, which is held at 0 and kills.
  for (Case c : {Case{0, 40, 100, true}, Case{30, 10, 100, true}, Case{50, 0, 100, false}}) {
    TroopController* unit = scene->Spawn("Structure", false, {3, -1, 0});
    auto* h = unit->HealthController();
    h->SetHealth(100);
    h->IncrementHealth(-60);
    unit->EatStar(1, 1, 0.5f, 1);
    ASSERT_EQ(h->Health, 90);
    h->IncrementHealth(-c.takenDuringStar);
    // Long enough for the star to run out.
    Frames(62);
    EXPECT_EQ(h->Health, c.health) << c.takenDuringStar;
    EXPECT_EQ(h->MaxHealth, c.max) << c.takenDuringStar;
    EXPECT_EQ(h->Alive, c.alive) << c.takenDuringStar;
  }
}

TEST_F(TroopSkillsTest, OverlappingFreezesHoldTheUnitForTheLongest) {
  SetUpPair();
  scene->state->SetGameState(State::Store);
  // Without resistance the freezes should last their full length, which the frame counts below
  // rely on.
  enemy->Data.FreezeResistance = 0;
  enemy->FreezeThis(3);
  // The shorter freeze comes second, so it would cut the first one short if the latest call simply
  // won.
  enemy->FreezeThis(1);
  Frames(65);
  EXPECT_TRUE(enemy->Frozen()) << "the longer freeze still runs";
  EXPECT_EQ(enemy->MovementController()->MovementSpeed(), 0);
  // That makes 185 frames, or about 3.08 s at 60 a second: past the longer freeze, but short of
  // the 4 s that adding both together would give.
  Frames(120);
  EXPECT_FALSE(enemy->Frozen());
  EXPECT_GT(enemy->MovementController()->MovementSpeed(), 0);
}

}  // namespace
