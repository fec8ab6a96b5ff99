// The sacrifice upgrade in the booted game over a collection of 500 gears:
// initialising the level-up module (its grid of every other gear), the
// automatic selection over the grid, the preview of a 40-level gear, and a
// frame of the level-up animation with ten cards in flight against a frame
// without it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BootedGame.h"
#include "bench/SavedCollection.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionTemplates.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

struct SacrificeScreen {
  Items::UI::UpgradeScreen* screen = nullptr;
  Items::UI::LevelupModule* module = nullptr;
  std::shared_ptr<Gear> gear;
};

// The tab opened on its sacrifice screen for the first gear of the deck, with
// coins for any selection.
SacrificeScreen OpenSacrifice(GearService& gears) {
  auto* tab = static_cast<Items::DeckBuildingScreen*>(
      Items::CollectionTemplates::InstantiateDeckTab(UIManager::Instance()->GetTransform()));
  tab->Open();
  ContextLookup::Find<Items::CurrencyService>()->GetCurrency(ItemNames::BlueCoins).Add(1e12);
  SacrificeScreen opened{tab->OpenUpgradeScreen(), nullptr, gears.Inventory()[0]};
  opened.module = opened.screen->GetModule<Items::UI::LevelupModule>();
  opened.screen->Initialize(opened.gear, [] {});
  return opened;
}

void BM_LevelupModuleInitializeWith500Gears(benchmark::State& state) {
  BootedGame game("upgrade");
  SacrificeScreen opened = OpenSacrifice(bench::SavedCollection(500));
  for (auto _ : state) opened.module->Initialize(opened.gear);
}
BENCHMARK(BM_LevelupModuleInitializeWith500Gears)->Unit(benchmark::kMillisecond);

void BM_AutoSelectOver500Gears(benchmark::State& state) {
  BootedGame game("upgrade");
  SacrificeScreen opened = OpenSacrifice(bench::SavedCollection(500));
  for (auto _ : state) {
    state.PauseTiming();
    opened.module->Activate();  // back to no selection
    state.ResumeTiming();
    opened.module->AutoSelect();
  }
}
BENCHMARK(BM_AutoSelectOver500Gears)->Unit(benchmark::kMillisecond);

void BM_PreviewOfA40LevelGear(benchmark::State& state) {
  BootedGame game("upgrade");
  GearService& gears = bench::SavedCollection(500);
  const GearUpgradeSystem& rules = gears.UpgradeSystem();
  const std::shared_ptr<Gear> gear = gears.Inventory()[0];
  const double forty = rules.GetExpToLevelUp(*gear, 40);
  for (auto _ : state) benchmark::DoNotOptimize(rules.CreateGearSerializerWithExp(*gear, forty));
}
BENCHMARK(BM_PreviewOfA40LevelGear)->Unit(benchmark::kMicrosecond);

// One frame of the booted menu, with the level-up animation's ten cards in
// flight (`state.range(0)` 1) or without it (0): the difference is the
// animation's spring and flights.
void BM_MenuFrameWithTheLevelupAnimation(benchmark::State& state) {
  BootedGame game("upgrade");
  GearService& gears = bench::SavedCollection(500);
  const std::shared_ptr<Gear> gear = gears.Inventory()[0];
  const std::vector<std::shared_ptr<Gear>> fed(gears.Inventory().begin() + 10, gears.Inventory().begin() + 24);
  engine::Ref<Items::GearLevelupAnimationPopup> popup;
  for (auto _ : state) {
    if (state.range(0) && (!popup || !popup->IsOpen() || popup->Flying() == 0)) {
      state.PauseTiming();
      if (popup) popup->Close();
      popup = Popup::New<Items::GearLevelupAnimationPopup>().Build();
      popup->Initialize(gear, *gear->Data, 1000, fed);
      for (int frame = 0; popup && popup->Flying() < 10 && frame < 600; ++frame) game.Frame();  // every card in the air
      state.ResumeTiming();
    }
    game.Frame();
  }
}
BENCHMARK(BM_MenuFrameWithTheLevelupAnimation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
