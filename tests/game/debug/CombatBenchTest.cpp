// The combat test bench over a booted battle: troops spawned at the screen's
// edges on a key or on a timer while the battle fights, the damage summed from
// the spawned troops' health, and the kept result of a reset.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/CombatBench.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/debug/BootedCheatTest.h"

namespace {

using Bench = Cheats::CombatSpawnerTestController;

class CombatBenchTest : public cheat_test::BootedCheatTest {
 protected:
  void SetUp() override {
    BootedCheatTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10));
    ASSERT_TRUE(EntersTheShop());
    allyTroop = TroopLibrary::Get("Troops/Definitions/Caveman");  // an enemy of the waves
    enemyTroop = TroopLibrary::Get("Troops/Definitions/Mummy");   // a gear's troop
    ASSERT_TRUE(allyTroop && enemyTroop);
    bench = engine::GameObject::Create("CombatBench")->AddComponent<Bench>();
    bench->damagePerSecondReadout =
        engine::GameObject::CreateWith<engine::RectTransform>("Readout")->AddComponent<engine::Text>();
    // Allies only on their key, two at a time; enemies every 2.5 s and on theirs.
    bench->allySpawnDetails = {{.Code = 'a', .SpawnObject = allyTroop, .Level = 50, .Num = 2}};
    bench->enemySpawnDetails = {{.Code = 'e', .SpawnObject = enemyTroop, .Level = 50, .SpawnIncrementTimer = 2.5f}};
    engine::Object::FindObjectOfType<PurchaseShopController>()->StartFight();
    ASSERT_TRUE(RunUntil([] { return GameStateManager::InCombat(); }));
  }
  // The bench's troops alive now: an enemy definition fighting for the
  // allies, or the reverse, never comes from the battle itself.
  static size_t Spawned(const ScriptableTroop* troop, bool ally) {
    size_t count = 0;
    for (const TroopController* t : engine::Object::FindObjectsOfType<TroopController>())
      if (t->Troop == troop && t->IsAlly == ally) ++count;
    return count;
  }
  // Frames of `dt` until the enemies' detail spawns again; its engine time.
  double NextEnemySpawn(int frames) {
    const double last = bench->enemySpawnDetails[0].LastSpawnTime;
    for (int i = 0; i < frames && bench->enemySpawnDetails[0].LastSpawnTime == last; ++i) Frame(kDt);
    return bench->enemySpawnDetails[0].LastSpawnTime;
  }
  static constexpr float kDt = 0.05f;
  const ScriptableTroop* allyTroop = nullptr;
  const ScriptableTroop* enemyTroop = nullptr;
  Bench* bench = nullptr;
};

TEST_F(CombatBenchTest, AllySpawnsOnlyOnItsKeyAndTheTimedSideAlsoOnItsKeyEachSpawnRestartingTheInterval) {
  const double first = NextEnemySpawn(5);
  ASSERT_GT(first, 0) << "due at once: it never spawned";
  ASSERT_TRUE(GameStateManager::InCombat());
  EXPECT_EQ(GameWorldStatsManager::Instance()->MaxHealth(), std::numeric_limits<int32_t>::max()) << "the base cannot fall";

  Frames(40, kDt);  // 2 s, no key
  EXPECT_EQ(bench->allySpawnDetails[0].LastSpawnTime, 0) << "no timer: never on its own";
  EXPECT_EQ(bench->enemySpawnDetails[0].LastSpawnTime, first) << "not yet 2.5 s";
  const double second = NextEnemySpawn(20);
  EXPECT_GE(second - first, 2.5 - 1e-6);
  EXPECT_LT(second - first, 2.5 + kDt + 1e-6);

  const size_t allies = Spawned(allyTroop, true);
  engine::EventSystem::Key('a');
  Frame(kDt);
  EXPECT_EQ(Spawned(allyTroop, true), allies + 2) << "the key spawns its detail's number";
  EXPECT_GT(bench->allySpawnDetails[0].LastSpawnTime, 0);
  EXPECT_EQ(bench->enemySpawnDetails[0].LastSpawnTime, second) << "another side's key";

  Frames(20, kDt);  // 1 s after the second timed spawn
  engine::EventSystem::Key('e');
  Frame(kDt);
  const double pressed = bench->enemySpawnDetails[0].LastSpawnTime;
  EXPECT_GT(pressed, second) << "the key spawns the timed side too";
  const double next = NextEnemySpawn(80);
  EXPECT_GE(next - pressed, 2.5 - 1e-6) << "counted from the key's spawn";
  EXPECT_LT(next - pressed, 2.5 + kDt + 1e-6);
}

TEST_F(CombatBenchTest, TheReadoutShowsTheSpawnedTroopsDamagePerSecondAndAResetKeepsTheLastResult) {
  engine::EventSystem::Key('a');
  Frame(kDt);
  TroopHealthController* health = nullptr;
  for (TroopController* t : engine::Object::FindObjectsOfType<TroopController>())
    if (t->Troop == allyTroop && t->IsAlly && t->HealthController()) health = t->HealthController();
  ASSERT_NE(health, nullptr);
  const double before = bench->currentDamagePerSecond;
  health->LastHealth = 100;
  health->OnHealthChanged.Invoke(health, 60);
  EXPECT_DOUBLE_EQ(bench->currentDamagePerSecond - before, 40) << "its health's drop is counted";
  Frames(4, kDt);
  const std::string shown = bench->damagePerSecondReadout->GetText();
  ASSERT_EQ(shown.rfind("DPS: ", 0), 0u) << shown;
  EXPECT_EQ(shown.size() - shown.find('.'), 3u) << "two decimals: " << shown;

  bench->Reset();
  EXPECT_EQ(bench->currentDamagePerSecond, 0);
  EXPECT_EQ(bench->totalTimer, 0);
  engine::GameObject* kept = engine::GameObject::Find("DamagePerSecondKept");
  ASSERT_NE(kept, nullptr);
  auto* text = kept->GetComponent<engine::Text>();
  EXPECT_EQ(text->GetText(), shown);
  EXPECT_EQ(text->color.r, 1);
  EXPECT_EQ(text->color.g, 0);
  Frames(620, kDt);  // 31 s
  EXPECT_EQ(engine::GameObject::Find("DamagePerSecondKept"), nullptr) << "gone after 30 s";
}

}  // namespace
#endif
