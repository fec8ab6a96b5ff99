// The boss screens in the booted game: the selection screen's layout (one
// button per boss, rebuilt at each main-scene load), the battle screen's
// display of a 10-level boss with its fourteen parts, and its chest row
// rebuilt alone. Paging keeps one background material alive, however often.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BootedGame.h"
#include "engine/log/Log.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"
#include "game/battle/flow/boss/screens/BossDisplayParts.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/ui/screens/UIManager.h"

namespace {

const BossMissionSO& Wolf() { return ContextLookup::Find<BossModeService>()->GetBossMissions().front(); }

// The menu on its boss tab: a new player's first boot goes straight to a
// battle, so the menu is opened here.
MainMenuScreen* BossTab() {
  MainMenuScreen* menu = UIManager::Instance()->Open<MainMenuScreen>();
  if (menu) menu->SimulateClickOnTab(TabId::Boss, true);
  return menu;
}

// The boss battle screen, reached through the boss tab.
BossBattleCanvasController* OpenBattleScreen() {
  MainMenuScreen* menu = BossTab();
  auto* screen = MainMenuScreenExtensions::GetMainMenuSubScreen<BossBattleCanvasController>();
  if (!menu || !screen) return nullptr;
  menu->ScreenSystem()->Open(screen);
  screen->SetBossMission(Wolf());
  return screen;
}

// A booted game on the boss battle screen; without one the benchmark is
// skipped and `screen` stays null.
struct OnBattleScreen {
  explicit OnBattleScreen(benchmark::State& state) : game("boss_screens") {
    engine::Log::SetConsoleEnabled(false);
    screen = OpenBattleScreen();
    if (!screen) state.SkipWithError("no boss battle screen in the menu");
  }
  BootedGame game;
  BossBattleCanvasController* screen = nullptr;
};

void BM_BossSelectionLayout(benchmark::State& state) {
  BootedGame game("boss_screens");
  engine::Log::SetConsoleEnabled(false);
  BossTab();
  auto* selection = MainMenuScreenExtensions::GetMainMenuSubScreen<BossModeChapterSelectionScreen>();
  if (!selection) {
    state.SkipWithError("no boss selection screen in the menu");
    return;
  }
  const auto bosses = static_cast<int64_t>(ContextLookup::Find<BossModeService>()->GetBossMissions().size());
  for (auto _ : state) {
    selection->Initialize();
    state.PauseTiming();
    game.Frame();  // the replaced buttons go at the frame's end
    state.ResumeTiming();
  }
  // Per boss: the layout is one button each.
  state.SetItemsProcessed(state.iterations() * bosses);
}
BENCHMARK(BM_BossSelectionLayout)->Unit(benchmark::kMillisecond);

void BM_BossDisplayWithItsParts(benchmark::State& state) {
  OnBattleScreen on(state);
  if (!on.screen) return;
  BossBattleCanvasController* screen = on.screen;
  std::vector<std::weak_ptr<engine::Material>> backgrounds;
  for (auto _ : state) {
    screen->bossBattleDisplay->SetDisplay(Wolf());
    state.PauseTiming();
    backgrounds.push_back(screen->bossBattleDisplay->_displayBackground->_backgroundImage->GetMaterial());
    on.game.Frame();  // the replaced chests and skulls go at the frame's end
    state.ResumeTiming();
  }
  int64_t alive = 0;
  for (const auto& material : backgrounds) alive += material.expired() ? 0 : 1;
  state.counters["background_materials_alive"] = static_cast<double>(alive);
}
BENCHMARK(BM_BossDisplayWithItsParts)->Unit(benchmark::kMillisecond);

void BM_BossChestRowRebuild(benchmark::State& state) {
  OnBattleScreen on(state);
  if (!on.screen) return;
  BossBattleCanvasController* screen = on.screen;
  BossChestMissionPanel* panel = screen->bossBattleDisplay->_missionPanel->_bossChestMissionPanel.Get();
  const BossModeService& boss = *ContextLookup::Find<BossModeService>();
  const int32_t current = boss.ProgressionSubService().GetCurrentLevel(Wolf());
  const int32_t levels = boss.GetBossInfo(Wolf())->NbLevelsPerHardcoreMode;
  for (auto _ : state) {
    panel->RefreshPanel(true, BossUIState::Unlocked, current, levels);
    state.PauseTiming();
    on.game.Frame();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(panel->Chests().size() + 1) + " chests");
}
BENCHMARK(BM_BossChestRowRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
