/*
 * Tests structures that lose health by themselves and drop a chest when they go, and mini bosses
 * that make a delayed entrance and mark their wave. The fixture spawns units into one combat
 * scene, and each test changes the game state, the pending spawns or the time scale and then steps
 * frames to see what follows. Rounds of a loop share that scene, so each has to clear away what
 * would disturb the next, such as a unit whose presence stops the decay. The mini boss tests use
 * the same fixture under another name and also depend on static wave flags that outlast a single
 * boss.
 */
#include "game/battle/troops/EnemyStructureController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/time/Time.h"
#include "game/battle/troops/TroopAnimationController.h"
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
    // A round 1000 makes the expected decay easy to read: a tenth of it is 100 per second.
    unit->HealthController()->SetHealth(1000);
    auto* structure = unit->GetComponent<EnemyStructureController>();
    structure->_decayStrategy = strategy;
    return structure;
  }
  // A unit of `ally`'s side far from the structure that stays where it is.
  TroopController* Bystander(bool ally) {
    TroopController* unit = scene->Spawn(ally ? "Caveman" : "ZombieGrunt", ally, {ally ? -6.0f : 2.0f, -1, 0});
    // The blocker is keyed by the fixture. A unit free to walk could reach the structure and
    // fight, and its hits would blur the measured decay.
    unit->MovementController()->AddMovementBlocker(this);
    return unit;
  }
};

// The strategies differ in who may be present. A player troop on the field stops the decay under
// DecayWhenNoAllies but not under DecayWhenNoEnemiesRemaining, where the structure still loses
// 1000 / 10 = 100. An enemy still to come stops both.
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
      {"in a transition", Strategy::DecayWhenNoAllies, false, false, false, State::Transition, 0},
      {"no enemies left, player troops fighting", Strategy::DecayWhenNoEnemiesRemaining, true, false, false,
       State::Combat, 100},
      {"no enemies left but one to come", Strategy::DecayWhenNoEnemiesRemaining, true, false, true, State::Combat, 0},
  };
  for (const Case& c : cases) {
    EnemyStructureController* structure = Structure(c.strategy);
    std::vector<TroopController*> others;
    if (c.playerTroop) others.push_back(Bystander(true));
    if (c.otherEnemy) others.push_back(Bystander(false));
    // Written in every round, also with 0, so that a pending spawn of one row doesn't carry over
    // into the next.
    scene->battle.pendingSpawns = c.pendingSpawn ? 1 : 0;
    Frame();  // every unit's first frame is one of combat
    scene->state->SetGameState(c.state);
    // Read after the first frame, so health lost in that frame isn't counted in the 60 that
    // follow.
    const double before = structure->HealthController()->Health;
    Frames(60);
    // The loss is the sum of 60 small steps, so it is compared with a tolerance. The paused check
    // below can ask for equality, as nothing is subtracted there.
    EXPECT_NEAR(before - structure->HealthController()->Health, c.lostInASecond, 1e-4) << c.name;
    // Paused, the frame time is 0 and so is the decay.
    engine::Time::SetTimeScale(0);
    const double paused = structure->HealthController()->Health;
    Frames(30);
    EXPECT_EQ(structure->HealthController()->Health, paused) << c.name;
    engine::Time::SetTimeScale(1);

    // Combat comes back first because the next round's units need their first frame in it. The
    // closing frame lets the destroyed units disappear before new ones are spawned.
    scene->state->SetGameState(State::Combat);
    engine::Object::Destroy(&structure->GetGameObject());
    for (TroopController* t : others) engine::Object::Destroy(&t->GetGameObject());
    Frame();
  }
}

TEST_F(EnemyStructureTest, AStructureWithAChestDropsItAtItsDoorHoweverItIsRemoved) {
  engine::Prefab chest{"Chest", [](engine::GameObject&) {}};
  // The pool entry keeps the address of the chest prefab, so that prefab has to live as long as
  // the pool is used.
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
    // The structure stands at (6, -1), so this offset puts the door at (4.5, -0.75), where the
    // chest is expected below.
    door->GetTransform().SetLocalPosition({-1.5f, 0.25f, 0});
    structure->spawnTransform = &door->GetTransform();
    Frame();
    if (c.killedByDamage)
      structure->HealthController()->DamageThis(5000, 1, nullptr);
    else
      structure->HealthController()->KillThis();
    Frames(10);  // the death is announced 0.1 s later
    std::vector<engine::GameObject*> shown;
    // The pool's list also holds objects that wait unused. Only the active ones have been dropped.
    for (engine::GameObject* object : resources->GetObjectReferenceList("StructureChest"))
      if (object->ActiveSelf()) shown.push_back(object);
    ASSERT_EQ(shown.size(), c.dropped ? 1u : 0u) << c.name;
    if (c.dropped) {
      EXPECT_EQ(shown.front()->GetTransform().Position(), engine::Vector3(4.5f, -0.75f, 0)) << c.name;
      // A chest left active would still be in the list and be counted in the next round.
      shown.front()->SetActive(false);  // picked up
    }
  }
}

// The strategy is read only in combat. There a direct call throws, while an error raised inside a
// frame is caught by the engine, and no damage is done in either case.
TEST_F(EnemyStructureTest, AnUnknownDecayStrategyIsAnErrorOnceTheStructureWouldDecay) {
  EnemyStructureController* structure = Structure(static_cast<Strategy>(7));
  scene->state->SetGameState(State::Store);
  EXPECT_NO_THROW(structure->ApplyDamageOverTime());  // not in combat: the strategy is not read
  scene->state->SetGameState(State::Combat);
  EXPECT_THROW(structure->ApplyDamageOverTime(), engine::ArgumentOutOfRange);
  Frames(10);  // the frame logs it and goes on; the structure keeps its health
  EXPECT_EQ(structure->HealthController()->Health, 1000);
}

using MiniBossWaveTest = EnemyStructureTest;

TEST_F(MiniBossWaveTest, AMiniBossTakesItsHitTriggerInTheFrameItShowsItself) {
  TroopController* cheese = scene->Spawn("BigCheese", false, {5, -1, 0});
  auto* miniBoss = cheese->GetGameObject().GetComponent<EnemyMiniBossController>();
  ASSERT_NE(miniBoss, nullptr);
  miniBoss->DamageWhenNoAllies = false;  // a hit of its decay would set the trigger too
  engine::Animator* animator = cheese->GetComponent<TroopAnimationController>()->Animator();
  ASSERT_NE(animator, nullptr);
  int frames = 0;
  // The bound of 600 frames, or 10 s, keeps a boss that never shows itself from hanging the test.
  // The entrance should take 1 + 3 * 0.4 = 2.2 s, about 132 frames, and the check below allows 2.5
  // frames either way.
  while (!miniBoss->IsVisible() && frames < 600) {
    EXPECT_FALSE(animator->IsTriggerSet("Hit"));
    Frame();
    ++frames;
  }
  // Checked with no further frame in between, since the animator may use up the trigger when it
  // next updates.
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));
  // Its starting delay of 1 s and its three entrance phases of 0.4 s.
  EXPECT_NEAR(frames / 60.0, 1 + 3 * 0.4, 2.5 / 60);
}

TEST_F(MiniBossWaveTest, AMiniBossClearsItsDefeatAndMarksItsWaveWhenTheShopOpensOnce) {
  // Both flags are static and start here with the opposite of what the spawn and the shop should
  // give them, so a value left by an earlier test can't make the checks pass.
  EnemyMiniBossController::MiniBossThisWave() = false;
  EnemyMiniBossController::MiniBossDefeatedThisWave() = true;
  scene->Spawn("BigCheese", false, {5, -1, 0});
  EXPECT_FALSE(EnemyMiniBossController::MiniBossDefeatedThisWave());
  scene->state->SetGameState(State::Transition);
  EXPECT_FALSE(EnemyMiniBossController::MiniBossThisWave());
  scene->state->SetGameState(State::Store);
  EXPECT_TRUE(EnemyMiniBossController::MiniBossThisWave());
  // Its listener is gone after the first shop.
  EnemyMiniBossController::MiniBossThisWave() = false;
  // The state has to leave Store before the shop can open a second time.
  scene->state->SetGameState(State::Combat);
  scene->state->SetGameState(State::Store);
  EXPECT_FALSE(EnemyMiniBossController::MiniBossThisWave());
}

}  // namespace
