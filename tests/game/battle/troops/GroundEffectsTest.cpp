/*
 * Tests the effects that troops leave behind or throw: damage over time, ground strips, slows,
 * thrown weapons, bullets and rolling stones. Most tests place targets at chosen points, set up
 * one effect, step frames and compare the health that is left with a sum worked out by hand. Two
 * rules recur: damage in ticks must come out the same however long the frames are, and an effect
 * that hits each troop once must tell a new troop from a dead one. Refs watch the effects that end
 * by themselves, because a raw pointer is no longer usable after that.
 */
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
  // The scene goes first, while the engine its objects belong to is still set up.
  void TearDown() override {
    scene.reset();
    EngineTest::TearDown();
  }
  TroopController* Target(float x) { return scene->Target(x); }
  std::unique_ptr<troop_tests::TroopScene> scene;
};

// The first argument scales the damage. 5 * 0.5 = 2.5 becomes 2 and 7 * 0.5 = 3.5 becomes 4. Both
// values are needed: rounding halves up would give 3 for the first, and cutting off would give 3
// for the second.
TEST_F(GroundEffectsTest, DamageOverTimeRoundsItsRateHalfToEven) {
  auto* dot = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
  dot->Initialize(0.5f, 4, 0.5f, 5, "Burn", false);
  EXPECT_EQ(dot->DamagePerSecond(), 2);
  dot->Initialize(0.5f, 4, 0.5f, 7, "Burn", false);
  EXPECT_EQ(dot->DamagePerSecond(), 4);
}

// Frames of these lengths in game seconds: at 60 fps, at 5 fps, and at 3 fps
// with the game three times as fast (0.9 s, past the effects' ends).
struct FrameRate {
  double step;  // real seconds
  float timeScale;
};
// The last rate makes frames of 0.3 * 3 = 0.9 s game time, longer than a tick of 0.5 s, so a
// single frame often has to deliver two ticks.
constexpr FrameRate kFrameRates[] = {{1.0 / 60.0, 1}, {1.0 / 5.0, 1}, {0.3, 3}};

TEST_F(GroundEffectsTest, TicksCatchUpWhateverTheFrameRate) {
  // 4 per second for 4 s in 0.5 s ticks: 8 ticks of 2, however long the frames.
  for (FrameRate rate : kFrameRates) {
    engine::Time::SetTimeScale(rate.timeScale);
    TroopController* target = Target(3);
    auto* dot = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
    dot->Initialize(1, 4, 0.5f, 4, "Burn", false);
    ASSERT_TRUE(dot->Attach(*target));
    // Dividing by both the step and the time scale gives about 5 s of game time at each rate. The
    // slowest runs 5 / 0.3 / 3 = 5.6, cut to 5 frames, or 4.5 s, which is still past the effect's
    // 4 s.
    Frames(static_cast<int>(5 / rate.step / rate.timeScale), rate.step);
    EXPECT_EQ(target->HealthController()->Health, 1000 - 16) << rate.step;
    EXPECT_TRUE(target->HealthController()->ManagedDOTs().empty());
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

// The second effect hands its damage to the first, 2 + 3 = 5, and its Attach returns false because
// it isn't attached itself. The troop keeps one entry, under the first effect's id.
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
                         // Added after the bees, so they are already below the root when the swarm
                         // controller arrives. It is the root's only added component, so the
                         // Instantiate call below finds it as a SimpleDOTController.
                         root.AddComponent<BeeSwarmController>();
                       }};
  ASSERT_NE(engine::Instantiate<SimpleDOTController>(swarm), nullptr);
  std::vector<float> offsets;
  for (engine::Animator* bee : bees) {
    // Without this flag a bee's animator would lose its offset when it is disabled.
    EXPECT_TRUE(bee->keepAnimatorStateOnDisable);
    offsets.push_back(bee->GetFloat("Motion Offset"));
    EXPECT_GE(offsets.back(), 0);
    EXPECT_LE(offsets.back(), 1);
  }
  std::sort(offsets.begin(), offsets.end());
  // Sorting puts equal offsets side by side, so std::unique returns the end only if all of them
  // differ.
  EXPECT_EQ(std::unique(offsets.begin(), offsets.end()), offsets.end()) << "no two bees in step";
}

// A strip of size 4 around x 10 covers 8 up to but not including 12. Two strips side by side
// therefore never both hit a troop on their common edge.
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
  // 10 per second in 0.5 s ticks for 4 s: eight ticks of 5, however long the frames.
  for (FrameRate rate : kFrameRates) {
    engine::Time::SetTimeScale(rate.timeScale);
    TroopController* target = Target(3);
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<GroundAOEEffect>();
    ground->GetTransform().SetPosition({3, -1, 0});
    ground->SetDamageInformation(10, 0, 1);
    engine::Ref<GroundAOEEffect> alive(ground);
    // No duration is set, so the effect's default life of 4 s runs out within these 5 s.
    Frames(static_cast<int>(5 / rate.step / rate.timeScale), rate.step);
    EXPECT_EQ(target->HealthController()->Health, 1000 - 8 * 5) << rate.step;
    EXPECT_FALSE(alive);
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

TEST_F(GroundEffectsTest, AGroundEffectOfEndlessLifeStays) {
  TroopController* target = Target(3);
  auto* ground = engine::GameObject::Create("Ground")->AddComponent<GroundAOEEffect>();
  ground->GetTransform().SetPosition({3, -1, 0});
  ground->SetDamageInformation(1, 0, 1);
  ground->SetDuration(GroundAOEEffect::Forever);
  engine::Ref<GroundAOEEffect> alive(ground);
  // 20 frames of 0.3 s make 6 s, past the 4 s that a default effect lives. The 12 ticks take 1 *
  // 0.5 each, so 994 health is left.
  Frames(20, 0.3);
  EXPECT_TRUE(alive);
  EXPECT_EQ(target->HealthController()->Health, 1000 - 12 * 0.5);
}

TEST_F(GroundEffectsTest, ADamageOverTimeGoesWithItsTroop) {
  TroopController* target = Target(3);
  auto* dot = engine::GameObject::Create("Dot")->AddComponent<SimpleDOTController>();
  dot->Initialize(1, SimpleDOTController::Forever, 0.5f, 4, "Burn", false);
  ASSERT_TRUE(dot->Attach(*target));
  engine::Ref<SimpleDOTController> alive(dot);
  Frames(60);
  ASSERT_TRUE(alive);
  // The kill event is raised by hand while the troop still has health, and the effect has no end
  // of its own, so only this event can be what removes it.
  target->OnCharacterKilled.Invoke(target);
  Frame();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(target->HealthController()->ManagedDOTs().empty());
}

TEST_F(GroundEffectsTest, ASlowNeedsAMovingTroopAndReplacesItselfOnlyForLonger) {
  TroopController* still = Target(3);  // a structure: no movement part
  ASSERT_EQ(still->MovementController(), nullptr);
  // Nothing is expected of this call but that it returns: a troop without a movement part has no
  // speed to change.
  engine::GameObject::Create("Slow")->AddComponent<SlowEffect>()->ApplySlow(still);

  TroopController* walker = scene->Spawn("Caveman", true, {0, -1, 0});
  ASSERT_NE(walker->MovementController(), nullptr);
  auto* slow = engine::GameObject::Create("Slow")->AddComponent<SlowEffect>();
  auto& speed = walker->MovementController()->SpeedMultipliers();
  slow->SetSlowParameters(0.5f, 2);
  slow->ApplySlow(walker);
  EXPECT_FLOAT_EQ(speed.Multiplier(), 0.5f);
  slow->SetSlowParameters(0.25f, 1);  // shorter than what is left: no change
  slow->ApplySlow(walker);
  EXPECT_FLOAT_EQ(speed.Multiplier(), 0.5f);
  // 3 s is longer than what is left of the first slow, so the new one takes over. The multiplier
  // becomes 0.25 and not 0.5 * 0.25, as slows replace each other and don't stack.
  slow->SetSlowParameters(0.25f, 3);
  slow->ApplySlow(walker);
  EXPECT_FLOAT_EQ(speed.Multiplier(), 0.25f);
  // 210 frames are 3.5 s, past the 3 s of the last slow, so the walker is back at full speed.
  Frames(210);
  EXPECT_FLOAT_EQ(speed.Multiplier(), 1);
}

}  // namespace

namespace {

// Each hit halves the damage down to a floor of a fifth of the launch damage: 100, 50, 25, then
// 12.5 raised to 20, then 20 again.
TEST_F(GroundEffectsTest, AThrownWeaponHitsEveryTroopOnItsWayForLessEachTime) {
  std::vector<TroopController*> line;
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) line.push_back(Target(x));
  auto* thrower = engine::GameObject::Create("Thrower");
  auto* weapon = engine::GameObject::Create("Hammer")->AddComponent<LaunchingAttacker>();
  weapon->destroyOnEnemyHit = false;
  weapon->thisMovementType = ProjectileController::MovementType::Move;
  weapon->hitDistance = 0.2f;
  // Reaches past the last troop at x 5, so the weapon doesn't stop before it has met all five.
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

// The weapon is aimed at the last troop, yet the first one in its way takes the hit and ends it,
// as destroyOnEnemyHit keeps its default here.
TEST_F(GroundEffectsTest, AThrownWeaponThatEndsAtAHitHitsOnlyTheFirstTroopOnItsWay) {
  std::vector<TroopController*> line;
  for (float x : {1.0f, 2.0f, 3.0f}) line.push_back(Target(x));
  auto* weapon = engine::GameObject::Create("Axe")->AddComponent<LaunchingAttacker>();
  weapon->thisMovementType = ProjectileController::MovementType::Move;
  weapon->hitDistance = 0.2f;
  weapon->SetDamage(100, 1);
  engine::Ref<LaunchingAttacker> alive(weapon);
  weapon->Attack(line.back(), false, 0, 0, nullptr);
  Frames(60);
  EXPECT_FALSE(alive);
  EXPECT_EQ(line[0]->HealthController()->Health, 900);
  for (TroopController* t : {line[1], line[2]}) EXPECT_EQ(t->HealthController()->Health, 1000);
}

TEST_F(GroundEffectsTest, AThrownWeaponCanFlyAnotherObjectAndFaceItsTarget) {
  TroopController* target = Target(-3);
  auto* weapon = engine::GameObject::Create("Hammer")->AddComponent<LaunchingAttacker>();
  auto* blade = engine::GameObject::Create("Blade");
  weapon->overrideTransform = &blade->GetTransform();
  weapon->faceTargetOnLaunch = true;
  weapon->destroyOnEnemyHit = false;
  weapon->thisMovementType = ProjectileController::MovementType::Move;
  weapon->distanceAttack = 4;
  weapon->hitDistance = 0.2f;
  weapon->SetDamage(10, 1);
  weapon->Attack(target, false, 0, 0, nullptr);
  EXPECT_EQ(blade->GetTransform().EulerAngles().y, 180) << "its right axis toward -x";
  Frames(60);
  // The flight covers the full attack distance of 4 from x 0 and so ends behind the target at x
  // -3.
  EXPECT_NEAR(blade->GetTransform().Position().x, -4, 1e-4f);
  EXPECT_EQ(weapon->GetTransform().Position().x, 0) << "the weapon itself stays";
  EXPECT_EQ(target->HealthController()->Health, 990) << "the blade's way is swept";
}

TEST_F(GroundEffectsTest, ABulletHitsEachEnemyOnceAndEndsAtTheBandsLowerEdge) {
  TroopController* target = Target(2);
  auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletController>();
  bullet->GetTransform().SetPosition({2, 2, 0});
  bullet->Direction = {0, -1, 0};
  bullet->movementSpeed = 4;
  bullet->SetAttackInformation(10, 1);
  engine::Ref<BulletController> alive(bullet);
  // In 2 s at speed 4 the bullet could fall 8 units, enough to pass the target and reach the lower
  // edge. It moves only about 0.07 a frame and is near the target for several frames, so a loss of
  // just 10 shows that it hits an enemy once.
  Frames(120);
  EXPECT_EQ(target->HealthController()->Health, 990);
  EXPECT_FALSE(alive);
}

// An enemy made after a hit one died is another enemy, even in the dead one's memory.
TEST_F(GroundEffectsTest, ABulletHitsAnEnemyThatTookAHitOnesPlace) {
  auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletController>();
  bullet->GetTransform().SetPosition({2, -0.5f, 0});
  bullet->Direction = {0, -1, 0};
  bullet->movementSpeed = 0.1f;  // within reach of (2, -1) for seconds
  bullet->SetAttackInformation(10, 1);
  for (int enemy = 0; enemy < 3; ++enemy) {
    TroopController* hit = Target(2);
    Frames(2);
    // Every round needs a hit of its own from the same bullet. One that remembered enemies by
    // address alone could take the new target for the dead one and leave it at 1000.
    EXPECT_EQ(hit->HealthController()->Health, 990) << enemy;
    engine::Object::Destroy(&hit->GetGameObject());
    Frame();  // gone, its memory free for the next
  }
}

TEST_F(GroundEffectsTest, ABulletThatHitsNothingStillEndsAtTheLowerEdgeAndLeavesItsImpactThere) {
  auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletController>();
  bullet->GetTransform().SetPosition({6, 2, 0});
  bullet->Direction = {0, -1, 0};
  bullet->movementSpeed = 4;
  engine::GameObject* impact = engine::GameObject::Create("Impact", &bullet->GetTransform());
  impact->SetActive(false);
  bullet->impactObject = impact;
  engine::Ref<BulletController> alive(bullet);
  Frames(120);
  EXPECT_FALSE(alive);
  ASSERT_FALSE(impact->IsDestroyed());
  EXPECT_TRUE(impact->ActiveSelf());
  // The impact was made as a child of the bullet and would be destroyed with it, so it has to be
  // detached before the bullet goes.
  EXPECT_EQ(impact->GetTransform().Parent(), nullptr);
  const float lowerEdge = scene->battle.YSpawnRange(true).x;
  EXPECT_GE(impact->GetTransform().Position().y, lowerEdge);
  // One frame moves the bullet 4 / 60, about 0.07, so an impact left in the frame of the crossing
  // is within 0.1 of the edge.
  EXPECT_LT(impact->GetTransform().Position().y, lowerEdge + 0.1f);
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
  // Health is set after the troops' first frames and with the fight paused, so the stone is the
  // only thing that lowers it.
  for (TroopController* t : {near, far}) t->HealthController()->SetHealth(1000);
  auto* stone = engine::GameObject::Create("Stone")->AddComponent<ForestGolemRollingStoneAttack>();
  stone->GetTransform().SetPosition({5.5f, -1, 0});
  stone->SetDamage(10);
  // Without knockback the troops stay at the points where the stone is meant to meet them.
  stone->knockbackAmount = 0;
  engine::Ref<ForestGolemRollingStoneAttack> alive(stone);
  Frames(7 * 60);
  EXPECT_EQ(near->HealthController()->Health, 990);
  EXPECT_EQ(far->HealthController()->Health, 990);
  EXPECT_FALSE(alive);  // its roll ended
}

// A troop made after a crushed one died is another troop, even when the
// allocator hands it the dead one's memory: the stone crushes it too.
TEST_F(GroundEffectsTest, ARollingStoneCrushesATroopThatTookACrushedOnesPlace) {
  scene->state->SetGameState(GameStateManager::GameState::Store);  // the troops hold still
  auto* stone = engine::GameObject::Create("Stone")->AddComponent<ForestGolemRollingStoneAttack>();
  stone->GetTransform().SetPosition({3, -1, 0});
  stone->knockbackAmount = 0;
  for (int troop = 0; troop < 3; ++troop) {
    TroopController* crushed = scene->Spawn("Caveman", true, {3, -1, 0});
    crushed->HealthController()->SetHealth(1000);
    // The return value counts the troops crushed by this call, so 1 in each round means that the
    // newcomer wasn't taken for one crushed before.
    EXPECT_EQ(stone->ApplyDamage(10), 1) << troop;
    EXPECT_EQ(crushed->HealthController()->Health, 990) << troop;
    engine::Object::Destroy(&crushed->GetGameObject());
    Frame();  // gone, its memory free for the next
  }
}

// With frames of 0.9 s the stone moves 2.7 at a time, from x 5 to 2.3. A test made only there
// would cover 1.3 to 3.3 and miss the troop at 3.9, so each test has to use the place the stone
// had when the test was due.
TEST_F(GroundEffectsTest, ARollingStoneCrushesWhereItWasAtEachTestWhateverTheFrameRate) {
  // From x 5 at 3 per second, a test every 0.5 s over [x - 1, x + 1): at
  // x 3.5, 2, 0.5, -1, -2.5 and -4, the last as its 3 s roll ends.
  const float crushed[] = {3.9f, 1.2f, -3.3f};
  const float spared[] = {-5.3f};  // reached only after the roll's end
  for (FrameRate rate : kFrameRates) {
    // Troops are spawned and take their first frames at normal speed. The rate under test is
    // applied only once they are paused and their health is set.
    engine::Time::SetTimeScale(1);
    std::vector<TroopController*> troops;
    for (float x : crushed) troops.push_back(scene->Spawn("Caveman", true, {x, -1, 0}));
    for (float x : spared) troops.push_back(scene->Spawn("Caveman", true, {x, -1, 0}));
    Frames(2);
    scene->state->SetGameState(GameStateManager::GameState::Store);  // the troops hold still
    for (TroopController* t : troops) t->HealthController()->SetHealth(1000);
    engine::Time::SetTimeScale(rate.timeScale);
    auto* stone = engine::GameObject::Create("Stone")->AddComponent<ForestGolemRollingStoneAttack>();
    stone->GetTransform().SetPosition({5, -1, 0});
    stone->halfWidth = 1;
    stone->rollDuration = 3;
    stone->knockbackAmount = 0;
    stone->SetDamage(10);
    engine::Ref<ForestGolemRollingStoneAttack> alive(stone);
    // About 4 s of game time at each rate. The slowest runs 4 / 0.3 / 3 = 4.4, cut to 4 frames, or
    // 3.6 s, which is enough for the 3 s roll to end.
    Frames(static_cast<int>(4 / rate.step / rate.timeScale), rate.step);
    EXPECT_FALSE(alive);
    // The crushed troops were added first, so an index below the size of that array means 990 is
    // expected and one above it 1000.
    for (size_t i = 0; i < troops.size(); ++i)
      EXPECT_EQ(troops[i]->HealthController()->Health, i < std::size(crushed) ? 990 : 1000)
          << rate.step << " at " << troops[i]->Position().x;
    for (TroopController* t : troops) engine::Object::Destroy(&t->GetGameObject());
    // Combat is restored so that the next rate's troops start under the same conditions as the
    // first's.
    scene->state->SetGameState(GameStateManager::GameState::Combat);
    Frame();
  }
}

}  // namespace
