#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/RollingStone.h"
#include "game/battle/troops/effects/ThrownWeapons.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"

#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace {

class GroundEffectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = std::make_unique<troop_tests::TroopScene>();
    Frames(2);
  }
  void TearDown() override {
    scene.reset();
    EngineTest::TearDown();
  }
  TroopController* Target(float x) { return scene->Target(x); }
  std::unique_ptr<troop_tests::TroopScene> scene;
};

TEST_F(GroundEffectsTest, DamageOverTimeRoundsItsRateHalfToEven) {
  auto* dot = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
  dot->Initialize(0.5f, 4, 0.5f, 5, "Burn", false);
  EXPECT_EQ(dot->DamagePerSecond(), 2);
  dot->Initialize(0.5f, 4, 0.5f, 7, "Burn", false);
  EXPECT_EQ(dot->DamagePerSecond(), 4);
}

TEST_F(GroundEffectsTest, TicksCatchUpWhateverTheFrameRate) {
  // 4 per second for 4 s in 0.5 s ticks: 8 ticks of 2, at 60 fps and at 5 fps alike.
  for (double step : {1.0 / 60.0, 1.0 / 5.0}) {
    TroopController* target = Target(3);
    auto* dot = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
    dot->Initialize(1, 4, 0.5f, 4, "Burn", false);
    ASSERT_TRUE(dot->Attach(*target));
    Frames(static_cast<int>(5 / step), step);
    EXPECT_EQ(target->HealthController()->Health, 1000 - 16) << step;
    EXPECT_TRUE(target->HealthController()->ManagedDOTs().empty());
  }
}

TEST_F(GroundEffectsTest, ASecondEffectOfTheSameKindRefreshesAndStacks) {
  TroopController* target = Target(3);
  auto* first = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
  first->Initialize(1, 4, 0.5f, 2, "Burn", true);
  ASSERT_TRUE(first->Attach(*target));
  auto* second = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
  second->Initialize(1, 4, 0.5f, 3, "Burn", true);
  EXPECT_FALSE(second->Attach(*target));
  EXPECT_EQ(first->DamagePerSecond(), 5);
  EXPECT_EQ(target->HealthController()->ManagedDOTs().size(), 1u);
  EXPECT_TRUE(target->HealthController()->ContainsManagedDOT(first->Id()));
}

TEST_F(GroundEffectsTest, TheBeesOfASwarmFlyFromPointsOfTheirOwnAndKeepThemWhileHidden) {
  auto flight = std::make_shared<engine::AnimatorController>();
  flight->parameters.push_back({"Motion Offset", engine::AnimatorParameterType::Float});
  flight->states.push_back({"Fly", engine::AnimationClip{"Fly", 1, true, {}}});
  std::vector<engine::Animator*> bees;
  engine::Prefab swarm{"Swarm", [&](engine::GameObject& root) {
                         for (int i = 0; i < 3; ++i) {
                           bees.push_back(engine::GameObject::Create("Bee", &root.GetTransform())
                                              ->AddComponent<engine::Animator>());
                           bees.back()->SetController(flight);
                         }
                         root.AddComponent<BeeSwarmController>();
                       }};
  ASSERT_NE(engine::Instantiate<SimpleDOTController>(swarm), nullptr);
  std::vector<float> offsets;
  for (engine::Animator* bee : bees) {
    EXPECT_TRUE(bee->keepAnimatorStateOnDisable);
    offsets.push_back(bee->GetFloat("Motion Offset"));
    EXPECT_GE(offsets.back(), 0);
    EXPECT_LE(offsets.back(), 1);
  }
  std::sort(offsets.begin(), offsets.end());
  EXPECT_EQ(std::unique(offsets.begin(), offsets.end()), offsets.end()) << "no two bees in step";
}

TEST_F(GroundEffectsTest, AStripHitsItsLeftEdgeButNotItsRight) {
  TroopController* left = Target(8);
  TroopController* inside = Target(11.9f);
  TroopController* right = Target(12);
  auto* ground = engine::GameObject::Create("Ground")->AddComponent<GroundAOEEffect>();
  ground->GetTransform().SetPosition({10, -1, 0});
  ground->SetAOESize(4);
  ground->impactSource = troop_tests::MakeSound(ground->GetGameObject());
  ground->ApplyDamage(10);
  EXPECT_EQ(left->HealthController()->Health, 990);
  EXPECT_EQ(inside->HealthController()->Health, 990);
  EXPECT_EQ(right->HealthController()->Health, 1000);
  EXPECT_EQ(ground->impactSource->source->Plays().size(), 2u) << "a sound for each troop hit";
}

TEST_F(GroundEffectsTest, AGroundEffectTicksForItsLifetimeThenGoes) {
  TroopController* target = Target(3);
  auto* ground = engine::GameObject::Create("Ground")->AddComponent<GroundAOEEffect>();
  ground->GetTransform().SetPosition({3, -1, 0});
  ground->SetDamageInformation(10, 0, 1);
  engine::Ref<GroundAOEEffect> alive(ground);
  Frames(14, 0.3);  // frames longer than half a tick: the ticks catch up
  EXPECT_EQ(target->HealthController()->Health, 1000 - 8 * 5);
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

TEST_F(GroundEffectsTest, AThrownWeaponHitsEveryTroopOnItsWayForLessEachTime) {
  std::vector<TroopController*> line;
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) line.push_back(Target(x));
  auto* thrower = engine::GameObject::Create("Thrower");
  auto* weapon = engine::GameObject::Create("Hammer")->AddComponent<LaunchingAttacker>();
  weapon->destroyOnEnemyHit = false;
  weapon->thisMovementType = ProjectileController::MovementType::Move;
  weapon->hitDistance = 0.2f;
  weapon->distanceAttack = 6;
  weapon->damageMultiplierPerHit = 0.5f;
  weapon->minimumDamagePerHitMultiplierOfBase = 0.2f;
  weapon->SendingTransform = &thrower->GetTransform();
  weapon->SetDamage(100, 1);
  weapon->Attack(line.back(), false, 0, 0, nullptr);
  Frames(60);
  std::vector<double> taken;
  // The floor is 0.2f of the launch damage: 20 to single precision.
  for (TroopController* t : line) taken.push_back(std::round((1000 - t->HealthController()->Health) * 1e4) / 1e4);
  EXPECT_EQ(taken, (std::vector<double>{100, 50, 25, 20, 20}));
}

TEST_F(GroundEffectsTest, ABulletHitsEachEnemyOnceAndEndsAtTheBandsLowerEdge) {
  TroopController* target = Target(2);
  auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletController>();
  bullet->GetTransform().SetPosition({2, 2, 0});
  bullet->Direction = {0, -1, 0};
  bullet->movementSpeed = 4;
  bullet->SetAttackInformation(10, 1);
  engine::Ref<BulletController> alive(bullet);
  Frames(120);
  EXPECT_EQ(target->HealthController()->Health, 990);
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

TEST_F(GroundEffectsTest, TheAuthoredRollingStoneSoundsOnceForEachCrushingThatHits) {
  scene->state->SetGameState(GameStateManager::GameState::Store);  // the troops hold still
  scene->Spawn("Caveman", true, {2, -1, 0});
  scene->Spawn("Caveman", true, {3, -1, 0});
  const engine::Prefab* authored = TroopLibrary::GetTemplate("Troops/Attacks/RollingStone");
  ASSERT_NE(authored, nullptr);
  auto* stone = engine::Instantiate<ForestGolemRollingStoneAttack>(*authored);
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(stone->hitSound);
  struct Case {
    float x;
    int32_t hits;
    size_t plays;  // so far
  };
  // Nobody in the strip, then both troops at once, then the same troops again.
  for (Case c : {Case{8, 0, 0}, Case{3, 2, 1}, Case{2.5f, 0, 1}}) {
    stone->GetTransform().SetPosition({c.x, -1, 0});
    EXPECT_EQ(stone->ApplyDamage(10), c.hits) << c.x;
    EXPECT_EQ(stone->hitSound->source->Plays().size(), c.plays) << c.x;
  }
}

TEST_F(GroundEffectsTest, ARollingStoneFlattensEachAllyOnceOnItsWay) {
  TroopController* near = scene->Spawn("Caveman", true, {3, -1, 0});
  TroopController* far = scene->Spawn("Caveman", true, {-1, -1, 0});
  Frames(2);
  scene->state->SetGameState(GameStateManager::GameState::Store);  // the troops hold still
  for (TroopController* t : {near, far}) t->HealthController()->SetHealth(1000);
  auto* stone = engine::GameObject::Create("Stone")->AddComponent<ForestGolemRollingStoneAttack>();
  stone->GetTransform().SetPosition({5.5f, -1, 0});
  stone->SetDamage(10);
  stone->knockbackAmount = 0;
  engine::Ref<ForestGolemRollingStoneAttack> alive(stone);
  Frames(7 * 60);
  EXPECT_EQ(near->HealthController()->Health, 990);
  EXPECT_EQ(far->HealthController()->Health, 990);
  EXPECT_FALSE(alive);  // its roll ended
}

}  // namespace
