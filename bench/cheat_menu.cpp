// The cheat menu's build in the booted game: the overlay made and shown for
// the first time, which creates the eight module pages and the settings tab.
// A build without the debug tools has no menu and measures nothing.
#include <benchmark/benchmark.h>

#ifdef BRASSMOOR_DEBUG_TOOLS
#include "bench/BootedGame.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/CheatMenu.h"
#include "game/debug/CheatTemplates.h"
#include "game/sdk/AccessProcess.h"

namespace {

void BM_BuildCheatMenu(benchmark::State& state) {
  BootedGame game("cheat-menu");
  AccessProcess::SetTrustedUser(true);
  engine::GameObject* parent = engine::GameObject::CreateWith<engine::RectTransform>("Parent");
  size_t pages = 0;
  for (auto _ : state) {
    engine::GameObject* overlay = Cheats::CheatTemplates::BuildOverlay(parent->GetTransform());
    overlay->SetActive(true);
    pages = overlay->GetComponent<Cheats::CheatMenu>()->Pages().size();
    state.PauseTiming();
    engine::Object::Destroy(overlay);
    game.Frame();
    state.ResumeTiming();
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_BuildCheatMenu)->Unit(benchmark::kMillisecond);

}  // namespace
#endif

BENCHMARK_MAIN();
