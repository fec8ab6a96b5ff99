// The offers' budgets: the state of every offer type (<= 0.2 ms), a menu frame
// with six offer buttons refreshing their countdowns (<= 50 us), and the daily
// chest's reset catching up ten years of daily periods (<= 10 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/data/TrustedTime.h"
#include "game/data/records/CollectionRecords.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/offers/IOfferService.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "harness/StoreSession.h"

namespace {

// The shipped packs and catalogue over a store session's records, at a fixed
// trusted time, with some packs bought and every unlock id open.
struct LiveOffers {
  engine::ManualClock clock;
  engine::Player player;
  std::string folder = (std::filesystem::temp_directory_path() / "brassmoor-bench-offers").string();
  std::unique_ptr<store_testing::StoreSession> session;
  OfferPackSO packs = OfferPackSO::LoadAsset(OfferPackSO::kDefaultPath);
  PurchaseConfigSO catalogue = PurchaseConfigSO::LoadAsset();
  ABOfferPacks switches;
  engine::DateTime now{2026, 3, 6, 20, 0, 0, engine::DateTimeKind::Utc};
  std::unique_ptr<IOfferService> offers;

  LiveOffers() {
    engine::Log::SetConsoleEnabled(false);
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    std::filesystem::remove_all(folder);
    player.Start();
    session = std::make_unique<store_testing::StoreSession>(folder, engine::Store::Settings{});
    session->manager->GetData<UIUnlockSave>()->Unlock("IAPShop");
    switches.PyramidRankCalendar = {"friday", "saturday"};
    switches.PyramidSummonCalendar = {"monday", "friday"};
    IOfferService::Sources sources;
    sources.data = [this] { return session->manager.get(); };
    sources.config = [this](OfferType type) -> const OfferPackConfig* {
      auto it = packs.Configs.find(type);
      return it == packs.Configs.end() ? nullptr : &it->second;
    };
    sources.switches = [this] { return &switches; };
    sources.catalogue = [this] { return &catalogue; };
    sources.rankOffersUnlocked = [] { return true; };
    sources.rewards = [this] { return &session->items->Reward(); };
    sources.now = [this] { return now; };
    offers = std::make_unique<IOfferService>(std::move(sources));
    for (OfferType bought : {OfferType::RankPack1, OfferType::RANK_PYRAMID_2, OfferType::GearPack1}) {
      offers->StartOffer(bought);
      offers->GetSave(bought)->PurchaseDate = now - engine::TimeSpan::FromHours(30);
    }
  }
  ~LiveOffers() {
    offers.reset();
    session.reset();
    engine::ResetEngine();
    std::filesystem::remove_all(folder);
  }
};

void BM_GetOfferStateOfEveryType(benchmark::State& state) {
  LiveOffers live;
  for (auto _ : state)
    for (int32_t type = 0; type <= static_cast<int32_t>(OfferType::SUMMON_PYRAMID_3); ++type)
      benchmark::DoNotOptimize(live.offers->GetOfferState(static_cast<OfferType>(type)));
}
BENCHMARK(BM_GetOfferStateOfEveryType)->Unit(benchmark::kMicrosecond);

// What each of six menu buttons does in a frame: its state, the end of its
// countdown (claim cooldown, timed window or rotation) and the countdown text.
void BM_MenuFrameWithSixOfferCountdowns(benchmark::State& state) {
  LiveOffers live;
  const OfferType buttons[] = {OfferType::RankPack1,      OfferType::SummonPack1,    OfferType::GearPack1,
                               OfferType::RANK_PYRAMID_2, OfferType::STARTER_SHADE, OfferType::StarterPack};
  for (auto _ : state) {
    for (OfferType type : buttons) {
      benchmark::DoNotOptimize(live.offers->GetOfferState(type));
      std::optional<engine::DateTime> end = live.offers->GetCooldownEndTime(type);
      engine::DateTime timed;
      if (!end && live.offers->TryGetTimedOfferEnd(type, timed)) end = timed;
      if (!end) end = live.offers->GetOfferRotationEndTime(type);
      if (end) benchmark::DoNotOptimize(TrustedTime::GetRemainingTimeFormatted(end->ToUnixTimeSeconds(), "HH:mm:ss"));
    }
  }
}
BENCHMARK(BM_MenuFrameWithSixOfferCountdowns)->Unit(benchmark::kMicrosecond);

void BM_ResetCatchUpOverTenYears(benchmark::State& state) {
  const engine::DateTime next(2016, 1, 1, 6, 0, 0, engine::DateTimeKind::Utc);
  engine::DateTime now(2026, 1, 1, 5, 0, 0, engine::DateTimeKind::Utc);
  for (auto _ : state) {
    benchmark::DoNotOptimize(now);
    benchmark::DoNotOptimize(DailyChestService::NextResetAfter(next, engine::TimeSpan::FromHours(24), now));
  }
}
BENCHMARK(BM_ResetCatchUpOverTenYears)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
