#include "game/battle/troops/ProjectileController.h"

#include <gtest/gtest.h>

#include "game/battle/troops/effects/ThrownWeapons.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace {

class ProjectileTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();  // so the scene's pools are the ones in use
    scene = std::make_unique<troop_tests::TroopScene>();
    Frames(2);
  }
  void TearDown() override {
    scene.reset();
    EngineTest::TearDown();
  }
  double Taken(TroopController* t) const { return 1000 - t->HealthController()->Health; }

  // A straight shot of 0.2 s that hits one troop.
  engine::Prefab shot{"Shot", [](engine::GameObject& root) {
                        auto* p = root.AddComponent<ProjectileController>();
                        p->thisMovementType = ProjectileController::MovementType::Move;
                        p->tweenMotionTime = 0.2f;
                      }};
  std::unique_ptr<troop_tests::TroopScene> scene;
};

TEST_F(ProjectileTest, AReusedProjectileCarriesNothingOfItsLastFlight) {
  TroopController* first = scene->Target(2);
  TroopController* second = scene->Target(4);
  int heard = 0;
  ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
  ASSERT_NE(p, nullptr);
  p->Attack(first, false, 0, /*knockBackOverride=*/3, nullptr);
  p->SetDamage(30, 2);
  p->SetAOE(6);
  p->SetShooterListener([&](TroopController*) { ++heard; });
  Frames(30);
  EXPECT_EQ(Taken(first), 60);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(p->Ended());

  ProjectileController* again = ProjectileController::Spawn(shot, {0, -1, 0});
  ASSERT_EQ(again, p) << "the pool hands back the projectile that ended";
  EXPECT_FALSE(again->Ended());
  EXPECT_EQ(again->knockBack, 0);
  EXPECT_FALSE(again->doKnockback);
  EXPECT_EQ(again->aoeRange, 0);
  EXPECT_EQ(again->Damage(), 0);
  EXPECT_FALSE(again->IsMoving());
  // Launched without damage it hurts nobody, and the last shooter hears nothing.
  again->Attack(second, false, 0, -1, nullptr);
  Frames(30);
  EXPECT_EQ(Taken(second), 0);
  EXPECT_EQ(Taken(first), 60);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(again->Ended());
}

TEST_F(ProjectileTest, AReusedThrownWeaponForgetsItsThrowerHitsAndReturnSpeed) {
  engine::Prefab hammer{"Hammer", [](engine::GameObject& root) {
                          auto* w = root.AddComponent<LaunchingAttacker>();
                          w->destroyOnEnemyHit = false;
                          w->thisMovementType = ProjectileController::MovementType::Move;
                          w->tweenMotionTime = 0.3f;
                          w->distanceAttack = 3;
                          w->hitDistance = 0.2f;
                          w->returnToSender = true;
                        }};
  TroopController* target = scene->Target(2);
  auto* thrower = engine::GameObject::Create("Thrower");
  auto* w = dynamic_cast<LaunchingAttacker*>(ProjectileController::Spawn(hammer, {0, -1, 0}));
  ASSERT_NE(w, nullptr);
  w->SendingTransform = &thrower->GetTransform();
  w->SetDamage(10, 1);
  w->Attack(target, false, 0, 0, nullptr);
  ASSERT_TRUE(RunUntil([&] { return w->Ended(); }, 600));
  EXPECT_EQ(Taken(target), 20) << "once out and once back";

  auto* again = dynamic_cast<LaunchingAttacker*>(ProjectileController::Spawn(hammer, {0, -1, 0}));
  ASSERT_EQ(again, w);
  EXPECT_FALSE(again->SendingTransform);
  EXPECT_FALSE(again->IsReturning());
  EXPECT_EQ(again->returnSpeed, 4) << "the return's speed-up starts again";
  again->SetDamage(10, 1);
  again->Attack(target, false, 0, 0, nullptr);
  Frames(12);
  EXPECT_EQ(Taken(target), 30) << "the troops it hit before are hit again on a new throw";
}

TEST_F(ProjectileTest, AnAreaHitSplitsItsDamageAmongTheTroopsItReaches) {
  struct Case {
    int troops;
    double each;
  };
  // 30 x 1.5 shared by three; one troop takes the full 30 without the factor.
  for (Case c : {Case{3, 15}, Case{1, 30}}) {
    std::vector<TroopController*> hit;
    for (int i = 0; i < c.troops; ++i) hit.push_back(scene->Target(5 + 0.2f * static_cast<float>(i)));
    ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
    p->isAOE = true;
    p->splitDamage = true;
    p->totalDamageMultiplierIfSplit = 1.5f;
    p->SetAOE(2);
    p->Attack(hit[0], false, 0, -1, nullptr);
    p->SetDamage(30, 1);
    Frames(30);
    for (TroopController* t : hit) EXPECT_DOUBLE_EQ(Taken(t), c.each) << c.troops;
    for (TroopController* t : hit) engine::Object::Destroy(&t->GetGameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, ATargetGoneInFlightIsReplacedByTheFurthestForwardOrMissed) {
  struct Case {
    float standIn;  // x of the troop left when the target is gone
    double taken;
  };
  // The shot lands at x 3: a troop 0.5 away takes it, one 1.5 away is missed.
  for (Case c : {Case{3.5f, 10}, Case{4.5f, 0}}) {
    TroopController* doomed = scene->Target(3);
    TroopController* other = scene->Target(c.standIn);
    int heard = 0;
    ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
    p->Attack(doomed, false, 0, -1, nullptr);
    p->SetDamage(10, 1);
    p->SetShooterListener([&](TroopController*) { ++heard; });
    engine::Object::Destroy(&doomed->GetGameObject());
    Frames(30);
    EXPECT_EQ(Taken(other), c.taken) << c.standIn;
    EXPECT_EQ(heard, 1) << "the hit is reported, on nobody when missed";
    engine::Object::Destroy(&other->GetGameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, AShotLandsOnItsTargetsAimPointOrOnItsPositionWhenTheTargetShowsNoBody) {
  struct Case {
    const char* name;
    bool body;                 // the target shows a body sprite
    engine::Vector3 movedBy;   // how far the target moves during the flight
    engine::Vector3 landsAt;
  };
  // The target stands at (2, -1) with its aim point 0.2 above; a shot aims 0.5
  // above the point (the enemy band is [-2, 0]) and follows the point as it moves.
  const Case cases[] = {
      {"aim point", true, {0, 0, 0}, {2, -0.3f, 0}},
      {"moving aim point", true, {0.5f, 0.3f, 0}, {2.5f, 0, 0}},
      {"no body: its position", false, {0, 0, 0}, {2, -0.5f, 0}},
  };
  for (const Case& c : cases) {
    TroopController* target = scene->Target(2);
    auto* references = target->GetComponent<TroopReferenceContainer>();
    ASSERT_NE(references, nullptr);
    references->targetPointProjectile->SetLocalPosition({0, 0.2f, 0});
    if (!c.body) references->displaySprite = nullptr;
    ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
    engine::Vector3 landed{-100, -100, 0};
    p->SetShooterListener([&](TroopController*) { landed = p->GetTransform().Position(); });
    p->Attack(target, false, 0, -1, nullptr);
    Frames(6);
    target->GetTransform().SetPosition(target->Position() + c.movedBy);
    Frames(24);
    EXPECT_NEAR(landed.x, c.landsAt.x, 1e-4f) << c.name;
    EXPECT_NEAR(landed.y, c.landsAt.y, 1e-4f) << c.name;
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, ATemplateWithoutAProjectileLeavesNothingOnTheField) {
  engine::Prefab empty{"Empty", [](engine::GameObject&) {}};
  EXPECT_EQ(ProjectileController::Spawn(empty, {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The template Empty holds no projectile"));
  Frame();
  auto* pool = ObjectPooling::PoolSystem::GetPool(empty, false);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->SpawnedCount(), 0u);
}

}  // namespace
