// The store's budgets: one store grant committed with 12 dirty records
// (<= 30 ms on the CI disk), a receipt look-up among 10,000 ids (<= 1 us), and
// 50 live buy buttons refreshing on one balance change (<= 0.5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/data/CairnStorage.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "harness/StoreSession.h"

namespace {

std::string Folder(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("brassmoor-bench-") + name)).string();
}

// A store session on a fresh folder, on a manual clock.
struct LiveStore {
  engine::ManualClock clock;
  engine::Player player;
  std::string folder;
  std::unique_ptr<store_testing::StoreSession> session;

  explicit LiveStore(const char* name) : folder(Folder(name)) {
    engine::Log::SetConsoleEnabled(false);
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    std::filesystem::remove_all(folder);
    player.Start();
    engine::Store::Settings settings;
    settings.initFrames = 0;
    session = std::make_unique<store_testing::StoreSession>(folder, settings);
  }
  ~LiveStore() {
    session.reset();
    engine::ResetEngine();
    std::filesystem::remove_all(folder);
  }
};

// A delivered gem pack granted with 11 other records changed since the last
// flush: one commit (the receipt, every record and the preferences); the
// store's finish is written on the store's own writer.
void BM_StoreGrantWithTwelveDirtyRecords(benchmark::State& state) {
  LiveStore live("grant");
  DataManager& data = *live.session->manager;
  int64_t id = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The last grant's files are flushed on the background writer: a tap
    // does not come while that is still running.
    CairnStorage::WaitForLocalWrites();
    std::vector<ServerBaseData*> records = data.InstalledRecords();
    for (size_t i = 0; i < 11 && i < records.size(); ++i) records[i]->Save();
    engine::StoreReceipt receipt{"B" + std::to_string(++id), "gems_100", true, {}};
    state.ResumeTiming();
    live.session->purchases->Deliver(receipt);
  }
}
BENCHMARK(BM_StoreGrantWithTwelveDirtyRecords)->Unit(benchmark::kMillisecond);

void BM_ReceiptLookupAmongTenThousand(benchmark::State& state) {
  IapReceiptsSave receipts;
  for (int32_t i = 0; i < 10'000; ++i)
    receipts.Receipts["GPA.3301-" + std::to_string(1'000'000 + i)] = {"gems_100", IapReceiptState::Granted, i};
  int32_t i = 0;
  for (auto _ : state) {
    const std::string id = "GPA.3301-" + std::to_string(1'000'000 + (i++ * 7919) % 10'000);
    benchmark::DoNotOptimize(receipts.IsGranted(id));
  }
}
BENCHMARK(BM_ReceiptLookupAmongTenThousand)->Unit(benchmark::kNanosecond);

// The context's currencies, so that the buttons' checkers follow the balance.
class BenchContext final : public BaseGameContext {
 public:
  store_testing::StoreSession* session = nullptr;

 protected:
  engine::Task<> InitializeAsync() override {
    Registry().Add(*session->currencies);
    co_await Registry().InitializeAsync(nullptr);
  }
};

void BM_FiftyButtonsRefreshOnOneBalanceChange(benchmark::State& state) {
  LiveStore live("buttons");
  auto* context = engine::GameObject::Create("Context")->AddComponent<BenchContext>();
  context->session = live.session.get();
  for (int i = 0; i < 600 && !(context->Startup().Valid() && context->Startup().IsCompleted()); ++i) {
    live.clock.Advance(1.0 / 60);
    live.player.RunFrame();
  }
  const CurrencySO& gems = live.session->items->Get<CurrencySO>(ItemNames::Diamonds);
  std::vector<PurchaseButton*> buttons;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Button" + std::to_string(i));
    auto* button = go->AddComponent<PurchaseButton>();
    button->_priceText = go->AddComponent<engine::Text>();
    button->Initialize(std::make_shared<CurrencyTransaction>(gems, 10 + i), nullptr);
    buttons.push_back(button);
  }
  Items::CurrencyService& currencies = *live.session->currencies;
  currencies.Add(ItemNames::Diamonds, 35);
  // Each change crosses half of the prices, so half of the buttons change state.
  bool up = true;
  for (auto _ : state) {
    if (up) currencies.Add(ItemNames::Diamonds, 50);
    else currencies.Consume(ItemNames::Diamonds, 50);
    up = !up;
  }
}
BENCHMARK(BM_FiftyButtonsRefreshOnOneBalanceChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
