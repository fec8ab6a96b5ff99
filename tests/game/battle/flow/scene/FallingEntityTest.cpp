#include "game/battle/flow/scene/FallingEntityController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingGroup.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopSortingController.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class FallingEntityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics2D::SetGravity({0, -9.81f});
    states = engine::GameObject::Create("States")->AddComponent<GameStateManager>();
    states->SetGameState(State::Combat);
  }
  FallingTroopController* Drop(engine::Vector3 at, float landingY) {
    engine::GameObject* go = engine::GameObject::Create("Falling");
    go->GetTransform().SetPosition(at);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* falling = go->AddComponent<FallingTroopController>();
    falling->rb = body;
    falling->Initialize(book.Find("TestGrunt"), true, 100, 1, 1);
    falling->OverrideYPosition(landingY);
    spawned = falling->OnSpawned.Subscribe([this](TroopController* troop) { landed = troop; });
    return falling;
  }
  TestTroopBook book;
  GameStateManager* states = nullptr;
  TroopController* landed = nullptr;
  engine::Subscription spawned;
};

TEST_F(FallingEntityTest, AThrownTroopLandsAtItsHeight) {
  Drop({0, 2, 0}, -1);
  ASSERT_TRUE(RunUntil([&] { return landed != nullptr; }, 600));
  EXPECT_FLOAT_EQ(landed->Position().y, -1);
  EXPECT_TRUE(landed->IsAlly);
}

// A body resting on something above its landing height would never get
// there; it lands where it is after the time-out instead of holding the fight.
TEST_F(FallingEntityTest, ABodyHeldAboveItsHeightLandsAfterTheTimeOut) {
  engine::GameObject* ledge = engine::GameObject::Create("Ledge");
  ledge->GetTransform().SetPosition({0, 0, 0});
  ledge->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
  FallingTroopController* falling = Drop({0, 1.5f, 0}, -3);
  falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
  falling->velocityProfile.yPowerRange = {0, 0};
  falling->velocityProfile.useCollider = true;
  Frames(60);
  EXPECT_EQ(landed, nullptr);
  const int limit = static_cast<int>((FallingEntityController::kLandingTimeout + 1) * 60);
  ASSERT_TRUE(RunUntil([&] { return landed != nullptr; }, limit));
  EXPECT_FLOAT_EQ(landed->Position().y, -3);
}

// The throw waits for the entity's first physics step. Then a profile without
// a collider turns off every collider the entity holds, those of inactive
// children too, and one with a collider keeps them; on the mass the colliders
// gave, both rise and fall alike, and both land.
TEST_F(FallingEntityTest, AfterItsFirstPhysicsStepTheProfileDecidesWhetherTheCollidersStay) {
  constexpr bool kProfiles[] = {false, true};
  FallingTroopController* entities[2] = {};
  std::vector<engine::Collider2D*> colliders[2];
  TroopController* troops[2] = {};
  engine::Subscription landings[2];
  for (int i = 0; i < 2; ++i) {
    FallingTroopController* falling = entities[i] = Drop({10.0f * i, 2, 0}, -1);
    falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
    falling->velocityProfile.yPowerRange = {1, 1};
    falling->velocityProfile.useCollider = kProfiles[i];
    engine::Transform& root = falling->GetTransform();
    // A child's collider stands as a body of its own: here it touches nothing.
    auto* shown = engine::GameObject::Create("Shown", &root)->AddComponent<engine::CircleCollider2D>();
    shown->contactMask = 0;
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &root);
    hidden->SetActive(false);
    colliders[i] = {falling->GetGameObject().GetComponent<engine::BoxCollider2D>(), shown,
                    hidden->AddComponent<engine::BoxCollider2D>()};
    landings[i] = falling->OnSpawned.Subscribe([&troops, i](TroopController* troop) { troops[i] = troop; });
  }
  auto runToTheNextPhysicsStep = [&] {
    const double before = engine::Time::fixedTime();
    return RunUntil([&] { return engine::Time::fixedTime() > before; }, 3);
  };
  const float fellOneStep = -9.81f * engine::Time::fixedDeltaTime();
  ASSERT_TRUE(runToTheNextPhysicsStep());  // the entities start in the first frame, before any step
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(entities[i]->rb->Velocity().y, fellOneStep, 1e-4f) << "not thrown yet";
    for (engine::Collider2D* collider : colliders[i]) EXPECT_TRUE(collider->Enabled());
  }
  ASSERT_TRUE(runToTheNextPhysicsStep());  // it follows the throw
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(entities[i]->rb->Velocity().y, 0) << "thrown";
    for (engine::Collider2D* collider : colliders[i]) EXPECT_EQ(collider->Enabled(), kProfiles[i]);
  }
  EXPECT_FLOAT_EQ(entities[0]->rb->Mass(), entities[1]->rb->Mass());
  EXPECT_FLOAT_EQ(entities[0]->rb->Velocity().y, entities[1]->rb->Velocity().y);
  const int limit = static_cast<int>(FallingEntityController::kLandingTimeout / 2 * 60);
  ASSERT_TRUE(RunUntil([&] { return troops[0] && troops[1]; }, limit));
  for (TroopController* troop : troops) EXPECT_FLOAT_EQ(troop->Position().y, -1);
}

// Without a collider the entity is thrown on the mass its collider gave it,
// falls through a ledge that would have held it, and lands at its height
// well before the time-out.
TEST_F(FallingEntityTest, AnEntityWithoutAColliderFallsThroughEverythingAndLands) {
  engine::GameObject* ledge = engine::GameObject::Create("Ledge");
  ledge->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
  FallingTroopController* falling = Drop({0, 1.5f, 0}, -3);
  falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
  falling->velocityProfile.yPowerRange = {1, 1};
  falling->velocityProfile.useCollider = false;
  const float mass = falling->rb->Mass();
  ASSERT_GT(mass, 0);
  Frames(4);
  EXPECT_GT(falling->rb->Velocity().y, 0) << "the throw moved it";
  EXPECT_FLOAT_EQ(falling->rb->Mass(), mass);
  const int limit = static_cast<int>(FallingEntityController::kLandingTimeout / 2 * 60);
  ASSERT_TRUE(RunUntil([&] { return landed != nullptr; }, limit));
  EXPECT_FLOAT_EQ(landed->Position().y, -3);
}

// While it falls the entity is drawn in the order of the height it lands at.
TEST_F(FallingEntityTest, AFallingEntityIsDrawnWhereItWillLand) {
  FallingTroopController* falling = Drop({0, 2, 0}, -1.5f);
  auto* sorting = falling->GetGameObject().AddComponent<TroopSortingController>();
  sorting->sortingType = TroopSortingController::SortingType::Script;
  sorting->sortingGroup = falling->GetGameObject().AddComponent<engine::SortingGroup>();
  falling->sortingController = sorting;
  Frames(3);
  ASSERT_EQ(landed, nullptr);
  EXPECT_EQ(sorting->sortingGroup->sortingOrder, 1500);
}

TEST_F(FallingEntityTest, NoLandingDuringTheDelay) {
  FallingTroopController* falling = Drop({0, -5, 0}, 0);  // already below its height
  falling->velocityProfile.delayTimer = 2;
  falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
  falling->velocityProfile.yPowerRange = {0, 0};
  Frames(100);
  EXPECT_EQ(landed, nullptr);
  ASSERT_TRUE(RunUntil([&] { return landed != nullptr; }, 30));  // on the first step after the delay
}

TEST_F(FallingEntityTest, LeavingCombatRemovesEntitiesStillInTheAir) {
  Drop({0, 2, 0}, -100);
  Frames(3);
  states->SetGameState(State::Store);
  Frames(600);
  EXPECT_EQ(landed, nullptr);
  EXPECT_EQ(engine::Object::FindObjectOfType<FallingTroopController>(), nullptr);
}

TEST_F(FallingEntityTest, TheDeathEffectOutlivesAnEntityRemovedInTheAir) {
  FallingTroopController* falling = Drop({0, 2, 0}, -100);
  engine::GameObject* effect = engine::GameObject::Create("Poof", &falling->GetTransform());
  effect->SetActive(false);
  falling->_deathVFX = effect;
  Frames(3);
  states->SetGameState(State::Store);
  Frame();
  EXPECT_EQ(engine::Object::FindObjectOfType<FallingTroopController>(), nullptr);
  ASSERT_FALSE(effect->IsDestroyed());
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
}

// A body hanging still (no gravity, no throw) so that only the tumbling
// control turns it, from 45 degrees.
TEST_F(FallingEntityTest, TheTumblingControlSettlesOnTheGroundAndRightsItselfInTheAir) {
  engine::Physics2D::SetGravity({0, 0});
  engine::GameObject* ground = engine::GameObject::Create("Treadmill");
  ground->SetLayer(7);
  ground->GetTransform().SetPosition({-10, -2, 0});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
  struct Case {
    float x;  // above the ground at -10, in the air at 10
    bool roll;
    float settled;
  };
  for (const Case& c : {Case{-10, false, 90}, Case{10, false, 0}, Case{10, true, 360}}) {
    FallingTroopController* falling = Drop({c.x, 0, 0}, -100);
    falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
    falling->velocityProfile.yPowerRange = {0, 0};
    falling->allFallAngleChances = {{90, c.roll, 1}};
    falling->GetTransform().SetEulerAngles({0, 0, 45});
    Frames(120);
    EXPECT_NEAR(falling->GetTransform().EulerAngles().z, c.settled, 0.5f) << c.x << " roll " << c.roll;
    engine::Object::Destroy(&falling->GetGameObject());
    Frame();
  }
}

// Resting on the treadmill (the landing height is far below, so it stays
// until the time-out): a rolling entity keeps turning past its angle while it
// touches the ground; one that does not roll settles on its angle.
TEST_F(FallingEntityTest, ARollingEntityTurnsOnWhileItTouchesTheGround) {
  engine::GameObject* ground = engine::GameObject::Create("Treadmill");
  ground->SetLayer(7);
  ground->GetTransform().SetPosition({0, -2, 0});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
  float settled[2] = {};
  for (bool roll : {false, true}) {
    FallingTroopController* falling = Drop({roll ? 5.0f : -5.0f, -1, 0}, -100);
    falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
    falling->velocityProfile.yPowerRange = {0, 0};
    falling->velocityProfile.useCollider = true;
    falling->allFallAngleChances = {{90, roll, 1}};
    Frames(120);
    ASSERT_EQ(landed, nullptr) << "still resting above its landing height";
    settled[roll] = falling->GetTransform().EulerAngles().z;
  }
  EXPECT_NEAR(settled[false], 90, 1.0f);
  EXPECT_GT(settled[true], 90 + 45) << "the roll gathered in two seconds of contact";
}

// A plain entity's item takes the entity's power on landing.
TEST_F(FallingEntityTest, ALandedItemTakesTheEntitysPower) {
  class PoweredItem final : public engine::Behaviour, public IGear {
   public:
    double Power() const override { return power; }
    void SetPower(double value) override { power = value; }
    double power = -1;
  };
  engine::Templates::Register("Test/PoweredItem", {.name = "PoweredItem", .build = [](engine::GameObject& go) {
                                                     go.AddComponent<PoweredItem>();
                                                   }});
  engine::GameObject* go = engine::GameObject::Create("Falling");
  go->GetTransform().SetPosition({0, 2, 0});
  auto* falling = go->AddComponent<FallingEntityController>();
  falling->rb = go->AddComponent<engine::Rigidbody2D>();
  falling->SetSpawnObject("Test/PoweredItem");
  falling->Power = 250;
  falling->OverrideYPosition(-1);
  PoweredItem* item = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (item = engine::Object::FindObjectOfType<PoweredItem>()) != nullptr; }, 600));
  EXPECT_EQ(item->power, 250);
  EXPECT_FLOAT_EQ(item->GetTransform().Position().y, -1);
}

// A body whose collider sits off its position turns about its centre of
// mass: the centre stays where it hangs while the position swings round it.
TEST_F(FallingEntityTest, TheBodyTurnsAboutItsCentreOfMass) {
  engine::Physics2D::SetGravity({0, 0});
  FallingTroopController* falling = Drop({10, 0, 0}, -100);
  falling->GetGameObject().GetComponent<engine::BoxCollider2D>()->SetOffset({1, 0});
  falling->velocityProfile.velocityMode = FallingEntityController::InitialVelocityMode::None;
  falling->velocityProfile.yPowerRange = {0, 0};
  falling->velocityProfile.useCollider = true;
  falling->allFallAngleChances = {{0, false, 1}};
  falling->GetTransform().SetEulerAngles({0, 0, 90});
  Frame();
  const engine::Vector2 centre = falling->rb->WorldCenterOfMass();
  EXPECT_NEAR(centre.x, 10, 1e-4f);  // one unit above the position at a quarter turn
  EXPECT_NEAR(centre.y, 1, 1e-4f);
  Frames(120);  // upright again
  EXPECT_NEAR(falling->GetTransform().EulerAngles().z, 0, 0.5f);
  const engine::Vector3 at = falling->GetTransform().Position();
  EXPECT_NEAR(at.x, 9, 0.02f);
  EXPECT_NEAR(at.y, 1, 0.02f);
  EXPECT_NEAR(falling->rb->WorldCenterOfMass().x, 10, 0.02f);
  EXPECT_NEAR(falling->rb->WorldCenterOfMass().y, 1, 0.02f);
}

TEST_F(FallingEntityTest, AFallingTroopShowsItsSidesSpriteAndFallsInvisibleWithoutOne) {
  ScriptableTroop troop;
  troop.ID = "Painted";
  troop.DisplaySpriteAlly = "Sprites/Troops/PaintedAlly";
  engine::GameObject* go = engine::GameObject::Create("Falling");
  auto* falling = go->AddComponent<FallingTroopController>();
  falling->displaySprite = go->AddComponent<engine::SpriteRenderer>();
  falling->Initialize(&troop, true, 100, 1, 1);
  EXPECT_EQ(falling->displaySprite->sprite, "Sprites/Troops/PaintedAlly");
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Sprite is null"));
  falling->Initialize(&troop, false, 100, 1, 1);  // the enemy side has none
  EXPECT_EQ(falling->displaySprite->sprite, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sprite is null in Painted"));
}

}  // namespace
