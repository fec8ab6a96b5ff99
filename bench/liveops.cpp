// The live-ops documents: reading an offers document of N chained offers of
// five steps each (200 is about 400 KB, 700 about 1.4 MiB), and reading it
// and building its features with their conditions, checking the conditions
// of 100 features (capping and frequency, purchase, time window, tags,
// ownership), processing a document with its campaign, a wheel's draw, the cache's
// update of an unchanged 1 MiB text (a checksum, no write), and the offers
// address with the publisher's parameters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/io/Preferences.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/liveops/features/Spin.h"
#include "game/liveops/sdk/CacheSystem.h"
#include "game/liveops/sdk/LiveOpsSettings.h"
#include "game/liveops/sdk/OffersConfig.h"
#include "game/liveops/sdk/UrlHandlers.h"
#include "game/sdk/OrvanePimentraVariables.h"

namespace {

std::string Step(int feature, int step) {
  const std::string id = "offer" + std::to_string(feature) + "_step" + std::to_string(step);
  return R"({"type":"1PO","id":")" + id + R"(","name":")" + id + R"(","title":"offer_step_title_)" +
         std::to_string(step) + R"(","price":{"type":"IAP","productId":"com.brassmoor.chain.)" + id +
         R"("},"triggers":["main_menu"],"reward":{"hashId":"r_)" + id +
         R"(","items":[{"itemId":"diamonds","quantity":200,"itemName":"Diamonds"},)"
         R"({"itemId":"gear_rare","quantity":1,"itemName":"DummyRare"}]},"tags":["Important"]})";
}

// With `listed`, the campaign lists every chained offer (and accepts them).
std::string Document(int features, bool listed = false) {
  std::string text = R"({"config":{"ConfigurationId":"bench","CohortIds":"c"},"items":[)"
                     R"({"id":"diamonds","name":"Diamonds","tags":["os:Diamonds"]},)"
                     R"({"id":"gear_rare","name":"DummyRare","tags":["r:Rare"]}],"offers":[)";
  for (int f = 0; f < features; ++f) {
    text += std::string(f ? "," : "") + R"({"type":"NPO","id":"offer)" + std::to_string(f) +
            R"(","campaign":"main","isChained":true,"triggers":["main_menu"],"displayMenuBadge":true,"highlightTexts":["best: x2"],)"
            R"("offerConditions":{"startDate":"2026-01-01T00:00:00Z","endDate":"2031-01-01T00:00:00Z",)"
            R"("activeTime":{"type":"Absolute","from":"00:00:00","to":"23:59:59"},"day":[0,1,2,3,4,5,6],)"
            R"("tags":["AppearAt:1|3"],"capping":3,"frequency":1,"cooldownAfterPurchaseInHours":24},"Features":[)";
    for (int s = 0; s < 5; ++s) text += std::string(s ? "," : "") + Step(f, s);
    text += "]}";
  }
  std::string offerIds;
  for (int f = 0; listed && f < features; ++f) offerIds += std::string(f ? "," : "") + "\"offer" + std::to_string(f) + "\"";
  return text + R"(],"campaigns":[{"id":"main","name":"main","offerIds":[)" + offerIds + "]}]}";
}

void BM_ReadOffersDocument(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  const std::string text = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto config = FeaturesConfig::Read(text);
    if (!config) state.SkipWithError("the document does not read");
    benchmark::DoNotOptimize(config);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["KiB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_ReadOffersDocument)->Arg(200)->Arg(700)->ArgName("features")->Unit(benchmark::kMillisecond);

// The conditions read their counters from the preferences, held in memory.
void BM_ReadAndBuildFeatures(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "brassmoor-bench-liveops-build";
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Preferences::Reload();
  const std::string text = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto config = FeaturesConfig::Read(text);
    if (!config) state.SkipWithError("the document does not read");
    std::vector<std::unique_ptr<IFeature>> features;
    for (const auto& record : config->offers) features.push_back(FeatureFactory::ToFeature(record));
    benchmark::DoNotOptimize(features);
  }
  std::filesystem::remove_all(folder);
  engine::ResetEngine();
}
BENCHMARK(BM_ReadAndBuildFeatures)->Arg(200)->ArgName("features")->Unit(benchmark::kMillisecond);

// What a start does with a read document: its campaign (and its cache file),
// then every feature built, checked and accepted by the campaign.
void BM_ProcessDocument(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "brassmoor-bench-liveops-process";
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Preferences::Reload();
  const std::string text = Document(static_cast<int>(state.range(0)), true);
  const auto config = FeaturesConfig::Read(text);
  if (!config) state.SkipWithError("the document does not read");
  for (auto _ : state) {
    FeatureClient client;
    client.Process(*config, text);
    if (client.GetActiveFeatures().size() != static_cast<size_t>(state.range(0))) {
      const std::string error = "not all active: " + std::to_string(client.GetActiveFeatures().size()) + " of " +
                                std::to_string(state.range(0));
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(client.GetActiveFeatures().data());
  }
  std::filesystem::remove_all(folder);
  engine::ResetEngine();
}
BENCHMARK(BM_ProcessDocument)->Arg(200)->ArgName("features")->Unit(benchmark::kMillisecond);

void BM_CheckConditions(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "brassmoor-bench-liveops-conditions";
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Preferences::Reload();
  auto config = FeaturesConfig::Read(Document(100));
  if (!config) state.SkipWithError("the document does not read");
  std::vector<std::unique_ptr<IFeature>> features;
  for (const auto& record : config->offers) features.push_back(FeatureFactory::ToFeature(record));
  for (auto _ : state)
    for (const auto& feature : features) benchmark::DoNotOptimize(feature->CanUse());
  state.counters["conditions_per_feature"] = static_cast<double>(features.front()->conditions.size());
  std::filesystem::remove_all(folder);
  engine::ResetEngine();
}
BENCHMARK(BM_CheckConditions)->Unit(benchmark::kMicrosecond);

// One draw of a wheel of eight rewards, without repeating the last one.
void BM_WheelDraw(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "brassmoor-bench-liveops-wheel";
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Preferences::Reload();
  Spin wheel;
  wheel.id = "bench_wheel";
  wheel.probabilities = {5, 10, 20, 40, 20, 3, 1, 1};
  wheel.rewards.resize(wheel.probabilities.size());
  wheel.SetRewardIndex(3);
  for (auto _ : state) benchmark::DoNotOptimize(wheel.DrawWithoutRepeat());
  engine::ResetEngine();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WheelDraw)->Unit(benchmark::kNanosecond);

void BM_UpdateCacheUnchanged(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "brassmoor-bench-liveops";
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  std::string text = Document(700);
  text.resize(size_t{1} << 20, ' ');
  CacheSystem cache("orvanelive_local_offers_cache.json", text);
  const auto written = std::filesystem::last_write_time(cache.FilePath());
  for (auto _ : state) cache.UpdateCacheIfNeeded(text);
  if (std::filesystem::last_write_time(cache.FilePath()) != written) state.SkipWithError("an unchanged text was written");
  std::filesystem::remove_all(folder);
  engine::ResetEngine();
}
BENCHMARK(BM_UpdateCacheUnchanged)->Unit(benchmark::kMillisecond);

void BM_OfferUrl(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetIdentifier("com.brassmoor.game");
  LiveOpsSettings settings;
  settings.liveops = "https://liveops.example";
  std::string error;
  if (!settings.Apply(&error)) state.SkipWithError(error.c_str());
  OrvanePimentraVariables::RegisterParameterProvider([] {
    return tsl::ordered_map<std::string, std::string>{
        {"device_id", "0f8fad5b-d9cb-469f-a165-70867728950e"}, {"country", "FR"}, {"segment", "a b&c"}};
  });
  OfferUrlHandler handler;
  for (auto _ : state) benchmark::DoNotOptimize(handler.GetURL());
  engine::ResetEngine();
}
BENCHMARK(BM_OfferUrl)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
