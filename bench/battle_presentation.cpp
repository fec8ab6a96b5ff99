// The played battle's presentation: the HUD's updates, the end popup over
// many pending rewards, the units' health bars, the camp's fire pit and the
// parallax layers. A played battle is booted
// once per benchmark on the manual clock; the simulator's own speed is
// measured in battle_core and runs without any of this.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/ManualEngine.h"

#include <filesystem>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/battle/flow/end/EndScreen.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/scene/BattleScene.h"
#include "game/battle/flow/scene/BattleViewTemplates.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/scene/HealthBarController.h"
#include "game/battle/flow/scene/ParalaxManager.h"
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemService.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

std::string DataFolder() { return std::filesystem::temp_directory_path() / ("brassmoor-bench-" + std::to_string(getpid())); }

// The first battle of a new player, in its first shop.
struct PlayedBattle {
  engine::ManualClock clock;
  engine::Player player;
  PlayedBattle() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    engine::Time::SetClock(&clock);
    std::filesystem::remove_all(DataFolder());
    engine::Application::SetPersistentDataPath(DataFolder());
    Realtime::Configure({.hosts = {}});
    Boot::RegisterBuildList();
    player.Start();
    for (int i = 0; i < 3000 && !PurchaseShopController::OpenShop; ++i) Frame();
  }
  ~PlayedBattle() {
    engine::ResetEngine();
    std::filesystem::remove_all(DataFolder());
  }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
};

// What the HUD does in a busy frame: the coin counter, the base health, the
// enemies left and the progress bar each take a change.
void BM_HudUpdate(benchmark::State& state) {
  PlayedBattle battle;
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  if (!stats) {
    state.SkipWithError("no battle");
    return;
  }
  FightDetail fight(10);
  for (int i = 0; i < 6; ++i) fight.Enemies.emplace_back(nullptr, 0.0f, false);
  EnemyManager* enemies = CharacterManagerContainer::Instance()->GetEnemyManager();
  enemies->OnFightStarted.Invoke(&fight);
  GameProgressManager* progress = GameProgressManager::Instance();
  int32_t i = 0;
  for (auto _ : state) {
    stats->IncrementCoins(1);
    stats->TakeDamage(1);
    stats->Heal(1);
    fight.SetNumberKilled(++i % 6);
    progress->FightIndexChanged.Invoke(0);
  }
  enemies->OnFightEnded.Invoke(&fight);
}
BENCHMARK(BM_HudUpdate)->Unit(benchmark::kMicrosecond);

// 200 pending entries of 20 items, merged into 20 views; after the first
// refresh the views come from the pools.
void BM_EndPopupRefresh200Pending(benchmark::State& state) {
  PlayedBattle battle;
  auto* rewards = CairnManager::Find<RewardsSave>();
  auto* items = ContextLookup::Find<ItemService>();
  if (!rewards || !items) {
    state.SkipWithError("no battle");
    return;
  }
  rewards->PendingReward.clear();
  const ItemNames kinds[] = {ItemNames::BlueCoins, ItemNames::GreenCoins, ItemNames::Diamonds, ItemNames::GoldCoins};
  for (int i = 0; i < 200; ++i)
    rewards->PendingReward.push_back(
        {.Id = static_cast<int32_t>(kinds[i % 4]), .Rarity = (i / 4) % 5, .Amount = static_cast<double>(i)});
  UIManager::Instance()->Open<EndScreen>()->OpenWin(nullptr);
  WinGameCanvasController* popup = nullptr;
  for (int i = 0; i < 10 && !Popup::TryGetActive(popup); ++i) battle.Frame();
  if (!popup) {
    state.SkipWithError("no win popup");
    return;
  }
  const int32_t made = items->RewardViews().Instantiated();
  for (auto _ : state) {
    popup->ReleaseAll();
    popup->RefreshRewards();
  }
  state.counters["views"] = static_cast<double>(popup->Views().size());
  state.counters["instantiatedAfterFirst"] = items->RewardViews().Instantiated() - made;
}
BENCHMARK(BM_EndPopupRefresh200Pending)->Unit(benchmark::kMicrosecond);

// One frame of 400 units' health bars (the battle's template), a thirtieth
// of the units taking a hit and a thirtieth healing each frame, so the
// fills are always catching up somewhere. The frame's own cost is included.
void BM_HealthBars400(benchmark::State& state) {
  bench::ManualEngine scene;
  BattleViewTemplates::RegisterAll();
  const engine::Prefab* bar = engine::Templates::Find("Battle/HealthBar");
  if (!bar) {
    state.SkipWithError("no health bar template");
    return;
  }
  constexpr int kUnits = 400;
  std::vector<TroopHealthController*> units;
  for (int i = 0; i < kUnits; ++i) {
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->GetTransform().SetPosition({static_cast<float>(i % 40) * 0.5f, static_cast<float>(i / 40) * 0.5f, 0});
    auto* health = unit->AddComponent<TroopHealthController>();
    health->healthBarPrefabOverride = bar;
    health->MaxHealth = 100;
    health->SetHealth(100);
    units.push_back(health);
  }
  for (int i = 0; i < 60; ++i) scene.Frame();
  int64_t frame = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    for (int i = static_cast<int>(frame % 30); i < kUnits; i += 30) {
      TroopHealthController* unit = units[static_cast<size_t>(i)];
      unit->SetHealth(unit->Health > 50 ? unit->Health - 7 : 100);
    }
    ++frame;
    const uint64_t before = bench::allocations.load();
    scene.Frame();
    allocations += bench::allocations.load() - before;
  }
  int shown = 0;
  for (TroopHealthController* unit : units) shown += unit->HealthBar() && unit->HealthBar()->Shown();
  state.counters["bars"] = shown;
  state.counters["allocationsPerFrame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HealthBars400)->Unit(benchmark::kMicrosecond);

// Rebuilding the camp's fire pit for a full deck of 8 troops over 8 stand
// points, with the frame that removes the last copies.
void BM_FirePitRefresh8Slots(benchmark::State& state) {
  bench::ManualEngine scene;
  TestTroopBook book;
  BattleScene::Build(book.Resolver());  // the battle scene the camp stands in
  const char* kinds[] = {"TestGrunt", "TestRanger", "TestBrute", "TestAlly",
                         "TestGrunt", "TestRanger", "TestBrute", "TestAlly"};
  std::vector<const ScriptableTroop*> deck;
  for (const char* kind : kinds)
    if (const ScriptableTroop* troop = book.Find(kind)) deck.push_back(troop);
  auto* camp = engine::GameObject::Create("Camp")->AddComponent<PreGameFirePitCharacterManager>();
  for (size_t i = 0; i < 8; ++i)
    camp->_allSpawns.emplace_back(&engine::GameObject::Create("Stand", &camp->GetTransform())->GetTransform());
  camp->deckTroops = [deck] { return deck; };
  scene.Frame();
  for (auto _ : state) {
    camp->Refresh();
    scene.Frame();
  }
  state.counters["copies"] = static_cast<double>(camp->SpawnedObjects().size());
}
BENCHMARK(BM_FirePitRefresh8Slots)->Unit(benchmark::kMicrosecond);

// One frame of 20 parallax zones following a moving camera (the frame's own
// cost included, in a scene of nothing else).
void BM_Parallax20Zones(benchmark::State& state) {
  engine::ResetEngine();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  engine::Player player;
  player.Start();
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* parallax = engine::GameObject::Create("Parallax")->AddComponent<ParalaxManager>();
  for (int i = 0; i < 20; ++i)
    parallax->allZones.push_back({.Root = &engine::GameObject::Create("Zone")->GetTransform(),
                                  .MotionMultiplier = 0.05f * static_cast<float>(i),
                                  .ClampToTopOfCamera = i % 5 == 0});
  parallax->SetCamera(camera);
  float x = 0;
  for (auto _ : state) {
    cameraObject->GetTransform().SetPosition({x += 0.01f, 0, -10});
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
  engine::ResetEngine();
  engine::Time::SetClock(nullptr);
}
BENCHMARK(BM_Parallax20Zones)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
