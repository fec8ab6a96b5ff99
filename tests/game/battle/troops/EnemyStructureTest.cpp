#include "game/battle/troops/EnemyStructureController.h"

#include <gtest/gtest.h>

#include "game/core/pools/ResourceManager.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;
using Strategy = EnemyStructureController::DecayStrategy;

class EnemyStructureTest : public troop_tests::TroopSceneTest {
 protected:
  // A structure of 1000 health at x 6 that decays under `strategy`.
  EnemyStructureController* Structure(Strategy strategy) {
    TroopController* unit = scene->Spawn("Structure", false, {6, -1, 0});
    unit->HealthController()->SetHealth(1000);
    auto* structure = unit->GetComponent<EnemyStructureController>();
    structure->_decayStrategy = strategy;
    return structure;
  }
  // A unit of `ally`'s side far from the structure that stays where it is.
  TroopController* Bystander(bool ally) {
    TroopController* unit = scene->Spawn(ally ? "Caveman" : "ZombieGrunt", ally, {ally ? -6.0f : 2.0f, -1, 0});
    unit->MovementController()->AddMovementBlocker(this);
    return unit;
  }
};

TEST_F(EnemyStructureTest, AStructureLeftAloneLosesATenthOfItsMaximumPerSecondOfCombat) {
  struct Case {
    const char* name;
    Strategy strategy;
    bool playerTroop, otherEnemy, pendingSpawn;
    State state;
    double lostInASecond;
  };
  const Case cases[] = {
      {"alone", Strategy::DecayWhenNoAllies, false, false, false, State::Combat, 100},
      {"a player troop on the field", Strategy::DecayWhenNoAllies, true, false, false, State::Combat, 0},
      {"another enemy alive", Strategy::DecayWhenNoAllies, false, true, false, State::Combat, 0},
      {"an enemy still to come", Strategy::DecayWhenNoAllies, false, false, true, State::Combat, 0},
      {"in the shop", Strategy::DecayWhenNoAllies, false, false, false, State::Store, 0},
      {"no enemies left, player troops fighting", Strategy::DecayWhenNoEnemiesRemaining, true, false, false,
       State::Combat, 100},
      {"no enemies left but one to come", Strategy::DecayWhenNoEnemiesRemaining, true, false, true, State::Combat, 0},
  };
  for (const Case& c : cases) {
    EnemyStructureController* structure = Structure(c.strategy);
    std::vector<TroopController*> others;
    if (c.playerTroop) others.push_back(Bystander(true));
    if (c.otherEnemy) others.push_back(Bystander(false));
    scene->battle.pendingSpawns = c.pendingSpawn ? 1 : 0;
    Frame();  // every unit's first frame is one of combat
    scene->state->SetGameState(c.state);
    const double before = structure->HealthController()->Health;
    Frames(60);
    EXPECT_NEAR(before - structure->HealthController()->Health, c.lostInASecond, 1e-4) << c.name;

    scene->state->SetGameState(State::Combat);
    engine::Object::Destroy(&structure->GetGameObject());
    for (TroopController* t : others) engine::Object::Destroy(&t->GetGameObject());
    Frame();
  }
}

TEST_F(EnemyStructureTest, AStructureWithAChestDropsItAtItsDoorHoweverItIsRemoved) {
  engine::Prefab chest{"Chest", [](engine::GameObject&) {}};
  engine::Prefab pools{"Resources", [&chest](engine::GameObject& root) {
                         root.AddComponent<Tallowmere::Managers::ResourceManager>()->pools = {
                             {"StructureChest", &chest, 1, nullptr}};
                       }};
  auto* resources = engine::Instantiate<Tallowmere::Managers::ResourceManager>(pools);
  struct Case {
    const char* name;
    bool dropChest;
    bool killedByDamage;
    bool dropped;
  };
  const Case cases[] = {{"destroyed", true, true, true},
                        {"removed alive before a later wave", true, false, true},
                        {"without a chest", false, true, false}};
  for (const Case& c : cases) {
    EnemyStructureController* structure = Structure(Strategy::DecayWhenNoAllies);
    structure->DropChest = c.dropChest;
    auto* door = engine::GameObject::Create("Door", &structure->GetTransform());
    door->GetTransform().SetLocalPosition({-1.5f, 0.25f, 0});
    structure->spawnTransform = &door->GetTransform();
    Frame();
    if (c.killedByDamage)
      structure->HealthController()->DamageThis(5000, 1, nullptr);
    else
      structure->HealthController()->KillThis();
    Frames(10);  // the death is announced 0.1 s later
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* object : resources->GetObjectReferenceList("StructureChest"))
      if (object->ActiveSelf()) shown.push_back(object);
    ASSERT_EQ(shown.size(), c.dropped ? 1u : 0u) << c.name;
    if (c.dropped) {
      EXPECT_EQ(shown.front()->GetTransform().Position(), engine::Vector3(4.5f, -0.75f, 0)) << c.name;
      shown.front()->SetActive(false);  // picked up
    }
  }
}

}  // namespace
