// The utilities' hot paths: text look-up by key over a sheet of 5,000 keys,
// pooled spawn and despawn cycles, and the abbreviation of counts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/core/localization/Localization.h"
#include "game/core/pools/PoolSystem.h"
#include "game/core/utilities/NumberConverter.h"

namespace {

constexpr int kKeys = 5000;

// Used for both the sheet's rows and the look-ups, so the two spell a key alike: 7 gives key_7.
std::string Key(int i) { return "key_" + std::to_string(i); }

// A sheet of kKeys keys in English, French and Japanese, written to a temporary asset folder.
struct Sheet {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "brassmoor-bench-locdata";
  Sheet() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "LocData.json");
    out << R"({"selectedSheetIndex":0,"sheetVersions":[{"name":"Bench","languageCodes":["EN","FR","JA"],)"
        << R"("translationRows":[)";
    // The first row gets no comma before it, which keeps the array valid JSON; row 7 holds key_7
    // with Text 7, Texte 7 and its Japanese text.
    for (int i = 0; i < kKeys; ++i)
      out << (i ? "," : "") << R"({"key":")" << Key(i) << R"(","translations":["Text )" << i << R"(","Texte )"
          << i << R"(","テキスト )" << i << R"("]})";
    out << "]}]}";
    // Closing flushes the stream, so the whole sheet is on disk before the engine is pointed at
    // the folder.
    out.close();
    engine::Application::SetAssetsPath(dir.string());
  }
  ~Sheet() {
    // The engine is reset while its asset folder still exists; only then is the folder deleted.
    engine::ResetEngine();
    std::filesystem::remove_all(dir);
  }
};

void BM_GetTranslation(benchmark::State& state) {
  Sheet sheet;
  using Orvane::Distribution::Localization::GetTranslation;
  // Argument 0 asks for English and 1 for Japanese.
  const std::optional<std::string> language(state.range(0) ? "JA" : "EN");
  // The keys are built ahead of the timed loop, so it measures look-ups and not string building.
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(Key(i));
  (void)GetTranslation(keys[0]);  // loads the sheet
  for (auto _ : state)
    for (const auto& key : keys) benchmark::DoNotOptimize(GetTranslation(key, language));
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_GetTranslation)->Arg(0)->Arg(1)->ArgName("fontTag");

void BM_PoolSpawnDespawn(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  engine::GameObject::Create("Pools")->AddComponent<ObjectPooling::PoolSystem>();
  engine::Prefab arrow{"Arrow", [](engine::GameObject&) {}};
  ObjectPooling::PoolSystem::CreatePool(arrow, 1);
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i) {
      // Each arrow goes back before the next spawn, so at most one is out at a time and the loop
      // measures reuse, not growth.
      engine::GameObject* instance = ObjectPooling::PoolSystem::Spawn(arrow, {1, 2, 0}, {});
      ObjectPooling::PoolSystem::Despawn(*instance);
    }
  state.SetItemsProcessed(state.iterations() * 10000);
  engine::ResetEngine();
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kMillisecond);

void BM_Abbreviation(benchmark::State& state) {
  // The factor spreads the inputs over nearly all non-negative int32_t values without overflow:
  // the largest is 999,999 * 2147 = 2,146,997,853, just under the limit of 2,147,483,647.
  for (auto _ : state)
    for (int32_t i = 0; i < 1'000'000; ++i)
      benchmark::DoNotOptimize(NumberConverter::ReturnIdleMoneyString(i * 2147, 2, "", true));
  state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_Abbreviation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
