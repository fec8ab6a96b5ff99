// Bursts of earned items flying to their counters: at most 25 icons a burst,
// joining a running flight, the side panel for what nothing counts, and
// nothing left flying after a scene unload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationService.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/CurrencyView.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/flying/SideInventory.h"

using engine::GameObject;

namespace {

// A holder that records what the service tells it.
class RecordingHolder final : public engine::Behaviour, public IAttractorHolder {
 public:
  // Set by the fixture after the component is created, and handed to the service through
  // GetAttractor.
  engine::Ref<UIParticleAttractor> attractor;
  // The calls in the order they came, so a test can compare the whole sequence and not just the
  // counts.
  std::vector<std::string> heard;
  engine::RectTransform* Root() const override { return nullptr; }
  UIParticleAttractor* GetAttractor() const override { return attractor.Get(); }
  void PrepareBurst() override { heard.push_back("prepare"); }
  void OnBurstStarted(std::function<float()>) override { heard.push_back("start"); }
  void OnBurstEnded() override { heard.push_back("end"); }
};

// Runs the flying service in a small context with real notification and currency services. The
// context's registry owns the services, while the fixture keeps plain pointers to call them
// directly. Tests register a holder, a side panel or a real counter as the target, start bursts,
// and run frames until no flight is active.
class FlyingCurrencyServiceTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    auto* context = GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      registry.Add(std::make_unique<items_test::RecordingAnalytics>());
      // Balances are looked up in the loaded save through the fixture's manager, while the item
      // definitions come from the test catalogue.
      auto currency = std::make_unique<Items::CurrencyService>(catalogue.get(), [this] { return manager->GetData<CurrencySave>(); });
      currencies = currency.get();
      registry.Add(std::move(currency));
      auto service = std::make_unique<FlyingCurrencyService>();
      flying = service.get();
      registry.Add(std::move(service));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  }

  // Each call makes a new object and registers it, so calling twice for one item gives two
  // competing holders, the later being the newest.
  RecordingHolder* Holder(ItemNames id) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Holder");
    auto* holder = go->AddComponent<RecordingHolder>();
    holder->attractor = go->AddComponent<UIParticleAttractor>();
    flying->RegisterHolder(id, *holder);
    return holder;
  }
  SideInventory* Side() {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("SideInventory");
    // The object stays inactive until the panel's root and attractor are set, so the component
    // does not become active half filled.
    go->SetActive(false);
    auto* side = go->AddComponent<SideInventory>();
    side->_sideInventoryRoot = &static_cast<engine::RectTransform&>(go->GetTransform());
    // Starts at the hidden position, so a later move to the shown one is the service's doing.
    side->_sideInventoryRoot->SetAnchoredPosition({SideInventory::kHiddenX, 0});
    side->_attractor = go->AddComponent<UIParticleAttractor>();
    go->SetActive(true);
    flying->SetSideInventory(side);
    return side;
  }
  // The item's pooled particle object, shown or not; null before its first flight.
  static engine::ParticleSystem* IconsOf(ItemNames id) {
    const std::string name = "FlyingParticles_" + std::string(engine::json::EnumToString(id));
    for (UIParticle* particle : engine::Object::FindObjectsOfType<UIParticle>(true))
      if (particle->GetName() == name) return particle->GetComponentInChildren<engine::ParticleSystem>(true);
    return nullptr;
  }
  // The particle object is reused, so this is a running total over all flights of the item, and 0
  // before the first.
  static int32_t Emitted(ItemNames id) {
    engine::ParticleSystem* icons = IconsOf(id);
    return icons ? icons->emittedCount : 0;
  }
  // Gives false if a flight is still active after the given number of frames, so a stuck flight
  // fails the test instead of hanging it.
  bool FlyUntilLanded(int maxFrames = 300) {
    return RunUntil([&] { return !flying->HasActiveAnimations(); }, maxFrames);
  }

  std::unique_ptr<ItemService> catalogue = items_test::MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
  FlyingCurrencyService* flying = nullptr;
};

TEST_F(FlyingCurrencyServiceTest, AThousandCoinsFlyAsTwentyFiveIconsAndTheCounterEndsAtTheBalance) {
  const CurrencySO& coins = catalogue->Get<CurrencySO>(ItemNames::BlueCoins);
  // A starting balance other than zero tells the old amount, 40, apart from the new one, 1,040.
  currencies->Add(ItemNames::BlueCoins, 40);
  GameObject* object = GameObject::CreateWith<engine::RectTransform>("Counter");
  object->SetActive(false);
  auto* counter = object->AddComponent<CurrencyView>();
  counter->_currency = &coins;
  counter->_amount = object->AddComponent<engine::Text>();
  counter->_attractor = object->AddComponent<UIParticleAttractor>();
  object->SetActive(true);
  ASSERT_EQ(counter->Text(), "40");

  // As the reward system grants: prepared, granted, then flown.
  currencies->PrepareAnimate(ItemNames::BlueCoins);
  // The balance is already 1,040 here; PrepareAnimate before the grant is what holds the counter's
  // text at 40.
  currencies->Add(ItemNames::BlueCoins, 1000);
  EXPECT_EQ(counter->Text(), "40") << "the counter keeps the old amount until the icons arrive";
  flying->BurstCurrency(1000, {100, 100}, ItemNames::BlueCoins, {});
  EXPECT_TRUE(flying->HasActiveAnimations());
  ASSERT_TRUE(RunUntil([&] { return Emitted(ItemNames::BlueCoins) > 0; }, 30));
  // The wait stops at the first frame with any icon, so finding all 25 shows that they leave
  // together.
  EXPECT_EQ(Emitted(ItemNames::BlueCoins), 25);
  ASSERT_TRUE(FlyUntilLanded());
  EXPECT_EQ(counter->Text(), "1K") << "1,040";
}

TEST_F(FlyingCurrencyServiceTest, IconCountsAreClampedToTheBurstsRange) {
  struct Case {
    int32_t amount;
    int32_t icons;
  };
  // Up to 25 the icons match the amount, 26 is cut to 25, and -3 is raised to 0.
  for (const Case c : {Case{7, 7}, Case{25, 25}, Case{26, 25}, Case{-3, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.amount);
    RecordingHolder* holder = Holder(ItemNames::Diamonds);
    // Earlier cases have added to the same total: after 7 and 25 icons the third case starts from
    // 32.
    const int32_t before = Emitted(ItemNames::Diamonds);
    bool ended = false;
    flying->BurstCurrency(c.amount, {0, 0}, ItemNames::Diamonds, {}, [&] { ended = true; });
    ASSERT_TRUE(FlyUntilLanded());
    EXPECT_TRUE(ended) << "a burst of nothing still ends";
    EXPECT_EQ(Emitted(ItemNames::Diamonds) - before, c.icons);
    // "prepare" is missing because BurstCurrency does not send it; that takes a separate
    // PrepareBurst call.
    EXPECT_EQ(holder->heard, (std::vector<std::string>{"start", "end"}));
    // Removed so that the next case's holder is the only one registered for the item.
    flying->UnregisterHolder(*holder);
  }
}

TEST_F(FlyingCurrencyServiceTest, ASecondBurstJoinsTheRunningFlightAndEveryCallbackRunsAtItsEnd) {
  RecordingHolder* holder = Holder(ItemNames::BlueCoins);
  std::vector<std::string> ends;
  flying->BurstCurrency(10, {0, 0}, ItemNames::BlueCoins, {}, [&] { ends.push_back("first"); });
  // Long enough for the first flight to be under way, yet short of its landing, which the next
  // line confirms.
  Frames(10);
  ASSERT_TRUE(flying->HasActiveAnimations());
  flying->BurstCurrency(5, {50, 0}, ItemNames::BlueCoins, {}, [&] { ends.push_back("joined"); });
  ASSERT_TRUE(FlyUntilLanded());
  // The holder hears a start for each burst but a single end, because both share one flight.
  EXPECT_EQ(holder->heard, (std::vector<std::string>{"start", "start", "end"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "joined"}));
  // The joining burst adds its own icons: 10 + 5 = 15.
  EXPECT_EQ(Emitted(ItemNames::BlueCoins), 15);
}

TEST_F(FlyingCurrencyServiceTest, ABurstStartedAsItsItemsFlightLandsFliesOnItsOwnAndReportsItsEnd) {
  Holder(ItemNames::BlueCoins);
  std::vector<std::string> ends;
  flying->BurstCurrency(10, {0, 0}, ItemNames::BlueCoins, {}, [&] {
    ends.push_back("first");
    // Starts a burst while the finished flight is still reporting its end, so it must not be
    // swallowed by that flight or lose its callback.
    flying->BurstCurrency(4, {0, 0}, ItemNames::BlueCoins, {}, [&] { ends.push_back("from the callback"); });
  });
  ASSERT_TRUE(RunUntil([&] { return !ends.empty(); }, 300));
  // The wait above returns as soon as the first callback has run, so this burst meets the one that
  // the callback has just started.
  flying->BurstCurrency(3, {0, 0}, ItemNames::BlueCoins, {}, [&] { ends.push_back("same frame"); });
  ASSERT_TRUE(RunUntil([&] { return ends.size() == 3; }, 300));
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "from the callback", "same frame"}));
  // 10 + 4 + 3 = 17: none of the three bursts lost its icons.
  EXPECT_EQ(Emitted(ItemNames::BlueCoins), 17);
}

TEST_F(FlyingCurrencyServiceTest, TheNewestHolderReceivesTheFlightAndReRegisteringMakesAHolderTheNewest) {
  RecordingHolder* older = Holder(ItemNames::BlueCoins);
  RecordingHolder* newer = Holder(ItemNames::BlueCoins);
  // The older holder is registered a second time, which moves it ahead of the newer one.
  flying->RegisterHolder(ItemNames::BlueCoins, *older);
  flying->PrepareBurst(ItemNames::BlueCoins);
  EXPECT_EQ(older->heard, std::vector<std::string>{"prepare"});
  EXPECT_TRUE(newer->heard.empty());
  flying->UnregisterHolder(*older);
  // With the newest holder gone, the target falls back to the one registered before it.
  flying->PrepareBurst(ItemNames::BlueCoins);
  EXPECT_EQ(newer->heard, std::vector<std::string>{"prepare"});
}

TEST_F(FlyingCurrencyServiceTest, WhatNothingCountsSlidesTheSidePanelInAndOutHalfASecondAfterTheEnd) {
  SideInventory* side = Side();
  auto& panel = *side->_sideInventoryRoot;
  // No holder is registered for this item, so the side panel is the only target left.
  flying->BurstCurrency(3, {0, 0}, ItemNames::SkipTicket, {});
  Frames(30);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, SideInventory::kShownX);
  ASSERT_TRUE(FlyUntilLanded());
  Frames(20);  // a third of a second after the end: still shown
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, SideInventory::kShownX);
  // Together with the 20 frames above this makes a full second, enough for the half-second delay
  // and the slide out.
  Frames(40);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, SideInventory::kHiddenX);
  EXPECT_FALSE(side->IsVisible());

  // Forced, even a counted item goes to the panel.
  RecordingHolder* holder = Holder(ItemNames::BlueCoins);
  flying->SetForceSideInventory(true);
  flying->BurstCurrency(3, {0, 0}, ItemNames::BlueCoins, {});
  // The holder is registered and would normally be told of the start; the forced panel bypasses it
  // entirely.
  EXPECT_TRUE(holder->heard.empty());
  EXPECT_TRUE(side->IsVisible());
}

TEST_F(FlyingCurrencyServiceTest, NothingIsLeftFlyingAfterASceneUnloadAndTheEndsAreReported) {
  RecordingHolder* holder = Holder(ItemNames::BlueCoins);
  bool ended = false;
  flying->BurstCurrency(20, {0, 0}, ItemNames::BlueCoins, {}, [&] { ended = true; });
  Frames(10);
  // The unload happens in mid-flight. The checks below run without another frame, so the cleanup
  // must be done when the call returns.
  auto unloaded = flying->OnSceneUnloadedAsync("MainScene");
  EXPECT_FALSE(flying->HasActiveAnimations());
  EXPECT_TRUE(ended);
  // The holder hears an end although no icon landed; otherwise it would stay waiting for a burst
  // that is gone.
  EXPECT_EQ(holder->heard, (std::vector<std::string>{"start", "end"}));
  ASSERT_NE(IconsOf(ItemNames::BlueCoins), nullptr);
  // The particle object itself survives the unload and is only emptied, so the next flight can use
  // it again.
  EXPECT_EQ(IconsOf(ItemNames::BlueCoins)->ParticleCount(), 0);
  // A new flight of the item starts afresh.
  flying->BurstCurrency(2, {0, 0}, ItemNames::BlueCoins, {});
  EXPECT_TRUE(flying->HasActiveAnimations());
  ASSERT_TRUE(FlyUntilLanded());
}

}  // namespace
