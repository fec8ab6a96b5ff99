// Simple and targeted projectiles and the projectile action, on authored
// troops in the troop test scene (whose context holds the projectile service).
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/data/SkillDataLoader.h"
#include "game/battle/troops/skillsystem/actions/AttackActions.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/projectiles/GenericProjectile.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileActions.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"
#include "game/battle/troops/TroopController.h"
#include "game/kernel/BaseGameContext.h"
#include "tests/game/battle/troops/skillsystem/SkillTestSupport.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

// Shared ground for the projectile tests: the service from the running context, one data record
// for each of two projectile kinds, and a log of hits. hitLists is indexed by the order of the
// Hits calls, not by the order of spawning, so a test that spawns several projectiles has to keep
// the two apart.
class ProjectilesTest : public troop_tests::TroopSceneTest {
 protected:
  void SetUp() override {
    TroopSceneTest::SetUp();
    service = BaseGameContext::Get<ProjectileService>();
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use the
    // service without checking it again.
    ASSERT_NE(service, nullptr);
  }
  // Spawns the grunts in the order given and returns them in that order, so an index is also the
  // joining order that the hit order depends on.
  std::vector<TroopController*> Enemies(std::initializer_list<float> xs) {
    std::vector<TroopController*> enemies;
    for (float x : xs) {
      enemies.push_back(scene->Spawn("ZombieGrunt", false, {x, -1, 0}));
      enemies.back()->MovementController()->AddMovementBlocker(this);  // they stand where they are put
    }
    return enemies;
  }
  // Records the projectile's hits into the next entry of hitLists.
  void Hits(AProjectile& projectile) {
    // The handler holds the list by shared pointer, so a test can still read the hits after the
    // projectile is gone. A hit without a troop is recorded too, as a null entry.
    auto hits = std::make_shared<std::vector<TroopController*>>();
    projectile.attachments.push_back(projectile.onHit.Subscribe([hits](TroopController* t) { hits->push_back(t); }));
    hitLists.push_back(hits);
  }

  ProjectileService* service = nullptr;
  SimpleProjectileSO simple;
  TargetedProjectileSO targeted;
  std::vector<std::shared_ptr<std::vector<TroopController*>>> hitLists;
};

TEST_F(ProjectilesTest, ASimpleProjectileWithoutHitsGoesOnItsFirstFrame) {
  auto* projectile = service->SpawnProjectile<SimpleProjectile>("Shot", {0, -1, 0}, simple);
  // The last argument is the number of hits the projectile may make. With 0 it has nothing left to
  // do, and ends although it touched no one and its flight has barely begun.
  projectile->Launch(TroopSide::ENEMY, {1, 0, 0}, 0);
  Frame();
  EXPECT_EQ(service->LiveCount(), 0u);
}

// ApplyOnTroops walks a side from its last joiner to its first.
TEST_F(ProjectilesTest, ASimpleProjectileHitsAsManyTroopsAsItsCountInTheSidesWalkingOrder) {
  // All three stand within 0.1 of the projectile and so well inside the radius of 1. The count of
  // 2 decides who is hit: the last two to join, and never the first.
  auto enemies = Enemies({2.0f, 2.1f, 2.2f});
  simple.HitRadius = 1;
  auto* projectile = service->SpawnProjectile<SimpleProjectile>("Shot", {2.1f, -1, 0}, simple);
  Hits(*projectile);
  // A direction of zero keeps the projectile where it was spawned.
  projectile->Launch(TroopSide::ENEMY, {0, 0, 0}, 2);
  Frame();
  EXPECT_EQ(*hitLists[0], (std::vector<TroopController*>{enemies[2], enemies[1]}));
  EXPECT_EQ(service->LiveCount(), 0u) << "gone in the frame its count ran out";
}

TEST_F(ProjectilesTest, ADirectionOfLengthTwoDoublesTheSpeed) {
  simple.Speed = 3;
  auto* one = service->SpawnProjectile<SimpleProjectile>("One", {0, 0, 0}, simple);
  auto* two = service->SpawnProjectile<SimpleProjectile>("Two", {0, 0, 0}, simple);
  // The direction is used as given, not normalized, so its length multiplies Speed. No enemies are
  // spawned, so the one allowed hit is not used up and both projectiles are still there to be
  // compared after six frames.
  one->Launch(TroopSide::ENEMY, {1, 0, 0}, 1);
  two->Launch(TroopSide::ENEMY, {2, 0, 0}, 1);
  Frames(6);
  EXPECT_FLOAT_EQ(two->gameObject->GetTransform().Position().x, 2 * one->gameObject->GetTransform().Position().x);
}

TEST_F(ProjectilesTest, ATargetedProjectileFollowsItsTargetAndAGoneTargetStillTakesOneHarmlessHit) {
  auto enemies = Enemies({4, 5});
  targeted.Movemement = TargetedProjectileSO::MovementType::MOVE;
  targeted.TweenMotionDuration = 0.5f;
  auto* chasing = service->SpawnProjectile<TargetedProjectile>("Axe", {0, -1, 0}, targeted);
  Hits(*chasing);
  // A fixed seed makes the draws during the launches the same on every run.
  engine::SeededRandom random(3);
  chasing->Launch(enemies[0], random);
  Frames(10);
  enemies[0]->GetTransform().SetPosition({4.5f, -1, 0});  // moves half a unit in flight
  // The hit has to come within 60 frames although the target moved after the launch, and it has to
  // be the only one, on that same troop.
  RunUntil([&] { return !hitLists[0]->empty(); }, 60);
  ASSERT_EQ(*hitLists[0], (std::vector<TroopController*>{enemies[0]}));

  auto* orphan = service->SpawnProjectile<TargetedProjectile>("Axe", {0, -1, 0}, targeted);
  Hits(*orphan);
  orphan->Launch(enemies[1], random);
  Frames(5);
  // The target goes while the projectile is on its way. The flight still ends in one hit, but it
  // carries a null troop, so whoever subscribes to onHit must be ready for null.
  engine::Object::Destroy(&enemies[1]->GetGameObject());
  EXPECT_NO_THROW(RunUntil([&] { return !hitLists[1]->empty(); }, 60));
  ASSERT_EQ(hitLists[1]->size(), 1u);
  EXPECT_EQ(hitLists[1]->front(), nullptr) << "the gone target reads as none";
  EXPECT_EQ(service->LiveCount(), 0u);

  auto* empty = service->SpawnProjectile<TargetedProjectile>("Axe", {0, -1, 0}, targeted);
  Hits(*empty);
  // No frame runs before the checks, so the projectile has to end inside Launch itself. Unlike a
  // target lost in flight, a target missing from the start gives no hit at all.
  empty->Launch(nullptr, random);
  EXPECT_EQ(service->LiveCount(), 0u) << "nothing to fly at: gone at once";
  EXPECT_TRUE(hitLists[2]->empty());
}

// A sequence runs once: every hit of a multi-hit projectile gets on-hit actions of its own.
TEST_F(ProjectilesTest, EveryHitOfAMultiHitProjectileRunsItsOwnOnHitActions) {
  // The grunts stand 0.2 apart and the hit radius below is 0.5, so both can be struck in the same
  // frame or close to it. That is when hits sharing one sequence or one stored target would get in
  // each other's way.
  auto enemies = Enemies({3.0f, 3.2f});
  TroopParameter hit("Hit");
  auto attack = std::make_shared<AttackActionData>();
  attack->TargetInput = TargetParameter(&hit);
  attack->ApplyOnHit = false;
  auto launcher = std::make_shared<SimpleProjectileLauncher>();
  launcher->_projectileData.HitRadius = 0.5f;
  launcher->_directionInput = engine::Vector3{1, 0, 0};
  launcher->_hitAmountInput = 2;
  // Ties the hit to its consequences: the launcher sends the prefab along +x with two hits
  // allowed, each hit writes its troop under the `hit` key, and the attack in ActionsOnHit takes
  // its target from that same key.
  ProjectileActionData data;
  data.ProjectileLauncher = launcher;
  data.Prefab = "Shuriken";
  data.IsSpawnPositionWorldSpace = true;
  data.SpawnPosition = engine::Vector3{0, -1, 0};
  data.TargetHitOutput = &hit;
  data.ActionsOnHit = {attack};
  skill_tests::FakeUnit unit;
  unit.damage = 25;
  auto parameters = std::make_shared<ParametersContainer>();
  auto action = data.CreateAction(unit.References(), parameters);
  action->Initialize({});
  (void)action->StartAsync();
  EXPECT_TRUE(action->IsSequenceFinished) << "the action does not wait for the flight";
  // Taken from the first grunt and used for both, which are spawned as the same kind. Each must
  // lose 25 exactly once: a troop hit twice would be down by 50 and one passed over would still be
  // full.
  const double full = enemies[0]->HealthController()->MaxHealth;
  RunUntil([&] { return service->LiveCount() == 0; }, 120);
  EXPECT_DOUBLE_EQ(enemies[0]->HealthController()->Health, full - 25);
  EXPECT_DOUBLE_EQ(enemies[1]->HealthController()->Health, full - 25);
  EXPECT_TRUE(parameters->IsParameterSet(&hit)) << "hits are written to the skill's parameters too";
}

// Scans read units where they are at that moment: moved between frames, moved
// by an earlier projectile's hit in the same frame, or moved just before a
// call made outside the frame.
TEST_F(ProjectilesTest, AScanSeesUnitsWhereTheyAreNow) {
  auto enemies = Enemies({2.0f, 6.0f});
  simple.HitRadius = 0.1f;
  // Without speed the projectiles stay put and only the units move, while the long lifetime keeps
  // both alive through the whole test.
  simple.Speed = 0;
  simple.LifeTime = 100;
  auto* waiting = service->SpawnProjectile<SimpleProjectile>("Waiting", {-3, -1, 0}, simple);
  auto* first = service->SpawnProjectile<SimpleProjectile>("First", {2, -1, 0}, simple);  // the newest runs first
  Hits(*waiting);
  Hits(*first);
  waiting->Launch(TroopSide::ENEMY, {1, 0, 0}, 3);
  first->Launch(TroopSide::ENEMY, {1, 0, 0}, 2);  // stays after its hit
  // The first projectile's hit brings the far unit to the waiting one, which
  // runs next in the same frame.
  first->attachments.push_back(
      first->onHit.Subscribe([&](TroopController*) { enemies[1]->GetTransform().SetPosition({-3, -1, 0}); }));
  // In this one frame `first` hits the unit at x 2, its handler moves the far unit from 6 to -3,
  // and `waiting` then scans around -3. Positions collected once at the start of the frame would
  // still show that unit at 6, and it would be missed.
  Frame();
  EXPECT_EQ(*hitLists[1], (std::vector<TroopController*>{enemies[0]}));
  EXPECT_EQ(*hitLists[0], (std::vector<TroopController*>{enemies[1]})) << "moved by a hit in the same frame";

  // Gives a position kept from this frame the chance to go stale: it would show the unit at 2
  // after the move to -3. The unit already hit at -3 stays in range throughout and is not hit
  // again.
  Frame();  // no hit
  enemies[0]->GetTransform().SetPosition({-3, -1, 0});
  Frame();
  EXPECT_EQ(*hitLists[0], (std::vector<TroopController*>{enemies[1], enemies[0]})) << "moved between frames";

  // A unit that joined after the launch can be hit as well. It gets one frame at x 5 first, so
  // that its later place at -3 cannot come from the spawn.
  TroopController* late = Enemies({5.0f})[0];
  Frame();
  late->GetTransform().SetPosition({-3, -1, 0});
  // A time step of 0 moves nothing and still scans. This third hit uses up the last of the three
  // allowed at launch.
  waiting->Update(0);
  EXPECT_EQ(*hitLists[0], (std::vector<TroopController*>{enemies[1], enemies[0], late}))
      << "a call outside the frame";
}

TEST_F(ProjectilesTest, DespawningAllOnShutdownLeavesNoProjectile) {
  for (int i = 0; i < 3; ++i)
    service->SpawnProjectile<SimpleProjectile>("Shot", {0, 0, 0}, simple)->Launch(TroopSide::ENEMY, {1, 0, 0}, 1);
  (void)service->ShutdownAsync();
  // Checked without waiting for the returned task or running a frame, so the projectiles must be
  // gone by the time ShutdownAsync returns. The frames after it show that nothing still tries to
  // update them.
  EXPECT_EQ(service->LiveCount(), 0u);
  EXPECT_NO_THROW(Frames(2));
}

}  // namespace

namespace {

// Adds a spawner for projectiles set up through setters or a preset instead of a data record
// passed at spawning.
class GenericProjectileTest : public ProjectilesTest {
 protected:
  // Hooks up the hit log on each spawn, so hitLists.back() belongs to the projectile spawned last,
  // which the loops and later checks count on.
  GenericProjectile& Spawn(engine::Vector3 at = {0, -1, 0}) {
    auto* projectile = service->SpawnProjectile<GenericProjectile>("Generic", at);
    Hits(*projectile);
    return *projectile;
  }
};

TEST_F(GenericProjectileTest, TrajectoriesPassTheirPointsAtTheirProgress) {
  const engine::Vector3 s{0, 0, 0}, e{4, 0, 0};
  // The jump height of 2 is reached halfway and is gone at the start, while x runs the full way
  // from 0 to 4.
  JumpTrajectory jump(2);
  EXPECT_FLOAT_EQ(jump.Evaluate(s, e, 0.5f).y, 2);
  EXPECT_FLOAT_EQ(jump.Evaluate(s, e, 0).y, 0);
  EXPECT_FLOAT_EQ(jump.Evaluate(s, e, 1).x, 4);
  // Progress covers the whole round trip: the far end comes at 0.5 and the starting point again at
  // 1.
  BoomrangTrajectory boomerang;
  EXPECT_FLOAT_EQ(boomerang.Evaluate(s, e, 0.5f).x, 4);
  EXPECT_FLOAT_EQ(boomerang.Evaluate(s, e, 1).x, 0);
  // The curve is 0 at both ends, so the zigzag has no sideways offset there and the path meets its
  // start and end points exactly.
  ZigZagTrajectory zigzag(3, engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
  EXPECT_FLOAT_EQ(zigzag.Evaluate(s, e, 0).y, 0);
  EXPECT_FLOAT_EQ(zigzag.Evaluate(s, e, 1).y, 0);
}

TEST_F(GenericProjectileTest, WithoutHitsItGoesOnItsFirstFrame) {
  GenericProjectile& projectile = Spawn();
  // Start and end are given as functions and not as fixed points, which lets a path follow
  // something that moves. No hit amount is set here, and so the flight ends at once.
  projectile.Launch(TroopSide::ENEMY, [] { return engine::Vector3{0, -1, 0}; }, [] { return engine::Vector3{5, -1, 0}; });
  Frame();
  EXPECT_EQ(service->LiveCount(), 0u);
}

// Clearing the hit list at half progress lets the way back hit again.
TEST_F(GenericProjectileTest, ABoomerangClearedAtHalfwayHitsOnTheWayOutAndBack) {
  // The grunt stands in the middle of the path from 0 to 4, so the boomerang crosses it once
  // before the turn and once after. Its hit list stops a second hit unless it is cleared in
  // between: clearing at 0.5 gives 2 hits, while 0 clears nothing that matters and gives 1. Five
  // allowed hits are more than either round uses, so the count does not end the flight early.
  auto enemies = Enemies({2});
  for (float clearAt : {0.5f, 0.0f}) {
    SCOPED_TRACE(clearAt);
    GenericProjectile& projectile = Spawn();
    projectile.SetPathEvaluator(std::make_shared<BoomrangTrajectory>())
        .SetLifetime(2)
        .SetHitAmount(5)
        .SetHitRadius(0.1f)
        .SetClearHitListAt(clearAt);
    projectile.Launch(TroopSide::ENEMY, [] { return engine::Vector3{0, -1, 0}; },
                      [] { return engine::Vector3{4, -1, 0}; });
    RunUntil([&] { return service->LiveCount() == 0; }, 200);
    EXPECT_EQ(hitLists.back()->size(), clearAt > 0 ? 2u : 1u);
  }
}

// The shipped boomerang preset configures the same flight as the calls above.
TEST_F(GenericProjectileTest, APresetConfiguresTheProjectileItsFieldsName) {
  auto enemies = Enemies({2});
  std::string error;
  auto preset = SkillDataLoader::ReadProjectilePreset(
      engine::Resources::ReadText("Skills/Projectiles/Presets/Boomerang.json").value_or(""), "Boomerang", &error);
  // A refused preset comes back as null with the reason in `error`, so the assertion prints why
  // before the pointer is used.
  ASSERT_NE(preset, nullptr) << error;
  GenericProjectile& projectile = Spawn();
  ParametersContainer parameters;
  engine::SeededRandom random(1);
  // Configuring takes the place of the setter calls and, like them, comes before Launch.
  preset->Configure(projectile, parameters, random);
  projectile.Launch(TroopSide::ENEMY, [] { return engine::Vector3{0, -1, 0}; }, [] { return engine::Vector3{4, -1, 0}; });
  // Brackets the length of the flight: still under way after 110 frames, over by 130.
  EXPECT_FALSE(RunUntil([&] { return service->LiveCount() == 0; }, 110)) << "a two-second flight";
  EXPECT_TRUE(RunUntil([&] { return service->LiveCount() == 0; }, 20));
  EXPECT_EQ(hitLists.back()->size(), 2u) << "out and back";
}

TEST_F(GenericProjectileTest, APresetThatCouldNeverEndOrNamesNoTrajectoryIsRefused) {
  // Each entry pairs a preset with a part of the message it must cause. A curve ending at 0.9
  // would leave the progress short of 1, so the flight would not complete; the nested case shows
  // that the message gives the index of the bad list element.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"Ease": [{"time": 0, "value": 0}, {"time": 1, "value": 0.9}]})", "field Ease: the curve must end at 1"},
      {R"({"PathEvaluatorData": {"$type": "Spiral"}})", "field PathEvaluatorData: unknown trajectory"},
      {R"({"PathEvaluatorData": {"$type": "RandomPathData", "_pathEvaluators": []}})", "field _pathEvaluators"},
      {R"({"PathEvaluatorData": {"$type": "RandomPathData", "_pathEvaluators": [{"$type": "Lerp"}]}})",
       "field _pathEvaluators[0]: unknown trajectory"},
      {"[1]", "not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(SkillDataLoader::ReadProjectilePreset(c.text, "Presets/Bad", &error), nullptr) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the asset's name.
    EXPECT_EQ(error.rfind("Presets/Bad", 0), 0u) << error;
  }
}

TEST_F(GenericProjectileTest, ATargetPositionKeepsItsTroopsLastPlaceOnceItIsGone) {
  auto enemies = Enemies({3});
  ParametersContainer parameters;
  TroopParameter troop("Troop");
  parameters.SetParameter(&troop, TroopRef(enemies[0]));
  TargetPositionData data;
  data.Troop = &troop;
  data.Offset = {0, 1, 0};
  GenericProjectile& projectile = Spawn();
  // The getter looks up the troop when it is called, not when it is made: the troop moves from 3
  // to 3.5 afterwards and the new place is what comes out.
  auto position = data.CreatePositionGetter(projectile, {}, parameters);
  enemies[0]->GetTransform().SetPosition({3.5f, -1, 0});
  const engine::Vector3 followed = position();
  EXPECT_FLOAT_EQ(followed.x, 3.5f);
  engine::Object::Destroy(&enemies[0]->GetGameObject());
  // The frame lets the destruction take effect. From then on the getter has no troop to ask and
  // must repeat the place it gave before, offset included.
  Frame();
  EXPECT_FLOAT_EQ(position().x, followed.x);
  EXPECT_FLOAT_EQ(position().y, followed.y);
}

}  // namespace
