// Targeting, troop actions, the skill data loader and the AI module, on
// authored troops in the troop test scene.
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "game/core/sequences/SequenceService.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/skillsystem/actions/AttackActions.h"
#include "game/battle/troops/skillsystem/actions/FlowActions.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/actions/TroopActions.h"
#include "game/battle/troops/skillsystem/data/SkillDataLoader.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/troops/TroopMovementController.h"
#include "tests/game/battle/troops/skillsystem/SkillTestSupport.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using troop_tests::TroopSceneTest;

// Shared ground for the tests on real troops: a source troop that is spawned on demand, a
// container for the results of searches, and one output key. Several fixtures further down build
// on it.
class SkillTroopsTest : public TroopSceneTest {
 protected:
  // An ally Ninja at x 0 whose AI module is the source; enemies at `xs` join in order.
  TroopAIModule& Source() {
    // Spawns the Ninja on the first call and returns the same module afterwards, so a test decides
    // by its first call when the Ninja joins, and tests that never call it do not have one on the
    // field.
    if (!source) source = scene->Spawn("Ninja", true, {0, -1, 0});
    return *source->AIModule;
  }
  std::vector<TroopController*> Enemies(std::initializer_list<float> xs) {
    std::vector<TroopController*> enemies;
    // Nothing holds these grunts in place, so the tests using them search and act before letting a
    // frame pass.
    for (float x : xs) enemies.push_back(scene->Spawn("ZombieGrunt", false, {x, -1, 0}));
    return enemies;
  }
  TroopController* Found(const TroopParameter& key) { return parameters.GetParameter(&key).Get(); }

  TroopController* source = nullptr;
  ParametersContainer parameters;
  TroopParameter output{"Output"};
};

// Ninja half width 0.4, grunts 0.45: a grunt at x has gap x − 0.85.
TEST_F(SkillTroopsTest, SingleTroopSearchesBreakTiesByJoiningOrderAndHonourRanges) {
  Source();
  // The gaps are 3.0, 2.0, 2.0 and, behind the Ninja, 2.0 again. The three equal ones make the
  // order of joining decide.
  auto enemies = Enemies({3.85f, 2.85f, 2.85f, -2.85f});
  ClosestTroop closest;
  closest._maxRange = 100.0f;
  closest._targetOutput = &output;
  EXPECT_TRUE(closest.TryFindTarget(Source(), parameters));
  EXPECT_EQ(Found(output), enemies[1]) << "the earlier of two equal gaps; the one behind is ignored";
  // The grunt behind now takes part with the same gap of 2.0, but an equal gap does not replace
  // the one found earlier.
  closest._allowBehindTargeting = true;
  EXPECT_TRUE(closest.TryFindTarget(Source(), parameters));
  EXPECT_EQ(Found(output), enemies[1]) << "behind, but not closer";

  FurthestTroop furthest;
  furthest._maxRange = 100.0f;
  furthest._minRange = 2.0f;
  furthest._targetOutput = &output;
  EXPECT_TRUE(furthest.TryFindTarget(Source(), parameters));
  EXPECT_EQ(Found(output), enemies[0]);
  // Just above the largest gap of 3.0, so nobody qualifies. The output still holds the troop of
  // the search before, which is what makes the check for a cleared key meaningful.
  furthest._minRange = 3.01f;
  EXPECT_FALSE(furthest.TryFindTarget(Source(), parameters));
  EXPECT_FALSE(parameters.IsParameterSet(&output)) << "a failed search leaves no stale output";

  FirstInRange first;
  // Leaves out the first grunt to join, whose gap is 3.0, so the answer is the first one that is
  // in range and not simply the first on the field.
  first._maxRange = 2.5f;
  first._targetOutput = &output;
  EXPECT_TRUE(first.TryFindTarget(Source(), parameters));
  EXPECT_EQ(Found(output), enemies[1]);
}

TEST_F(SkillTroopsTest, AllTroopsWithinRangeKeepTheClosestAmountReplacingTheFurthestHeld) {
  Source();
  // With room for two, taken in joining order: 5 and 3 are held, 4 pushes out 5, and 1 pushes out
  // 4. That leaves 3 and then 1, so the list is not sorted by distance and callers must not take
  // its first entry for the closest.
  auto enemies = Enemies({5, 3, 4, 1});
  TroopListParameter found("Found");
  IntParameter amount("Amount");
  Vector3Parameter at("At");
  parameters.SetParameter(&at, engine::Vector3{0, -1, 0});
  parameters.SetParameter(&amount, int32_t{2});
  AllTroopWithinRange within;
  within._targetsSide = TroopSide::ENEMY;
  within._targetInput = TargetParameter(&at);
  within._rangeInput = 10.0f;
  within._targetAmountInput = &amount;
  within._targetsOutput = &found;
  EXPECT_TRUE(within.TryFindTarget(Source(), parameters));
  EXPECT_EQ(Snapshot(*parameters.GetParameter(&found)), (std::vector<TroopController*>{enemies[1], enemies[3]}));

  within._targetAmountInput = nullptr;
  // Even the grunt at x 1 is out of reach now. The search fails, yet it writes an empty list over
  // the old one, where the single-troop searches above remove their key instead.
  within._rangeInput = 0.5f;
  EXPECT_FALSE(within.TryFindTarget(Source(), parameters));
  EXPECT_TRUE(parameters.GetParameter(&found)->empty());
  EXPECT_TRUE(parameters.IsParameterSet(&found)) << "an empty list is written";
}

// A group built in code may hold an empty slot: reaching it is an error, not a crash;
// the slots before it still run and a group that stops earlier never reaches it.
TEST_F(SkillTroopsTest, AnEmptySlotOfATargetingGroupIsAnErrorWhenReached) {
  auto self = std::make_shared<Self>();
  self->_self = &output;
  auto nobody = std::make_shared<ClosestTroop>();  // no enemy on the field
  nobody->_maxRange = 100.0f;
  nobody->_targetOutput = &output;
  AndGroupTargeting all;
  all._targetings = {self, nullptr};
  // An "and" group goes on after a success, so it runs the first slot and then meets the empty
  // one. The output written by the first slot stays, as a group does not undo what ran before the
  // error.
  EXPECT_THROW(all.TryFindTarget(Source(), parameters), engine::InvalidOperation);
  EXPECT_TRUE(parameters.IsParameterSet(&output)) << "the slot before it ran";
  OrGroupTargeting any;
  // An "or" group goes on only after a failure, which is why the search that finds nobody has to
  // come first here for the empty slot to be reached.
  any._targetings = {nobody, nullptr};
  EXPECT_THROW(any.TryFindTarget(Source(), parameters), engine::InvalidOperation);
  any._targetings = {self, nullptr};
  EXPECT_TRUE(any.TryFindTarget(Source(), parameters)) << "stopped before the empty slot";
}

TEST_F(SkillTroopsTest, ABoundTargetingOfBothSidesIsTheOpposingEdge) {
  Vector3Parameter point("Point");
  BoundTargeting bound;
  // The source is an ally, so the opposing edge is the right bound, shifted by the enemy offset: x
  // is the bound minus 1, and y is the 3 of that offset. With the ally side it is the left bound
  // plus 1. Both offsets point inward from their edge.
  bound._side = TroopSide::BOTH;
  bound._allyOffset = {1, 2, 0};
  bound._enemyOffset = {-1, 3, 0};
  bound._positionOutput = &point;
  EXPECT_TRUE(bound.TryFindTarget(Source(), parameters));
  EXPECT_EQ(parameters.GetParameter(&point).x, scene->camera->GetRightBound() - 1);
  EXPECT_EQ(parameters.GetParameter(&point).y, 3);
  bound._side = TroopSide::ALLY;
  EXPECT_TRUE(bound.TryFindTarget(Source(), parameters));
  EXPECT_EQ(parameters.GetParameter(&point).x, scene->camera->GetLeftBound() + 1);
}

TEST_F(SkillTroopsTest, OneModifierObjectGoesOnEveryTargetAndComesOffByIdentity) {
  auto enemies = Enemies({3, 4, 5});
  auto targets = std::make_shared<TroopList>(enemies.begin(), enemies.end());
  auto shared = std::make_shared<ParametersContainer>();
  TroopListParameter list("List");
  StatModifierParameter made("Made");
  // The list is passed by shared pointer under the key that both the adding and the removing
  // action use as their target.
  shared->SetParameter(&list, targets);
  SetStatModifierActionData add;
  add.Stat = StatNames::SPEED;
  add.TargetInput = TargetParameter(&list);
  add.StatAmountInput = 0.5;
  add.StatModifierTypeInput = StatModType::PercentAdd;
  add.StatModifierOutput = &made;
  const double speed = enemies[0]->StatsModule->GetStatValue(StatNames::SPEED);
  // The third reference is the Ninja's own stats; the removal further down passes null there and
  // works without it.
  auto action = add.CreateAction({&Source(), &Source(), Source().Troop().StatsModule.get(), &Source(), std::nullopt},
                                 shared);
  action->Initialize({});
  (void)action->StartAsync();
  // A percentage of 0.5 makes the speed 1.5 times the base. The base was read from the first grunt
  // before the action, and holds for all three as they are of one kind.
  for (TroopController* enemy : enemies) EXPECT_DOUBLE_EQ(enemy->StatsModule->GetStatValue(StatNames::SPEED), speed * 1.5);
  // A new list with only the first grunt narrows the removal to it. The modifier is found through
  // the `made` key that the first action filled, so the same object comes off one troop and stays
  // on the others.
  shared->SetParameter(&list, std::make_shared<TroopList>(TroopList{enemies[0]}));
  RemoveStatModifierActionData remove;
  remove.Stat = StatNames::SPEED;
  remove.TargetInput = TargetParameter(&list);
  remove.StatModifierInput = &made;
  auto removal = remove.CreateAction({&Source(), &Source(), nullptr, &Source(), std::nullopt}, shared);
  removal->Initialize({});
  (void)removal->StartAsync();
  EXPECT_DOUBLE_EQ(enemies[0]->StatsModule->GetStatValue(StatNames::SPEED), speed);
  EXPECT_DOUBLE_EQ(enemies[1]->StatsModule->GetStatValue(StatNames::SPEED), speed * 1.5);
}

TEST_F(SkillTroopsTest, BadSkillDataIsRefusedWithAMessageNamingAssetSkillAndField) {
  // Each pair is a module text and a part of the message it must cause. Some check the whole chain
  // from asset to field, others only the end that sets them apart.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Skills":[{"Name":"S","Condition":{"$type":"AndGroupConditionData","_conditions":[null]}}]})",
       "Troops/Definitions/Bad, skill [S], field Slot: an empty condition slot"},
      {R"({"Skills":[{"Name":"S","Actions":[{"$type":"NoSuchActionData"}]}]})",
       "Troops/Definitions/Bad, skill [S], field Actions[0]: unknown action \"$type\""},
      {R"({"Skills":[{"Name":"S","Actions":[{"$type":"SetStatModifierActionData","Stat":"HEALTH",
           "TargetInput":{"Troop":"Skills/Parameters/NinjaTarget"}}]}]})",
       "field Stat: no troop holds this stat"},
      {R"({"Skills":[{"Name":"S","Cooldown":"Skills/Parameters/NoSuchKey"}]})", "field Cooldown: no parameter asset"},
      {R"({"Skills":[{"Name":"S","Cooldown":"Skills/Parameters/NinjaTarget"}]})", "holds another type"},
      {R"({"Skills":[{"Name":"S","Targeting":{"$type":"ClosestTroop"}}]})", "field _targetOutput: an output"},
  };
  // The texts are valid JSON, so Parse succeeds and the refusal comes from their content. Each one
  // holds a single skill, and after an error the module must come back with no skills at all
  // instead of a half-read one.
  for (auto [text, said] : cases) {
    std::string error;
    TroopAIModuleData data = SkillDataLoader::ReadAIModule(*engine::json::Parse(text), "Troops/Definitions/Bad", &error);
    EXPECT_NE(error.find(said), std::string::npos) << error;
    EXPECT_TRUE(data.Skills.empty());
  }
}

// A definition whose key the troop's balancing dictionary lacks spawns without
// its skills, says so once, and the troop stands as its kind does by hand.
TEST_F(SkillTroopsTest, ATroopWhoseParametersAreMissingFightsWithoutItsSkills) {
  std::string error;
  // Borrows the Ninja's ID and controller, so the probe troop looks up the Ninja's balancing
  // values, and replaces just the AI module.
  const ScriptableTroop* ninja = TroopLibrary::Get("Troops/Definitions/Ninja");
  auto troop = std::make_unique<ScriptableTroop>();
  troop->ID = ninja->ID;
  troop->troopController = ninja->troopController;
  troop->AIModule = SkillDataLoader::ReadAIModule(
      *engine::json::Parse(R"({"Skills":[{"Name":"S","ConfigParameters":{"NoSuchKey":"Skills/Parameters/SlashCooldown"}}]})"),
      "Troops/Definitions/Ninja", &error);
  // The loader accepts the text: whether the balancing dictionary has the key is settled when a
  // troop is set up, not when the definition is read.
  ASSERT_TRUE(error.empty()) << error;
  // Two units of one definition, because a single one could not show whether the warning is given
  // once or for each spawn.
  for (float x : {0.0f, 0.5f}) {
    TroopController* unit = troop->InitializeTroop(troop->InstantiateTroop(), true, 100, 1, 1);
    unit->GetTransform().SetPosition({x, -1, 0});
    EXPECT_FALSE(unit->AIModule->Debug_ShouldUse());
  }
  EXPECT_NO_THROW(Frames(30));
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  // Counts only the messages with "lacks", so other warnings logged along the way do not disturb
  // the result.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("lacks") != std::string::npos; }),
            1);
}

}  // namespace

namespace {

// Builds troops whose skills are put together in code, with probes writing to the journal, so the
// order of selection and execution can be read from the events.
class TroopAIModuleTest : public SkillTroopsTest {
 protected:
  // The targeting is NoTarget, which leaves the condition and the cooldown to decide when the
  // skill is ready. A null cooldown key means the skill may run again right away.
  SkillDataPtr Skill(const std::string& name, ConditionDataPtr condition, ActionDataList actions,
                     const FloatParameter* cooldown = nullptr) {
    auto data = std::make_shared<SkillData>();
    data->Name = name;
    data->Cooldown = cooldown;
    data->Condition = std::move(condition);
    data->Targeting = std::make_shared<NoTarget>();
    data->Actions = std::move(actions);
    return data;
  }
  TroopController* Unit(TroopAIModuleData data) {
    const ScriptableTroop* ninja = TroopLibrary::Get("Troops/Definitions/Ninja");
    // Held by the fixture so that it lasts as long as the unit made from it. A second call in the
    // same test would destroy the definition of the first unit.
    definition = std::make_unique<ScriptableTroop>();
    definition->ID = "Probe";
    definition->troopController = ninja->troopController;
    definition->AIModule = std::move(data);
    TroopController* unit = definition->InitializeTroop(definition->InstantiateTroop(), true, 100, 1, 1);
    unit->GetTransform().SetPosition({-5, -1, 0});
    return unit;
  }

  std::unique_ptr<ScriptableTroop> definition;
  skill_tests::Journal journal;
  FloatParameter cooldown{"Cooldown"};
};

// Only one skill runs at a time and the list decides; the cooldown, which an
// action may set, counts from the end of the execution.
TEST_F(TroopAIModuleTest, TheFirstReadySkillWinsAndItsCooldownCountsFromItsEnd) {
  // The cooldown key is empty until this action runs as the first step of the skill it belongs to,
  // so the 2 seconds are set by the execution they follow.
  auto setCooldown = std::make_shared<SetFloatParameterData>();
  setCooldown->_parameter = &cooldown;
  setCooldown->_value = 2.0f;
  TroopAIModuleData data;
  // Both conditions always hold, so the order in the list settles who starts. The wait keeps the
  // first skill active for half a second, long enough to see that the second does not start beside
  // it.
  data.Skills = {Skill("First", std::make_shared<AlwaysTrueData>(),
                       {setCooldown, std::make_shared<skill_tests::ProbeData>(journal, "first"),
                        std::make_shared<WaitActionData>(0.5f)},
                       &cooldown),
                 Skill("Second", std::make_shared<AlwaysTrueData>(),
                       {std::make_shared<skill_tests::ProbeData>(journal, "second")})};
  TroopController* unit = Unit(std::move(data));
  Frames(2);
  ASSERT_EQ(journal.events, (std::vector<std::string>{"start first"}));
  EXPECT_TRUE(unit->AIModule->HasActiveSkill());
  ASSERT_TRUE(RunUntil([&] { return !unit->AIModule->HasActiveSkill(); }, 120));
  // Read after the skill has ended, so it holds the end and not the start. A cooldown counted from
  // the start would be over about 1.5 s after this moment and fail the lower limit of 2.0 below.
  const double ended = unit->AIModule->Skills()[0]->LastExecution();
  // The second skill ends at once: it runs in every idle frame until the first is up again.
  ASSERT_TRUE(RunUntil([&] { return journal.events.size() > 1 && journal.events.back() == "start first"; }, 300));
  EXPECT_GE(engine::Time::time() - ended, 2.0);
  // The upper limit leaves a thirtieth of a second, since readiness is noticed on a frame and not
  // at the exact moment.
  EXPECT_LT(engine::Time::time() - ended, 2.0 + 1.0 / 30);
  EXPECT_GT(std::count(journal.events.begin(), journal.events.end(), "start second"), 100);
}

TEST_F(TroopAIModuleTest, AnInterruptCleansUpTheExecutionOnceAndFreesTheModuleWhenItsSequenceEnds) {
  TroopAIModuleData data;
  // The long wait in the middle holds the sequence there, so the interrupt finds one probe
  // finished and one not yet started.
  data.Skills = {Skill("Long", std::make_shared<AlwaysTrueData>(),
                       {std::make_shared<skill_tests::ProbeData>(journal, "one"), std::make_shared<WaitActionData>(5.0f),
                        std::make_shared<skill_tests::ProbeData>(journal, "three")})};
  TroopController* unit = Unit(std::move(data));
  unit->AIModule->Interrupt();  // nothing runs yet: nothing happens
  Frames(2);
  ASSERT_TRUE(unit->AIModule->HasActiveSkill());
  unit->AIModule->Interrupt();
  Frames(2);
  // Both probes are cleaned up exactly once, including the one whose turn never came. An action's
  // Cleanup therefore has to cope with an Execute that was not called.
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "cleanup one"), 1);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "cleanup three"), 1);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "start three"), 0);
}

// An idle troop whose stop-movement condition holds blocks itself within 0.1 s.
TEST_F(TroopAIModuleTest, AnIdleTroopStopsWalkingWhileItsStopMovementConditionHolds) {
  TroopAIModuleData data;
  data.StopMovementCondition = std::make_shared<AlwaysTrueData>();
  // An empty "or" group never holds, so this skill never starts and the troop stays idle, which is
  // the state in which the stop condition is looked at.
  data.Skills = {Skill("Never", std::make_shared<OrGroupConditionData>(), {})};
  TroopController* unit = Unit(std::move(data));
  Frames(8);
  EXPECT_TRUE(unit->MovementController()->IsBlocked());
}

// A troop destroyed mid-skill takes its sequence with it; nothing runs on it afterwards.
TEST_F(TroopAIModuleTest, ADestroyedTroopCancelsItsRunningSequence) {
  TroopAIModuleData data;
  data.Skills = {Skill("Long", std::make_shared<AlwaysTrueData>(),
                       {std::make_shared<WaitActionData>(1.0f), std::make_shared<skill_tests::ProbeData>(journal, "late")})};
  TroopController* unit = Unit(std::move(data));
  // Enough for the skill to start and enter its wait of one second.
  Frames(2);
  engine::Object::Destroy(&unit->GetGameObject());
  // Runs past the end of that wait. Had the sequence survived its troop, the second action would
  // have started by now and written to the journal.
  EXPECT_NO_THROW(Frames(90));
  EXPECT_TRUE(journal.events.empty());
  EXPECT_FALSE(SequenceServiceExtensions::GetSequenceService()->HasRunningSequences());
}

}  // namespace

namespace {

// The Count's bite: while it lands his own hits knock back (added to his
// on-hit actions and removed again), and each bite hastens him.
TEST_F(SkillTroopsTest, TheCountsBiteHastensHimAndLeavesNoOnHitActionsBehind) {
  TroopController* count = scene->Spawn("TheCount", false, {1.2f, -1, 0});
  // Makes sure the definition was loaded with usable skills; otherwise the wait below would run
  // out without telling why.
  ASSERT_TRUE(count->AIModule->Debug_ShouldUse());
  TroopController* victim = scene->Spawn("Caveman", true, {0.2f, -1, 0});
  // So much health that the victim is still standing when the bite has done its work.
  victim->HealthController()->SetHealth(1e6);
  const double speed = count->StatsModule->GetStatValue(StatNames::SPEED);
  // The raised speed is the sign that a bite has landed. By then the temporary on-hit actions must
  // be gone again, or every later hit of his would knock back as well.
  ASSERT_TRUE(RunUntil([&] { return count->StatsModule->GetStatValue(StatNames::SPEED) > speed; }, 300));
  EXPECT_TRUE(count->AIModule->OnHitActions.Actions().empty());
  EXPECT_LT(victim->HealthController()->Health, 1e6);
}

}  // namespace

namespace {

// Runs single action records against real troops, outside a skill. The records read and write
// `shared`, not the `parameters` container of the base fixture, because actions take their
// container by shared pointer.
class AttackActionsTest : public SkillTroopsTest {
 protected:
  // Follows the order that a hand-driven action needs: create, Initialize, then StartAsync.
  // Passing `stats` replaces the Ninja's numbers with fixed ones, while the other references stay
  // with the Ninja.
  void Run(const IActionData& record, IStatHolder* stats = nullptr) {
    ActionReferences references{&Source(), &Source(), stats ? stats : Source().Troop().StatsModule.get(), &Source(),
                                std::nullopt};
    auto action = record.CreateAction(references, shared);
    action->Initialize({});
    (void)action->StartAsync();
  }
  Parameters shared = std::make_shared<ParametersContainer>();
  TroopParameter target{"Target"};
};

TEST_F(AttackActionsTest, AnAlwaysCriticalAttackDealsTheSourcesDamageTimesItsCritMultiplier) {
  TroopController* wall = scene->Target(3, 1000);
  shared->SetParameter(&target, TroopRef(wall));
  AttackActionData attack;
  // Takes chance out of the result, so the health left can be worked out exactly from two stats
  // read beforehand.
  attack.ShouldAlwaysCrit = true;
  attack.ApplyOnHit = false;
  attack.TargetInput = TargetParameter(&target);
  const double damage = Source().Troop().StatsModule->GetStatValue(StatNames::DAMAGE);
  const double multiplier = Source().Troop().StatsModule->GetStatValue(StatNames::CRIT_MULTIPLIER);
  Run(attack);
  EXPECT_DOUBLE_EQ(wall->HealthController()->Health, 1000 - damage * multiplier);
}

// Damage per second is multiplier × damage to the nearest integer, halves to even.
TEST_F(AttackActionsTest, DamageOverTimeOfOneIdRefreshesOrStacksOnTheTroop) {
  TroopController* wall = scene->Target(3, 1000);
  shared->SetParameter(&target, TroopRef(wall));
  FloatParameter multiplier("Multiplier"), tick("Tick"), duration("Duration");
  // Left unset at first, so it reads false and the second run refreshes instead of stacking.
  BoolParameter stacks("Stacks");
  shared->SetParameter(&multiplier, 0.5f);
  shared->SetParameter(&tick, 0.5f);
  shared->SetParameter(&duration, 3.0f);
  DOTActionData dot;
  dot.Id = "Poison";
  dot.TargetInput = TargetParameter(&target);
  dot.DamageMultiplierInput = &multiplier;
  dot.TickRateInput = &tick;
  dot.DurationInput = &duration;
  dot.CanStack = &stacks;
  skill_tests::FakeUnit stats;
  stats.damage = 25;
  // Looks the effects up anew each time, so a second component added by a later run would show in
  // the count.
  auto effects = [&] { return wall->GetGameObject().GetComponentsInChildren<SimpleDOTController>(true); };
  Run(dot, &stats);
  Frame();
  ASSERT_EQ(effects().size(), 1u);
  // 0.5 × 25 is 12.5, which rounds to the even 12.
  EXPECT_DOUBLE_EQ(effects()[0]->DamagePerSecond(), 12);
  Run(dot, &stats);
  Frame();
  ASSERT_EQ(effects().size(), 1u) << "the same id refreshes the effect the troop carries";
  EXPECT_DOUBLE_EQ(effects()[0]->DamagePerSecond(), 12);
  shared->SetParameter(&stacks, true);
  Run(dot, &stats);
  Frame();
  ASSERT_EQ(effects().size(), 1u);
  // Stacking adds the rounded amounts, 12 + 12. Adding first and rounding afterwards would give
  // 25.
  EXPECT_DOUBLE_EQ(effects()[0]->DamagePerSecond(), 24);
}

TEST_F(AttackActionsTest, KnockbackPushesTowardTheTroopsOwnSideUpToTheCameraBound) {
  TroopController* ally = scene->Spawn("Caveman", true, {-3, -1, 0});
  ally->MovementController()->AddMovementBlocker(this);  // it stands where it lands
  TroopListParameter pushed("Pushed");
  shared->SetParameter(&target, TroopRef(ally));
  // The force of 10 is more than the room the ally has, so it ends one unit inside the left camera
  // bound, on its own side, instead of leaving the view.
  KnockbackActionData knockback(TargetParameter(&target), 10, false, &pushed);
  Run(knockback);
  Frames(40);
  EXPECT_FLOAT_EQ(ally->Position().x, scene->camera->GetLeftBound() + 1);

  FloatParameter force("Force");
  ally->GetTransform().SetPosition({-3, -1, 0});
  // The literal force of 10 is still in the record, but the flag sends the read to the empty key,
  // so the force is 0 and the ally stays at -3.
  knockback.KnockbackForceInput.useParameter = true;
  knockback.KnockbackForceInput.parameter = &force;  // holds nothing: reads 0
  // Removes the list of the first run, so that the entry checked at the end can only come from the
  // second.
  shared->RemoveParameter(&pushed);
  Run(knockback);
  Frames(40);
  EXPECT_FLOAT_EQ(ally->Position().x, -3);
  EXPECT_EQ(Snapshot(*shared->GetParameter(&pushed)), (std::vector<TroopController*>{ally})) << "written all the same";
}

}  // namespace

namespace {

TEST_F(AttackActionsTest, AnInstantiatedObjectLivesUntilItsLifetimeOrTheSkillsCancellation) {
  Vector3Parameter at("At");
  GameObjectParameter made("Made");
  shared->SetParameter(&at, engine::Vector3{2, -1, 0});
  InstantiateActionData instantiate;
  instantiate.Prefab = "Skills/Effects/Smoke";
  // Added to the target point at y -1, it puts the smoke at y 0.
  instantiate.PositionOffset = {0, 1, 0};
  instantiate.TargetInput = TargetParameter(&at);
  instantiate.GameObjectOutput = &made;
  ActionReferences references{&Source(), &Source(), nullptr, &Source(), std::nullopt};
  auto action = instantiate.CreateAction(references, shared);
  action->Initialize({});
  (void)action->StartAsync();
  engine::GameObject* smoke = shared->GetParameter(&made).Get();
  ASSERT_NE(smoke, nullptr);
  EXPECT_FLOAT_EQ(smoke->GetTransform().Position().y, 0);
  Frames(120);
  EXPECT_NE(shared->GetParameter(&made).Get(), nullptr) << "a lifetime of 0 leaves it in place";
  // Called directly, as when a skill is cancelled. The object goes by the end of the next frame,
  // although its lifetime of 0 would have left it in place.
  action->Cleanup();
  Frame();
  EXPECT_EQ(shared->GetParameter(&made).Get(), nullptr) << "gone with the cancelled skill";

  // Reuses the key for an unrelated object, so the destroying action depends on nothing that the
  // instantiating one set up.
  shared->SetParameter(&made, engine::Ref<engine::GameObject>(engine::GameObject::Create("Other")));
  DestroyActionData destroy;
  destroy.GameObjectInput = &made;
  // A second reference, because the action empties the key at once and the object's end, one frame
  // later, could not be observed through it.
  engine::Ref<engine::GameObject> other = shared->GetParameter(&made);
  auto destruction = destroy.CreateAction(references, shared);
  destruction->Initialize({});
  (void)destruction->StartAsync();
  EXPECT_FALSE(shared->IsParameterSet(&made));
  Frame();
  EXPECT_EQ(other.Get(), nullptr);
}

}  // namespace

namespace {

// A targeting asked a position of a troop list throws at every check: the
// troop goes on without that skill, said once.
TEST_F(TroopAIModuleTest, ASkillWhoseCheckThrowsIsSkippedAndSaidOnce) {
  TroopListParameter list("List"), found("Found");
  auto within = std::make_shared<AllTroopWithinRange>();
  // A list target refuses to give a position, and this search needs one as its centre, so each
  // attempt throws.
  within->_targetInput = TargetParameter(&list);
  within->_targetsOutput = &found;
  // Put together by hand because the Skill helper sets NoTarget, which would not throw.
  auto data = std::make_shared<SkillData>();
  data->Name = "Broken";
  data->Condition = std::make_shared<AlwaysTrueData>();
  data->Targeting = within;
  TroopAIModuleData module;
  // The broken skill comes first, so the probe can start only if the module moves on past the
  // exception within its list.
  module.Skills = {data, Skill("Fine", std::make_shared<AlwaysTrueData>(),
                               {std::make_shared<skill_tests::ProbeData>(journal, "fine")})};
  Unit(std::move(module));
  EXPECT_NO_THROW(Frames(30));
  EXPECT_FALSE(journal.events.empty()) << "the next skill still runs";
  // The skill is tried again and again over the 30 frames, yet its warning may appear once; the
  // filter on its name keeps other warnings out of the count.
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("Skill [Broken] cannot be checked") != std::string::npos; }),
            1);
}

}  // namespace
