// The deck tab in the booted game over a collection of gears with a full
// deck: opening the tab for the first time (the sort, the slot row, the
// grid's first fill and the start of the cards' pop-in) over 200 and 500
// gears, sorting the grid of 500, and stepping to the next gear across the
// whole cycle of 500.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BootedGame.h"
#include "bench/SavedCollection.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/CollectionTemplates.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/collection/views/GearSorting.h"
#include "game/ui/screens/UIManager.h"

namespace {

Items::DeckBuildingScreen* NewTab() {
  return static_cast<Items::DeckBuildingScreen*>(
      Items::CollectionTemplates::InstantiateDeckTab(UIManager::Instance()->GetTransform()));
}

// The argument is the collection's size.
void BM_OpenDeckTabWithGears(benchmark::State& state) {
  BootedGame game("deck-tab");
  bench::SavedCollection(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Items::DeckBuildingScreen* tab = NewTab();
    state.ResumeTiming();
    tab->Open();
    state.PauseTiming();
    engine::Object::Destroy(&tab->GetGameObject());
    game.host.Frame();  // the destroyed tab is gone at the frame's end
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDeckTabWithGears)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SortDeckGrid500(benchmark::State& state) {
  BootedGame game("deck-tab");
  GearService& gears = bench::SavedCollection(500);
  const std::vector<std::shared_ptr<Gear>> unsorted = gears.Unequipped();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::shared_ptr<Gear>> list = unsorted;
    state.ResumeTiming();
    Items::GearSorting::SortDeckScreen(list, Items::SortBehaviour::Power, true);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_SortDeckGrid500)->Unit(benchmark::kMicrosecond);

void BM_GetNextGearAcross500(benchmark::State& state) {
  BootedGame game("deck-tab");
  bench::SavedCollection(500);
  Items::DeckBuildingScreen* tab = NewTab();
  tab->Open();
  Items::DeckScreen& deck = *tab->SubScreens()->GetScreen<Items::DeckScreen>();
  // The last grid gear steps back across the whole grid's end to the deck.
  std::shared_ptr<Gear> last = deck.UnequipedGears().back();
  for (auto _ : state) benchmark::DoNotOptimize(deck.GetNextGear(last, 1));
}
BENCHMARK(BM_GetNextGearAcross500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
