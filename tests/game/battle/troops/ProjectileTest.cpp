/*
 * Flies pooled projectiles at troops in a small battle scene and checks what each flight leaves
 * behind. The tests share one pattern: build or borrow a template, get a projectile from
 * ProjectileController::Spawn, configure it, start it with Attack or Launch, then run frames until
 * it has landed. Results are read from the health the targets lost, from listeners and from the
 * objects a hit spawns or detaches. An ended projectile goes back to its pool and the next Spawn
 * of the same template returns it, so several tests keep the old pointer and compare it with the
 * new one.
 */
#include "game/battle/troops/ProjectileController.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/text/TextHash.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/ThrownWeapons.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace {

// Gives each test a fresh scene and a plain shot template. Both are fixture members, so spawns
// within one test draw on the same template and therefore on the same pool.
class ProjectileTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();  // so the scene's pools are the ones in use
    scene = std::make_unique<troop_tests::TroopScene>();
    // Two frames pass before the test body, so it begins with a scene that has already run.
    Frames(2);
  }
  void TearDown() override {
    // The scene goes first, while the engine that the base class tears down is still up: the
    // reverse of the order in SetUp.
    scene.reset();
    EngineTest::TearDown();
  }
  // Damage is measured as health lost from 1000, so this only holds for troops that start with
  // that much, as those from scene->Target do. A troop at 940 health has taken 60.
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
  // The listener counts through a reference, so the count runs on across both flights and shows
  // whether the first listener survives the reuse.
  int heard = 0;
  ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
  ASSERT_NE(p, nullptr);
  p->Attack(first, false, 0, /*knockBackOverride=*/3, nullptr);
  // Damage, area and listener are set after Attack and still count, because the hit happens frames
  // later and reads them then. Each of these calls also leaves a value that the second Spawn has
  // to clear.
  p->SetDamage(30, 2);
  p->SetAOE(6);
  p->SetShooterListener([&](TroopController*) { ++heard; });
  Frames(30);
  // 30 damage times the multiplier 2 gives 60.
  EXPECT_EQ(Taken(first), 60);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(p->Ended());

  ProjectileController* again = ProjectileController::Spawn(shot, {0, -1, 0});
  ASSERT_EQ(again, p) << "the pool hands back the projectile that ended";
  // The state is checked before the second Attack, so the cleared values can only come from the
  // pool's round trip and not from the new launch.
  EXPECT_FALSE(again->Ended());
  EXPECT_EQ(again->knockBack, 0);
  EXPECT_FALSE(again->doKnockback);
  EXPECT_EQ(again->aoeRange, 0);
  EXPECT_EQ(again->Damage(), 0);
  EXPECT_FALSE(again->IsMoving());
  // Launched without damage it hurts nobody, and the last shooter hears nothing.
  again->Attack(second, false, 0, -1, nullptr);
  Frames(30);
  // This covers both flights: the first had an area range of 6 with this troop 2 away from its
  // target, but isAOE was off, so the range alone hurt nobody else.
  EXPECT_EQ(Taken(second), 0);
  EXPECT_EQ(Taken(first), 60);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(again->Ended());
}

// Checks the state a thrown weapon adds to the plain projectile: whom it returns to, which troops
// it has already hit and how fast it comes back.
TEST_F(ProjectileTest, AReusedThrownWeaponForgetsItsThrowerHitsAndReturnSpeed) {
  engine::Prefab hammer{"Hammer", [](engine::GameObject& root) {
                          auto* w = root.AddComponent<LaunchingAttacker>();
                          // The weapon has to outlive its first hit, or there would be no way back
                          // on which to hit the target a second time.
                          w->destroyOnEnemyHit = false;
                          w->thisMovementType = ProjectileController::MovementType::Move;
                          w->tweenMotionTime = 0.3f;
                          w->distanceAttack = 3;
                          w->hitDistance = 0.2f;
                          w->returnToSender = true;
                        }};
  TroopController* target = scene->Target(2);
  auto* thrower = engine::GameObject::Create("Thrower");
  // Spawn returns the base type. The cast gives null both when nothing was spawned and when the
  // projectile is of another kind, so the one assertion after it covers both.
  auto* w = dynamic_cast<LaunchingAttacker*>(ProjectileController::Spawn(hammer, {0, -1, 0}));
  ASSERT_NE(w, nullptr);
  // The thrower is a bare object, since the weapon takes only a transform to return to and not a
  // troop.
  w->SendingTransform = &thrower->GetTransform();
  w->SetDamage(10, 1);
  w->Attack(target, false, 0, 0, nullptr);
  // Waits for the end instead of running a fixed number of frames, because the way back has no set
  // duration here. The 600 bounds the wait if the weapon never ends.
  ASSERT_TRUE(RunUntil([&] { return w->Ended(); }, 600));
  EXPECT_EQ(Taken(target), 20) << "once out and once back";

  auto* again = dynamic_cast<LaunchingAttacker*>(ProjectileController::Spawn(hammer, {0, -1, 0}));
  ASSERT_EQ(again, w);
  EXPECT_FALSE(again->SendingTransform);
  EXPECT_FALSE(again->IsReturning());
  // The template does not set returnSpeed, so 4 is the value a new weapon starts with.
  EXPECT_EQ(again->returnSpeed, 4) << "the return's speed-up starts again";
  again->SetDamage(10, 1);
  again->Attack(target, false, 0, 0, nullptr);
  // Stops after the outward hit: 20 from the first throw plus 10 now makes 30. If the list of
  // troops already hit had survived the reuse, the total would stay at 20.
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
    // The troops stand 0.2 apart, at x 5, 5.2 and 5.4 in the case of three, close enough for one
    // area hit on the first to reach them all.
    for (int i = 0; i < c.troops; ++i) hit.push_back(scene->Target(5 + 0.2f * static_cast<float>(i)));
    ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
    // These switches are set on the spawned projectile, not on the template, so they are set again
    // in each round.
    p->isAOE = true;
    p->splitDamage = true;
    p->totalDamageMultiplierIfSplit = 1.5f;
    p->SetAOE(2);
    p->Attack(hit[0], false, 0, -1, nullptr);
    p->SetDamage(30, 1);
    Frames(30);
    for (TroopController* t : hit) EXPECT_DOUBLE_EQ(Taken(t), c.each) << c.troops;
    // The troops of one case must be gone before the next. Any left near x 5 would share the
    // single troop's damage and spoil the expected 30.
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
    // The target is alive at launch and destroyed before the next frame, so the whole flight runs
    // without it. From then on doomed must not be used.
    p->Attack(doomed, false, 0, -1, nullptr);
    p->SetDamage(10, 1);
    p->SetShooterListener([&](TroopController*) { ++heard; });
    engine::Object::Destroy(&doomed->GetGameObject());
    Frames(30);
    EXPECT_EQ(Taken(other), c.taken) << c.standIn;
    // The listener runs once in both cases, so a shooter waiting for its shot to land is not left
    // waiting when the target is gone.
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
    // Clearing the sprite is what makes the target show no body. The aim point stays in place, so
    // the case proves that it is ignored and not merely absent.
    if (!c.body) references->displaySprite = nullptr;
    ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
    // Starts far off the field, so a listener that never runs fails the comparison instead of
    // passing by chance.
    engine::Vector3 landed{-100, -100, 0};
    // The position is taken inside the listener, at the moment of the hit, because the projectile
    // ends afterwards and goes back to its pool.
    p->SetShooterListener([&](TroopController*) { landed = p->GetTransform().Position(); });
    p->Attack(target, false, 0, -1, nullptr);
    Frames(6);
    // The target moves after 6 of the 30 frames, while the shot is under way, so a landing point
    // fixed at launch would miss the new place.
    target->GetTransform().SetPosition(target->Position() + c.movedBy);
    Frames(24);
    EXPECT_NEAR(landed.x, c.landsAt.x, 1e-4f) << c.name;
    EXPECT_NEAR(landed.y, c.landsAt.y, 1e-4f) << c.name;
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, OnHitDamageOverTimeCopiesStackOnTheHitTroopUnlessTheShooterSetsThemOtherwise) {
  // A burn of 4 per second authored without stacking: its on-hit copies stack.
  engine::Prefab burn{"Burn", [](engine::GameObject& root) {
                        root.AddComponent<SimpleDOTController>()->Initialize(1, 4, 0.5f, 4, "Burn", false);
                      }};
  struct Case {
    const char* name;
    bool shooterSetsCopies;  // like a spell giving its copies its own rate and kind, without stacking
    int32_t id;
    double rate;  // of the one effect the troop carries after two hits
  };
  const Case cases[] = {
      {"template's copies", false, engine::TextHash("Burn"), 8},
      {"shooter's copies", true, engine::TextHash("Torch"), 6},
  };
  for (const Case& c : cases) {
    TroopController* target = scene->Target(3);
    std::vector<SimpleDOTController*> heard;
    for (int hit = 0; hit < 2; ++hit) {
      ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
      p->objectsToSpawnAndTryApplyToHitEnemy = {&burn};
      // Subscribed before Attack and held until the frames have run, so the listener is in place
      // when the hit spawns its copy.
      engine::Subscription listening = p->OnDOTSpawned.Subscribe([&](SimpleDOTController* dot) {
        heard.push_back(dot);
        // Initialize runs on the copy as soon as it is announced, and its rate, name and stacking
        // flag replace those the copy came with. The checks on Id and DamagePerSecond below depend
        // on that.
        if (c.shooterSetsCopies) dot->Initialize(1, 4, 0.5f, 6, "Torch", false);
      });
      p->Attack(target, false, 0, -1, nullptr);
      Frames(15);
    }
    EXPECT_EQ(heard.size(), 2u) << c.name;
    const auto& dots = target->HealthController()->ManagedDOTs();
    ASSERT_EQ(dots.size(), 1u) << c.name << ": the second copy joined the first";
    SimpleDOTController* dot = dots.front().Get();
    ASSERT_NE(dot, nullptr);
    // The effect that remains is the first copy. Only heard.front() is compared, since the second
    // copy merged into it and its pointer should not be relied on.
    EXPECT_EQ(dot, heard.front()) << c.name;
    EXPECT_EQ(dot->AttachedCharacter(), target) << c.name;
    EXPECT_EQ(dot->GetTransform().Parent(), &target->GetTransform()) << c.name;
    EXPECT_EQ(dot->Id(), c.id) << c.name;
    EXPECT_EQ(dot->DamagePerSecond(), c.rate) << c.name;
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, ATroopSpawningShotLandsAsATroopOfItsShootersSideAndPowerInsteadOfAHit) {
  // A structure: a unit that lands between fights stays only when it is one.
  const ScriptableTroop* tower = TroopLibrary::Get("Troops/Definitions/Structure");
  ASSERT_NE(tower, nullptr);
  // The lambda keeps its own copy of the tower pointer, because it runs later, when Spawn builds
  // the object.
  engine::Prefab summon{"Summon", [tower](engine::GameObject& root) {
                          auto* p = root.AddComponent<TroopSpawnProjectileController>();
                          p->thisMovementType = ProjectileController::MovementType::Move;
                          p->tweenMotionTime = 0.2f;
                          p->troopSpawn = tower;
                        }};
  TroopController* shooter = scene->Spawn("Caveman", true, {-4, -1, 0}, 250);
  TroopController* target = scene->Target(3);
  Frame();
  scene->state->SetGameState(GameStateManager::GameState::Store);  // the troops hold still
  auto* p = dynamic_cast<TroopSpawnProjectileController*>(ProjectileController::Spawn(summon, {0, -1, 0}));
  ASSERT_NE(p, nullptr);
  int heard = 0;
  p->SetShooterListener([&](TroopController*) { ++heard; });
  // Side and power come from here: the ally shooter makes the landed troop an ally, and 250
  // becomes its power.
  p->Initialize(*shooter, 250);
  // Damage is set on purpose, so that an unharmed target shows the hit was skipped and was not
  // just worth nothing.
  p->SetDamage(50, 1);
  p->Attack(target, false, 0, -1, nullptr);
  Frames(15);
  EXPECT_TRUE(p->Ended());
  // Two allies are the shooter and the troop that landed. The assertion comes first because back()
  // needs a list with the new troop in it.
  ASSERT_EQ(scene->battle.allies.size(), 2u);
  TroopController* landed = scene->battle.allies.back();
  EXPECT_NE(landed, shooter);
  EXPECT_EQ(landed->Troop, tower);
  EXPECT_TRUE(landed->IsAlly);
  EXPECT_EQ(landed->Power, 250);
  EXPECT_NEAR(landed->Position().x, target->Position().x, 1e-4f) << "where the shot landed";
  EXPECT_EQ(Taken(target), 0) << "nothing is hit";
  EXPECT_EQ(heard, 0) << "nor any hit reported";
}

TEST_F(ProjectileTest, AShotSoundsAsItSetsOffAndAnAreaHitShowsItsEffectWhereItLands) {
  std::vector<engine::Ref<engine::GameObject>> blasts;
  engine::Prefab blast{"Blast", [&](engine::GameObject& root) {
                         // As the template starts hidden, an active blast can only mean that the
                         // hit switched it on.
                         root.SetActive(false);  // authored hidden
                         blasts.emplace_back(&root);
                       }};
  struct Case {
    bool isAOE;
    size_t blasts;
  };
  for (Case c : {Case{true, 1}, Case{false, 0}}) {
    // The list outlives the loop and the template's lambda adds to it, so it is emptied to count
    // the blasts of one case alone.
    blasts.clear();
    TroopController* target = scene->Target(3);
    ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
    // Each case gets its own new sound, so the count of plays starts at zero even when the
    // projectile is a reused one.
    p->launchSource = troop_tests::MakeSound(p->GetGameObject());
    p->isAOE = c.isAOE;
    p->SetAOE(2);
    // The effect is assigned in both cases. Without isAOE the hit must leave it unused, which is
    // the expected count of 0.
    p->aoePrefab = &blast;
    p->Attack(target, false, 0, -1, nullptr);
    // Checked before any frame runs: the sound is played by Attack itself, not by the flight or
    // the hit.
    EXPECT_EQ(p->launchSource->source->Plays().size(), 1u) << c.isAOE;
    Frames(30);
    ASSERT_EQ(blasts.size(), c.blasts) << c.isAOE;
    for (const auto& b : blasts) {
      ASSERT_TRUE(b);
      EXPECT_TRUE(b->ActiveSelf());
      EXPECT_NEAR(b->GetTransform().Position().x, 3, 1e-4f);
    }
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, AShotThatFacesAlongItsPathTurnsWithItsFlight) {
  // The facing of each frame of a flight, in degrees in (-180, 180].
  auto facings = [&](const engine::Prefab& prefab, float targetX, auto prepare) {
    TroopController* target = scene->Target(targetX);
    // Aimed at the target's own position, level with the launch.
    target->GetComponent<TroopReferenceContainer>()->targetPointProjectile->SetLocalPosition({0, 0, 0});
    ProjectileController* p = ProjectileController::Spawn(prefab, {0, -1, 0});
    // The adjustments are made before Attack, so they already apply when the flight starts.
    prepare(*p);
    p->Attack(target, false, 0, -1, nullptr);
    std::vector<float> seen;
    for (int frame = 0; frame < 60 && !p->Ended(); ++frame) {
      Frame();
      // The frame in which the shot ends is dropped, since the projectile is then no longer in
      // flight and its rotation says nothing about the path.
      if (p->Ended()) break;
      // Brings the angle into the signed range: 350 becomes -10, so a shot pointing down reads as
      // negative. std::remainder can give -180 as well as 180, and the next line makes both 180.
      float z = std::remainder(p->GetTransform().EulerAngles().z, 360.0f);
      seen.push_back(z == -180 ? 180 : z);
    }
    engine::Object::Destroy(&target->GetGameObject());
    Frame();
    return seen;
  };
  const engine::Prefab* arrow = TroopLibrary::GetTemplate("Troops/Projectiles/Arrow");
  ASSERT_NE(arrow, nullptr);
  // The authored arrow points up its arc, then down.
  std::vector<float> arc = facings(*arrow, 4, [](ProjectileController&) {});
  // Needed before front() and back() are read, and it ensures that the two are different frames.
  ASSERT_GE(arc.size(), 3u);
  EXPECT_GT(arc.front(), 5);
  EXPECT_LT(arc.back(), -5);
  // A straight shot to the left, pointing along its up axis; one that does not face stays unturned.
  const auto flat = [](ProjectileController& p) { p.additionalYOffsetFromEnemy = 0; };
  // With no extra height over the target the path is level, so the angle is the same in each
  // frame. An up axis turned to point left has rotated by 90 degrees.
  for (float z : facings(shot, -4, [&](ProjectileController& p) {
         flat(p);
         p.faceForwardOnPath = true;
         p.faceForwardDirection = ProjectileController::FaceForwardDirection::Up;
       }))
    EXPECT_NEAR(z, 90, 1e-3f);
  for (float z : facings(shot, 4, flat)) EXPECT_EQ(z, 0);
}

TEST_F(ProjectileTest, AnAreaHitReachesOnlyItsNearestTroopsAndFreezesEachItDamaged) {
  // Five troops within 2 of a hit at x 4.8; the three nearest take it.
  std::vector<TroopController*> troops;
  // Distances from x 4.8 are 0.7, 0.4, 1.1, 0 and 0.6 in this order, so the troops at 4.8, 5.2 and
  // 5.4 are hit and the one at 4.1 just misses out. The mixed order shows that distance decides,
  // not the order of spawning.
  for (float x : {4.1f, 5.2f, 5.9f, 4.8f, 5.4f}) {
    troops.push_back(scene->Target(x));
    // With no resistance, whether a troop freezes depends only on whether the hit reached it.
    troops.back()->Data.FreezeResistance = 0;
  }
  ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
  p->isAOE = true;
  p->SetAOE(4);
  p->_freezeDuration = 2;
  p->SetDamage(10, 1);
  p->Attack(troops[3], false, 0, -1, nullptr);
  Frames(30);
  // Indexed like the troops above, in the order they were spawned.
  const bool reached[] = {false, true, false, true, true};
  for (size_t i = 0; i < troops.size(); ++i) {
    EXPECT_EQ(Taken(troops[i]), reached[i] ? 10 : 0) << troops[i]->Position().x;
    EXPECT_EQ(troops[i]->Frozen(), reached[i]) << troops[i]->Position().x;
  }
}

TEST_F(ProjectileTest, AHitLeavesItsSoundTrailsAndPartsBehindAndTheReusedProjectileHasThemBack) {
  // Filled in by the template's lambda when the object is built. The second Spawn reuses that
  // object, so the same pointers serve for both flights.
  struct Parts {
    AudioSourceVariable* sound = nullptr;
    engine::ParticleSystem *trail = nullptr, *spark = nullptr;
    engine::GameObject* splash = nullptr;
  } parts;
  engine::Prefab shotWithParts{"ShotWithParts", [&](engine::GameObject& root) {
                                 auto* p = root.AddComponent<ProjectileController>();
                                 p->thisMovementType = ProjectileController::MovementType::Move;
                                 p->tweenMotionTime = 0.2f;
                                 parts.sound = troop_tests::MakeSound(root);
                                 p->impactSource = parts.sound;
                                 auto particles = [&](const char* name) {
                                   auto* system = engine::GameObject::Create(name, &root.GetTransform())
                                                      ->AddComponent<engine::ParticleSystem>();
                                   // A looping system does not stop by itself, so finding it
                                   // stopped later proves that the hit stopped it. The lifetime of
                                   // 0.5 s lets its last particles fade within the 60 frames run
                                   // below.
                                   system->loop = true;
                                   system->startLifetime = 0.5f;
                                   return system;
                                 };
                                 parts.trail = particles("Trail");
                                 parts.spark = particles("Spark");
                                 parts.spark->GetGameObject().SetTag(ProjectileController::DestroyWithProjectileTag);
                                 parts.splash = engine::GameObject::Create("Splash", &root.GetTransform());
                                 parts.splash->SetActive(false);
                                 p->deparentOnEnemyHit.emplace_back(parts.splash);
                               }};
  TroopController* target = scene->Target(3);
  ProjectileController* p = ProjectileController::Spawn(shotWithParts, {0, -1, 0});
  ASSERT_TRUE(parts.trail->IsPlaying());
  // This reference stays usable after the shot ends, because the projectile is parked in its pool
  // and not destroyed.
  engine::Transform& root = p->GetTransform();
  p->Attack(target, false, 0, -1, nullptr);
  ASSERT_TRUE(RunUntil([&] { return p->Ended(); }));
  // The parts leave the projectile at the hit so that they can play on after it is parked. Both
  // the sound and the trail have to be out of its hierarchy by now.
  EXPECT_FALSE(parts.sound->GetTransform().IsChildOf(&root));
  EXPECT_EQ(parts.sound->source->Plays().size(), 1u);
  EXPECT_FALSE(parts.trail->GetTransform().IsChildOf(&root));
  EXPECT_FALSE(parts.trail->IsPlaying()) << "it fades where the shot hit";
  EXPECT_TRUE(parts.spark->GetTransform().IsChildOf(&root)) << "tagged to end with its projectile";
  EXPECT_FALSE(parts.splash->GetTransform().IsChildOf(&root));
  EXPECT_TRUE(parts.splash->ActiveSelf());
  EXPECT_NEAR(parts.splash->GetTransform().Position().x, 3, 1e-4f);

  Frames(60);  // the trail has faded: it goes back into its parked projectile
  EXPECT_TRUE(parts.trail->GetTransform().IsChildOf(&root));
  EXPECT_FALSE(parts.sound->GetTransform().IsChildOf(&root)) << "the sound still plays";

  // Spawning again has to fetch back even the sound, which was still detached and playing a moment
  // ago.
  ProjectileController* again = ProjectileController::Spawn(shotWithParts, {0, -1, 0});
  ASSERT_EQ(again, p);
  // The list's type is written out because the two pointers have different types and the compiler
  // could not deduce a common one.
  for (engine::Component* part : std::initializer_list<engine::Component*>{parts.sound, parts.trail})
    EXPECT_TRUE(part->GetTransform().IsChildOf(&root));
  EXPECT_TRUE(parts.splash->GetTransform().IsChildOf(&root));
  EXPECT_TRUE(parts.trail->IsPlaying()) << "the trail plays again as the shot flies";
  again->Attack(target, false, 0, -1, nullptr);
  ASSERT_TRUE(RunUntil([&] { return again->Ended(); }));
  // The count includes the play of the first flight, so 2 means one for each hit.
  EXPECT_EQ(parts.sound->source->Plays().size(), 2u) << "the next hit sounds too";
}

// Launch flies like Attack, but at the end it calls the given function with the target instead of
// dealing damage.
TEST_F(ProjectileTest, ALaunchedShotEndsAsAHitWouldAndHandsOverItsTargetUnharmed) {
  std::vector<engine::Ref<engine::GameObject>> blasts;
  engine::Prefab blast{"Blast", [&](engine::GameObject& root) { blasts.emplace_back(&root); }};
  TroopController* target = scene->Target(3);
  ProjectileController* p = ProjectileController::Spawn(shot, {0, -1, 0});
  // isAOE stays off here and the effect still shows, unlike with an Attack, where a shot without
  // it leaves no blast.
  p->aoePrefab = &blast;
  // Gives the shot damage it could deal, so the 0 taken below means that a launch deals none.
  p->SetDamage(10, 1);
  int hits = 0;
  auto heard = p->OnProjectileHit.Subscribe([&](TroopController*) { ++hits; });
  TroopController* handed = nullptr;
  p->Launch(target, 0, [&](TroopController* t) { handed = t; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return p->Ended(); }));
  EXPECT_EQ(handed, target);
  EXPECT_EQ(Taken(target), 0);
  EXPECT_EQ(hits, 0) << "a launch is no attack";
  EXPECT_EQ(blasts.size(), 1u) << "its area effect shows where it lands";
}

TEST_F(ProjectileTest, AShotThatSurvivesItsHitShowsItsHitObjectsAndStopsTurning) {
  engine::GameObject* shown = nullptr;
  engine::Prefab lasting{"Lasting", [&](engine::GameObject& root) {
                           auto* p = root.AddComponent<ProjectileController>();
                           p->thisMovementType = ProjectileController::MovementType::Move;
                           p->tweenMotionTime = 0.2f;
                           // Keeps the projectile in place after its hit, which is what makes its
                           // hit objects and its facing matter from then on.
                           p->destroyOnEnemyHit = false;
                           p->faceForwardOnPath = true;
                           shown = engine::GameObject::Create("Stuck", &root.GetTransform());
                           shown->SetActive(false);
                           p->objectsToEnableOnHit.emplace_back(shown);
                         }};
  TroopController* target = scene->Target(3);
  ProjectileController* p = ProjectileController::Spawn(lasting, {0, -1, 0});
  p->SetDamage(10, 1);
  p->Attack(target, false, 0, -1, nullptr);
  Frames(30);
  EXPECT_FALSE(p->Ended()) << "it stays where it landed";
  EXPECT_EQ(Taken(target), 10);
  EXPECT_TRUE(shown->ActiveSelf());
  // The template switched this on, so the hit must have switched it off. The landed shot then
  // keeps the angle it arrived with.
  EXPECT_FALSE(p->faceForwardOnPath);
}

TEST_F(ProjectileTest, ATemplateWithoutAProjectileLeavesNothingOnTheField) {
  engine::Prefab empty{"Empty", [](engine::GameObject&) {}};
  // Without a projectile component there is nothing to return, so callers get null and the log
  // names the template.
  EXPECT_EQ(ProjectileController::Spawn(empty, {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The template Empty holds no projectile"));
  Frame();
  // The failed Spawn still created a pool for the template. Its count of 0 shows that the object
  // built for the attempt is no longer held as spawned.
  auto* pool = ObjectPooling::PoolSystem::GetPool(empty, false);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->SpawnedCount(), 0u);
}

}  // namespace
