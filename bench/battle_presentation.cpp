// The played battle's presentation: the HUD's updates, the end popup over
// many pending rewards, and the parallax layers. A played battle is booted
// once per benchmark on the manual clock; the simulator's own speed is
// measured in battle_core and runs without any of this.
#include <benchmark/benchmark.h>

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
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/scene/ParalaxManager.h"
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
    PurchaseShopController::OpenShop = nullptr;  // the last run's shop is gone with its engine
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
