// The chained offers in the main menu: one frame of the menu's bar holding
// the event buttons of 10 chained offers (nothing changed: no rebuild), and
// the bar's rebuild over those 10 offers (gates, templates, buttons).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ManualEngine.h"
#include "engine/loop/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/records/ProgressRecords.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/EventButton.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/liveops/game/LiveOpsTemplates.h"
#include "harness/StoreSession.h"

namespace {

// Each offer is a chain of five steps with ids derived from its own: chain0 holds chain0_0 to
// chain0_4. Ten offers therefore make 50 steps.
std::string Document(int offers) {
  std::string text = R"({"items":[{"id":"d","name":"Diamonds"},{"id":"g","name":"GreenCoins"}],"offers":[)";
  for (int f = 0; f < offers; ++f) {
    const std::string id = "chain" + std::to_string(f);
    text += std::string(f ? "," : "") + R"({"type":"NPO","id":")" + id +
            R"(","triggers":["open"],"isChained":true,"displayMenuBadge":true,"badgeIcon":"chain",)"
            R"("offerConditions":{"startDate":"2026-01-01T00:00:00Z","endDate":"2031-01-01T00:00:00Z",)"
            R"("tags":["AppearAt:1|3"]},"Features":[)";
    // Step 0 is free and steps 1 to 4 are in-app purchases, which all share the product id "p".
    for (int s = 0; s < 5; ++s)
      text += std::string(s ? "," : "") + R"({"type":"1PO","id":")" + id + "_" + std::to_string(s) +
              R"(","price":)" + (s == 0 ? R"({"type":"FREE"})" : R"({"type":"IAP","productId":"p"})") +
              R"(,"reward":{"items":[{"itemId":"d","quantity":80},{"itemId":"g","quantity":500}]}})";
    text += "]}";
  }
  return text + "]}";
}

// A menu bar over 10 served chained offers, on the records of a fresh player at chapter 1, level 3.
struct Menu {
  // Declared ahead of the engine, whose callback reads it: members are initialised in the order
  // they are declared.
  std::string folder = (std::filesystem::temp_directory_path() / "bench_liveops_views").string();
  // The folder is emptied before it becomes the data path, so records left by an interrupted run
  // are not picked up.
  bench::ManualEngine engine{[this] {
    std::filesystem::remove_all(folder);
    engine::Application::SetPersistentDataPath(folder);
  }};
  std::unique_ptr<store_testing::StoreSession> session;
  std::unique_ptr<ChainedOfferPurchases> purchases;
  std::unique_ptr<FeatureClient> client = std::make_unique<FeatureClient>();
  std::unique_ptr<LiveOpsManager> manager;
  // Not owned here: the bar is a component found under the canvas, which the constructor creates
  // through the engine.
  LiveOpsUIManager* bar = nullptr;

  Menu() {
    engine::Store::Settings store;
    store.initFrames = 0;
    session = std::make_unique<store_testing::StoreSession>(folder, store);
    // The same level that the offers' AppearAt:1|3 tag ends with; change the two together.
    session->manager->GetData<GameVariables>()->Level = 3;
    // The lambdas look the session up when they are called, not when they are made, so nothing may
    // call them once the session has been reset.
    purchases = std::make_unique<ChainedOfferPurchases>([this] { return session->manager.get(); });
    client->Process(*FeaturesConfig::Read(Document(10)), "bench");
    manager = std::make_unique<LiveOpsManager>([this] { return client.get(); }, [this] { return session->manager.get(); });
    LiveOpsManager::Commerce commerce;
    // A plain pointer; the purchases stay owned by the menu.
    commerce.purchases = purchases.get();
    commerce.currencies = [this] { return session->currencies.get(); };
    manager->SetCommerce(std::move(commerce));
    LiveOpsTemplates::AddConfigs(manager->DataBridge);
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Menu");
    canvas->AddComponent<engine::Canvas>();
    LiveOpsTemplates::AddEventBar(*canvas, {0, 0});
    bar = canvas->GetComponentInChildren<LiveOpsUIManager>();
    // Comes once the commerce, the template configs and the bar are all in place. The frame after
    // it is run here so that the first one with the offers loaded is not measured.
    manager->Refresh();
    engine.Frame();
  }
  // The manager goes first because its callbacks reach into the session and the client. The folder
  // is removed only after the session over it is gone. The other members follow the body in
  // reverse order of declaration, the engine after the client and the purchases.
  ~Menu() {
    manager.reset();
    session.reset();
    std::filesystem::remove_all(folder);
  }
};

void BM_MenuFrameWithEventButtons(benchmark::State& state) {
  Menu menu;
  // Has to match the count given to Document in the constructor; a bar with fewer buttons would
  // make the frame look cheaper than it is.
  if (menu.bar->Buttons().size() != 10) state.SkipWithError("the bar does not hold the 10 buttons");
  for (auto _ : state) menu.engine.Frame();
}
BENCHMARK(BM_MenuFrameWithEventButtons)->Unit(benchmark::kMicrosecond);

// The time covers a rebuild and a whole frame. If the plain frame took 20 us and this 120 us, the
// rebuild with its clean-up would be about 100 us.
void BM_MenuRebuildOfTenChainedOffers(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) {
    menu.bar->Rebuild();
    menu.engine.Frame();  // the replaced buttons are destroyed at the frame's end
  }
}
BENCHMARK(BM_MenuRebuildOfTenChainedOffers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
