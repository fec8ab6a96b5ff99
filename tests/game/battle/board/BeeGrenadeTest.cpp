/*
 * Tests how the bee grenade gear picks a target for its swarm on a board of one cell. The battle
 * side is a headless context that creates swarm objects with a damage over time, while the enemies
 * are real troops in a troop scene. Tests add enemies to the context's live list, sting some of
 * them by hand and then call SpawnObjectNow directly, without waiting for the gear to fire.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/TextHash.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/SpellGearKinds.h"
#include "game/battle/board/headless/HeadlessBoardContext.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace {

// A battle side whose enemies are real troops and whose spell objects carry a damage over time.
class SwarmContext final : public HeadlessBoardContext {
 public:
  // Held as Refs, so a test can see that a swarm has been destroyed after the gear let it go.
  std::vector<engine::Ref<engine::GameObject>> made;
  engine::GameObject* Spawn(const BoardSpawnRequest& /*request*/) override {
    engine::GameObject* swarm = engine::GameObject::Create("Swarm");
    swarm->AddComponent<SimpleDOTController>();
    made.emplace_back(swarm);
    return swarm;
  }
};

class BeeGrenadeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The troop scene has to exist before Enemy can spawn into it, and it is released before the
    // engine is torn down.
    scene = std::make_unique<troop_tests::TroopScene>();
    ASSERT_TRUE(BoardTemplates::RegisterAll());
    board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
    board->SetBattleContext(&context);
    ScriptableGridData grid(1, 1);
    grid.Cell(0, 0).PegObject = "Board/Pegs/Peg";
    board->defaultGridData = grid;
    board->Initialize();
    bee = dynamic_cast<GearBeeGrenadeController*>(PlaceGear(*board, "Board/Gears/GearBeeGrenade", 0, 0));
    ASSERT_NE(bee, nullptr);
    bee->SetPower(100);  // before its start, which reads the damage
    Frames(2);
  }
  void TearDown() override {
    scene.reset();
    EngineTest::TearDown();
  }
  TroopController* Enemy(float x) {
    TroopController* enemy = scene->Spawn("Structure", false, {x, -1, 0});
    enemy->HealthController()->SetHealth(1000);
    // Spawning alone is not enough: the gear finds its targets through this list of the context.
    context.liveEnemies.push_back(enemy);
    return enemy;
  }
  static bool Stung(TroopController* enemy) {
    // A sting is recognised by the hash of the grenade's id, so Sting must pass the same id for
    // the gear to count it.
    return enemy->HealthController()->ContainsManagedDOT(engine::TextHash(GearBeeGrenadeController::BeeGrenadeId));
  }
  void Sting(TroopController* enemy) {
    auto* dot = engine::GameObject::Create("Sting")->AddComponent<SimpleDOTController>();
    dot->Initialize(1, 4, 0.5f, 10, GearBeeGrenadeController::BeeGrenadeId, false);
    ASSERT_TRUE(dot->Attach(*enemy));
  }

  std::unique_ptr<troop_tests::TroopScene> scene;
  SwarmContext context;
  GearGridController* board = nullptr;
  GearBeeGrenadeController* bee = nullptr;
};

TEST_F(BeeGrenadeTest, StingsTheEnemyNotYetStungThenAnyAndGoesWithoutEnemies) {
  EXPECT_DOUBLE_EQ(bee->_damage, 100);  // a budget of 100, all of it damage
  EXPECT_FLOAT_EQ(bee->_dotData.DamageOverTimeDuration, 4);
  TroopController* first = Enemy(3);
  TroopController* second = Enemy(4);
  TroopController* third = Enemy(5);
  Sting(first);
  Sting(third);
  // First and third are already stung, so second is the only candidate and the outcome does not
  // depend on chance.
  engine::GameObject* swarm = bee->SpawnObjectNow(true);
  ASSERT_NE(swarm, nullptr);
  EXPECT_TRUE(Stung(second));
  EXPECT_EQ(swarm->GetTransform().Parent(), &second->GetTransform());

  // All stung: one of them is chosen, and keeps a single swarm.
  swarm = bee->SpawnObjectNow(true);
  ASSERT_NE(swarm, nullptr);
  // The enemy chosen again would show 2 if stings of the same id could stack; each must stay at 1.
  for (TroopController* enemy : {first, second, third})
    EXPECT_EQ(enemy->HealthController()->ManagedDOTs().size(), 1u);

  context.liveEnemies.clear();
  EXPECT_EQ(bee->SpawnObjectNow(true), nullptr);
  // A frame of zero length is enough to carry out the destruction, without advancing any damage
  // over time.
  Frame(0);
  EXPECT_FALSE(context.made.back());
}

}  // namespace
