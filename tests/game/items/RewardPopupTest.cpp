/*
 * Checks the views that show rewards: the timed reward popup, the grid popup, drop and legacy
 * cells, the extra-reward panel, the currency counter and the provider that picks a view for an
 * item. The fixture starts a context with a small catalogue and a recording flight service, so
 * tests can read which flights were asked for. Views come from registered templates and return to
 * a pool, which is why several tests count instantiations. Timing is driven by hand, with 60
 * frames standing for one second.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/core/CoreTestContext.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/CurrencyView.h"
#include "game/items/views/ParticleItemAnimation.h"
#include "game/items/views/RewardCells.h"
#include "game/items/views/RewardPopup.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/battle/flow/end/TransactionButtonExtraRewardPanel.h"
#include "game/items/getmore/GetCurrencyPopup.h"
#include "game/items/rewards/RewardSources.h"
#include "game/ui/screens/PopupFixture.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using namespace items_test;

// GearArrow alone has a rarity, and so a frame behind its cell. Its Icon and OfferIcon differ so
// that a test can tell which of the two a view picked.
constexpr const char* kPopupCatalogue = R"({
  "Rarities": [{"Id": "common_rarity", "RewardBG": "Test/Frame"}],
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "Icon": "blue"},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "Icon": "gems"},
    {"$type": "ScriptableGear", "Id": "GearArrow", "Multiplayable": false, "Rarity": "common_rarity",
     "Icon": "arrow", "OfferIcon": "arrow-offer"}
  ]})";

// A UI with a popup system, and a context holding the catalogue (whose
// reward views come from the shipped view database, given test templates)
// and a flying-currency service that records what it is asked.
class RewardPopupTest : public testing_support::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // One builder serves the three view paths below, so cellsMade counts cells of whatever kind.
    // Frames are built by a separate template and are not counted here.
    auto cell = [this](engine::GameObject& go) {
      ++cellsMade;
      auto* view = go.AddComponent<RewardView>();
      view->_amount = go.AddComponent<engine::Text>();
      engine::GameObject* item = engine::GameObject::CreateWith<engine::RectTransform>("Item", &go.GetTransform());
      view->_itemView = item->AddComponent<ItemView>();
      view->_itemView->_root = &RectOf(item);
    };
    for (const char* path : {"Views/Rewards/CurrencyRewardView", "Views/Rewards/GemRewardView",
                             "Views/Rewards/GearRewardView"})
      engine::Templates::Register(path, engine::Prefab{"Cell", cell, [] { return std::make_unique<engine::RectTransform>(); }});
    engine::Templates::Register("Test/Frame", engine::Prefab{"Frame", [](engine::GameObject&) {},
                                                             [] { return std::make_unique<engine::RectTransform>(); }});
    auto* object = engine::GameObject::Create("Context");
    auto* context = object->AddComponent<testing_support::CoreTestContext>();
    // Runs during the context's startup. The raw pointers are taken before each unique_ptr is
    // moved into the registry, which owns the services from then on; catalogue and flight are null
    // until this has run.
    context->registerServices = [this](Services::ServiceLocator& registry) {
      ItemCatalogueSetup::Register();
      auto items = std::make_unique<ItemService>(ItemServiceSO::FromText(kPopupCatalogue));
      catalogue = items.get();
      registry.Add(std::move(items));
      auto recording = std::make_unique<RecordingFlight>();
      flight = recording.get();
      registry.Add(std::move(recording));
    };
    // Startup is asynchronous, so frames are pumped until its task completes. A failure here is
    // fatal and googletest then skips the test body, which would otherwise use null services.
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  }
  void TearDown() override {
    // The registered cell builder captures this fixture, so the templates must go before the
    // fixture does; a leftover one would write to a dead counter.
    engine::Templates::Clear();
    PopupTest::TearDown();
  }

  // Builds a bare popup with the links the code under test uses. The two delays set the frame
  // counts of the tests: a reward every 0.5 s, about 30 frames, and a close button after 1 s,
  // about 60.
  PopupTemplate RewardPopupTemplate() {
    engine::Prefab prefab{"RewardPopup",
                          [](engine::GameObject& go) {
                            auto* popup = go.AddComponent<RewardPopup>();
                            popup->_rewardContainer =
                                &engine::GameObject::CreateWith<engine::RectTransform>("Rewards", &go.GetTransform())
                                     ->GetTransform();
                            engine::GameObject* close =
                                engine::GameObject::CreateWith<engine::RectTransform>("Close", &go.GetTransform());
                            close->AddComponent<engine::Image>();
                            popup->_closeBtn = close->AddComponent<engine::Button>();
                            popup->_closeBtnActivateDelay = 1;
                            popup->_rewardApparitionDelay = 0.5f;
                          },
                          [] { return std::make_unique<engine::RectTransform>(); }};
    return PopupTemplate::Of<RewardPopup>(prefab);
  }
  RewardData Reward(ItemNames id, double amount) {
    return {std::make_shared<TestItem>(catalogue->Get(id)), amount, {}};
  }
  // The callback runs during the Frame below and fills the local pointer, so null comes back if
  // the popup did not open in that frame. The rewards are captured by value, while opened is
  // captured by reference and is valid only until this returns.
  RewardPopup* Open(const PopupTemplate& popupTemplate, std::vector<RewardData> rewards) {
    RewardPopup* opened = nullptr;
    Popup::New<RewardPopup>(popupTemplate, "rewards").SetReusable().OnOpen([&, rewards](RewardPopup* popup) {
      opened = popup;
      popup->Initialize(rewards);
    });
    Frame();
    return opened;
  }

  ItemService* catalogue = nullptr;
  RecordingFlight* flight = nullptr;
  int cellsMade = 0;
};

TEST_F(RewardPopupTest, RewardsOfZeroAreNeitherShownNorFlownAndTheCloseButtonWaits) {
  PopupTemplate popupTemplate = RewardPopupTemplate();
  std::vector<RewardData> rewards{Reward(ItemNames::BlueCoins, 100), Reward(ItemNames::Diamonds, 0),
                                  Reward(ItemNames::GearArrow, 1)};
  RewardPopup* popup = Open(popupTemplate, rewards);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(flight->forceSideInventory) << "flights go to the side inventory while the popup is up";
  EXPECT_EQ(popup->Views().size(), 1u) << "the first reward at once";
  EXPECT_FALSE(popup->_closeBtn->GetGameObject().ActiveSelf());
  // 20 frames are a third of a second, short of the 0.5 s delay; the 12 that follow take the total
  // past 30. The skipped zero reward costs no delay of its own, or GearArrow would come after
  // about 60 frames.
  Frames(20);
  EXPECT_EQ(popup->Views().size(), 1u);
  Frames(12);
  ASSERT_EQ(popup->Views().size(), 2u) << "one apparition delay later";
  EXPECT_EQ(popup->Views()[1]->Item()->Id, ItemNames::GearArrow) << "the reward of 0 is skipped";
  EXPECT_EQ(popup->Views()[1]->Icon(), "arrow-offer");
  EXPECT_EQ(popup->Views()[0]->_amount->GetText(), "100");
  // About 73 frames have now passed since opening, over the 1 s close delay. Counted from the
  // second reward it would not have run out yet, so it starts earlier than that.
  Frames(40);
  EXPECT_EQ(popup->Views().size(), 2u);
  EXPECT_TRUE(popup->_closeBtn->GetGameObject().ActiveSelf()) << "after the close delay";

  // Closing by the button starts one burst for each reward shown, in list order, then lifts the
  // side-inventory override and releases the views.
  popup->_closeBtn->onClick.Invoke();
  EXPECT_EQ(flight->calls, (std::vector<std::string>{"burst 100 BlueCoins", "burst 1 GearArrow"}));
  EXPECT_FALSE(flight->forceSideInventory);
  EXPECT_TRUE(popup->Views().empty()) << "every view went back to its pool";
  EXPECT_EQ(cellsMade, 2);
}

TEST_F(RewardPopupTest, AReopenedPopupInstantiatesNoNewView) {
  PopupTemplate popupTemplate = RewardPopupTemplate();
  std::vector<RewardData> rewards;
  // Even indexes are BlueCoins and odd ones GearArrow, so the list has three coins and two gears.
  // The two gears need a frame each, which gives 5 + 2 = 7 instantiated objects.
  for (int i = 0; i < 5; ++i) rewards.push_back(Reward(i % 2 ? ItemNames::GearArrow : ItemNames::BlueCoins, 10));
  RewardPopup* first = Open(popupTemplate, rewards);
  // The fifth reward is due after four delays of 0.5 s, so 3 s of frames leaves room to spare.
  Frames(180);
  ASSERT_EQ(first->Views().size(), 5u);
  int32_t made = catalogue->RewardViews().Instantiated();
  EXPECT_EQ(made, 7) << "five cells and two frames";
  first->Close();
  Frame();

  RewardPopup* second = Open(popupTemplate, rewards);
  EXPECT_EQ(second, first) << "the reusable popup itself is kept";
  Frames(180);
  EXPECT_EQ(second->Views().size(), 5u);
  EXPECT_EQ(catalogue->RewardViews().Instantiated(), made);

  second->Close();
  RewardPopup* third = Open(popupTemplate, rewards);
  // Replaces the list while the first one is still being shown. Ten frames are less than one
  // delay, so a leftover routine or view from the old list would show up in the count.
  third->Initialize({Reward(ItemNames::BlueCoins, 1)});
  Frames(10);
  EXPECT_EQ(third->Views().size(), 1u) << "initialised again mid-display: only the new list";
  third->Initialize(rewards);
  third->Close();
  EXPECT_EQ(second->Views().size(), 0u) << "closing before the routine ends releases what was shown";
  // Three closes of five rewards each make 15. The last close happens before the later rewards
  // appeared, yet they fly too, while the lists replaced by Initialize add no flights.
  EXPECT_EQ(flight->calls.size(), 15u) << "and every reward still flies home";
}

TEST_F(RewardPopupTest, TheGridPopupReusesItsCells) {
  // This popup is created directly, without the popup system, since only its cell handling is
  // tested.
  engine::GameObject* object = engine::GameObject::Create("RewardsPopup");
  auto* popup = object->AddComponent<RewardsPopup>();
  popup->_gridRoot = &object->GetTransform();
  int made = 0;
  popup->_itemViewPrefab = engine::Prefab{"Line", [&made](engine::GameObject& go) {
                                            ++made;
                                            auto* line = go.AddComponent<TextAndImageSetter>();
                                            line->_text = go.AddComponent<engine::Text>();
                                            line->_image = engine::GameObject::Create("Icon", &go.GetTransform())
                                                               ->AddComponent<engine::Image>();
                                          }};
  popup->Initialize(std::vector<RewardData>{Reward(ItemNames::BlueCoins, 1500.5), Reward(ItemNames::GearArrow, 2)});
  ASSERT_EQ(popup->Cells().size(), 2u);
  EXPECT_EQ(popup->Cells()[0]->_text->GetText(), "1500.5") << "the plain amount, no suffix";
  EXPECT_EQ(popup->Cells()[1]->_image->sprite, "arrow");
  // The other overload, for item and amount pairs. The shorter list leaves one active cell, and
  // made stays at 2 because an existing cell is refilled.
  popup->Initialize(std::vector<RewardAmountPair>{{&catalogue->Get(ItemNames::Diamonds), 30}});
  ASSERT_EQ(popup->Cells().size(), 1u);
  EXPECT_EQ(popup->Cells()[0]->_image->sprite, "gems");
  EXPECT_EQ(made, 2);
}

TEST_F(RewardPopupTest, DropAndLegacyCells) {
  engine::GameObject* object = engine::GameObject::Create("Drop");
  auto* cell = object->AddComponent<DropView>();
  cell->_amount = object->AddComponent<engine::Text>();
  cell->_dropRate = engine::GameObject::Create("Rate", &object->GetTransform())->AddComponent<engine::Text>();
  cell->_itemView = engine::GameObject::Create("Item", &object->GetTransform())->AddComponent<ItemView>();
  cell->_itemView->_icon = cell->_itemView->GetGameObject().AddComponent<engine::Image>();

  AdvancedDrop ranged;
  ranged.Item = &catalogue->Get(ItemNames::GearArrow);
  ranged.Amount = DropRange(2, 5);
  // Chosen so that cutting and rounding differ: four decimals cut give 12.3456, rounded they would
  // give 12.3457.
  ranged.Percentage = 12.34567f;
  cell->Initialize(ranged);
  EXPECT_EQ(cell->_amount->GetText(), "2-5");
  EXPECT_EQ(cell->_dropRate->GetText(), "12.3456%") << "four decimals, cut";
  EXPECT_EQ(cell->_itemView->_icon->sprite, "arrow") << "the icon, not the offer icon";
  SimpleDrop fixed;
  fixed.Item = &catalogue->Get(ItemNames::BlueCoins);
  fixed.Amount = 3;
  // The drop's own icon option wins over the item's icon, which is \"blue\" in the catalogue.
  fixed.Options = {IconOption{"special"}};
  cell->Initialize(fixed);
  EXPECT_EQ(cell->_amount->GetText(), "3");
  EXPECT_EQ(cell->_itemView->_icon->sprite, "special");

  auto* legacy = engine::GameObject::Create("Legacy")->AddComponent<LegacyRewardView>();
  legacy->_amount = legacy->GetGameObject().AddComponent<engine::Text>();
  legacy->_decimals = 0;
  engine::LogCapture log;
  // Initialised before its item view is linked: the missing link is reported by an error naming
  // the item, and the cell survives to be initialised again below.
  legacy->Initialize(PendingReward{static_cast<int32_t>(ItemNames::BlueCoins), -1, 1250, 0});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ItemView BlueCoins not found"));
  legacy->_itemView = cell->_itemView;
  legacy->Initialize(PendingReward{static_cast<int32_t>(ItemNames::BlueCoins), -1, 1250, 0});
  EXPECT_EQ(legacy->_amount->GetText(), "1K") << "with its own decimals";
  // The overload for a granted reward ignores _decimals, still 0 here: 1250 reads 1.2K instead of
  // 1K.
  legacy->Initialize(Reward(ItemNames::BlueCoins, 1250));
  EXPECT_EQ(legacy->_amount->GetText(), "1.2K") << "a granted reward always with one";
}

TEST_F(RewardPopupTest, AnItemViewWithoutCallbackLetsTapsThrough) {
  engine::GameObject* object = engine::GameObject::Create("Item");
  object->SetActive(false);  // wakes once its links are set, as a template's cell does
  auto* image = object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<engine::Button>();
  auto* view = object->AddComponent<ItemView>();
  view->_button = button;
  view->_name = engine::GameObject::Create("Name", &object->GetTransform())->AddComponent<engine::Text>();
  view->_colorName = true;
  object->SetActive(true);
  view->Initialize(catalogue->Get(ItemNames::GearArrow));
  // With no callback the image stops taking raycasts, so a tap reaches whatever lies behind it.
  // Passing a callback must switch them on again, since the same view is initialised both ways.
  EXPECT_FALSE(image->raycastTarget);
  int selected = 0;
  view->Initialize(catalogue->Get(ItemNames::GearArrow), [&](ItemView&) { ++selected; });
  EXPECT_TRUE(image->raycastTarget);
  button->onClick.Invoke();
  EXPECT_EQ(selected, 1);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix
  // without fixing the colour value.
  EXPECT_EQ(view->_name->GetText().rfind("<color=#", 0), 0u) << "the name in the rarity's colour";
}

TEST_F(RewardPopupTest, TheExtraRewardPanelPaysOncePerPurchase) {
  // The panel is not given this object; it reaches the stats by itself when a purchase succeeds.
  auto* stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
  engine::GameObject* object = engine::GameObject::Create("Panel");
  auto* panel = object->AddComponent<TransactionButtonExtraRewardPanel>();
  engine::Event<bool> completed;
  // The link is a function returning the button's completion event, so the test can stand in a
  // local event and fire purchase results by hand.
  panel->_currencyTransactionButton = [&completed] { return &completed; };
  panel->_extraRewardPanel = engine::GameObject::Create("Shown", &object->GetTransform());
  panel->_container = &object->GetTransform();
  panel->_extraGoldPrefab = engine::Prefab{"Gold", [](engine::GameObject& go) {
                                             go.AddComponent<ExtraGoldView>()->_text = go.AddComponent<engine::Text>();
                                           }};
  panel->_separationPrefab = engine::Prefab{"Separator", [](engine::GameObject&) {}};
  panel->_extraGearPrefab = engine::Prefab{"Gear", [](engine::GameObject& go) { go.AddComponent<ExtraGearView>(); }};

  // Gold of 0 builds no gold view. With a single reward, gear here or gold below, there is nothing
  // to separate, so no separator is made either.
  panel->Initialize(0, ItemNames::GearArrow);
  EXPECT_EQ(panel->GoldView(), nullptr);
  EXPECT_FALSE(panel->HasSeparator());
  ASSERT_NE(panel->GearView(), nullptr);
  EXPECT_EQ(panel->GearView()->ToCollect(), ItemNames::GearArrow);

  panel->Initialize(25);
  ASSERT_NE(panel->GoldView(), nullptr);
  EXPECT_EQ(panel->GoldView()->_text->GetText(), "25");
  EXPECT_EQ(panel->GearView(), nullptr);
  EXPECT_FALSE(panel->HasSeparator());
  EXPECT_TRUE(panel->_extraRewardPanel->ActiveSelf());

  // Initialising again must replace the earlier listener. Had both stayed subscribed, the
  // successful purchase below would pay 50 instead of 25.
  panel->Initialize(25);
  completed.Invoke(false);
  EXPECT_EQ(stats->Coins(), 0) << "a failed purchase changes nothing";
  completed.Invoke(true);
  EXPECT_EQ(stats->Coins(), 25) << "initialised twice, paid once";
  EXPECT_FALSE(panel->_extraRewardPanel->ActiveSelf());
  // The reward was used up by the first success, so another completion without a new Initialize
  // pays nothing.
  completed.Invoke(true);
  EXPECT_EQ(stats->Coins(), 25);

  panel->Initialize(0);
  EXPECT_FALSE(panel->_extraRewardPanel->ActiveSelf());
}

// A counter on a live currency service, fed by a real burst: 25 particles,
// then 25 more half a second later, each living one second.
TEST_F(RewardPopupTest, ACounterClimbsWithTheArrivingParticles) {
  CurrencySave save;
  const CurrencySO& coins = catalogue->Get<CurrencySO>(ItemNames::BlueCoins);
  // The fixture's context starts without a currency service, so a live one is added to the
  // registry where the counter looks for it. It reads its amounts from the local save.
  BaseGameContext::Instance()->Registry().Add(std::make_unique<Items::CurrencyService>(catalogue, [&save] {
    return &save;
  }));
  Items::CurrencyService& live = *BaseGameContext::Get<Items::CurrencyService>();
  (void)live.InitializeAsync(nullptr);

  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Counter");
  // Kept inactive until its links are set, because the counter already needs them when it wakes.
  object->SetActive(false);
  auto* view = object->AddComponent<CurrencyView>();
  view->_currency = &coins;
  view->_amount = object->AddComponent<engine::Text>();
  view->_root = &RectOf(engine::GameObject::CreateWith<engine::RectTransform>("Root", &object->GetTransform()));
  view->_attractor = object->AddComponent<UIParticleAttractor>();
  object->SetActive(true);
  EXPECT_FALSE(view->_root->GetGameObject().ActiveSelf()) << "never collected: hidden";
  live.Add(ItemNames::BlueCoins, 100);
  EXPECT_TRUE(view->_root->GetGameObject().ActiveSelf()) << "the first gain shows it";
  EXPECT_TRUE(flight->holders.empty()) << "its flights went elsewhere";
  // The counter was hidden when it first woke and did not register for flights. Toggling the
  // object enables it again, now with a collected currency, and it registers as a holder.
  object->SetActive(false);
  object->SetActive(true);
  ASSERT_EQ(flight->holders.size(), 1u);
  EXPECT_EQ(view->Text(), "100");

  engine::GameObject* particles = engine::GameObject::Create("Particles");
  auto* system = particles->AddComponent<engine::ParticleSystem>();
  // Keeps the system from emitting by itself, so the particles are those of the Animate calls and
  // progress can be computed exactly.
  system->playOnAwake = false;
  auto* particle = particles->AddComponent<UIParticle>();
  ParticleItemAnimation burst(*particle, *view->_attractor, ItemNames::BlueCoins);
  int ended = 0;
  engine::Subscription end = burst.OnBurstEnded.Subscribe([&](ItemNames) {
    ++ended;
    view->OnBurstEnded();
  });
  // Must come before the Add: it announces a burst, so the counter holds 100 instead of jumping to
  // 150. OnBurstStarted then hands the counter the progress to follow.
  live.PrepareAnimate(ItemNames::BlueCoins);
  live.Add(ItemNames::BlueCoins, 50);
  view->OnBurstStarted([&burst] { return burst.Progress(); });
  EXPECT_EQ(view->Text(), "100") << "the amount the burst started at";
  burst.Animate(25, {0, 0});
  Frames(30);
  burst.Animate(25, {0, 0});
  // Frame 61 of the burst: the first 25 particles have passed their 60 frames of life, the second
  // 25 are halfway. Progress is 25 / 50, so the text is 100 + 50 * 0.5 = 125.
  Frames(31);
  EXPECT_EQ(view->Text(), "125") << "half of the particles arrived";
  Frames(30);
  // Both Animate calls belong to one burst, so the end is announced once, after the later
  // particles have arrived.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(view->Text(), "150");
  EXPECT_EQ(flight->returned, 1) << "the particle object went back to the service";
  EXPECT_EQ(view->_attractor->Attracting(), 0u);

  // Halfway rounding goes to even: 150 + 25 / 2 shows 162.
  live.Add(ItemNames::BlueCoins, 25, engine::Vector2{0, 0});
  view->OnBurstStarted([] { return 0.5f; });
  // The text is refreshed when a particle arrives, so one arrival is raised by hand to make the
  // counter read the fixed progress of 0.5.
  view->_attractor->onParticleArrived.Invoke();
  EXPECT_EQ(view->Text(), "162");
  ParticleItemAnimation empty(*particle, *view->_attractor, ItemNames::BlueCoins);
  // Progress is arrived over emitted particles, so nothing emitted needs its own answer. Reporting
  // 1 makes a counter show the full amount.
  EXPECT_EQ(empty.Progress(), 1.0f) << "nothing emitted";
  empty.Animate(0, {0, 0});
  empty.Tick();
  EXPECT_FALSE(empty.IsAnimating()) << "a burst of 0 ends on the next check";

  engine::LogCapture log;
  // A null currency is refused with an error and the previous one stays, so the counter remains
  // usable.
  view->SetCurrency(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Currency cannot be null"));
  EXPECT_EQ(view->_currency, &coins);
}

}  // namespace

namespace {

using namespace items_test;

// The shipped templates: every kind of the shipped catalogue has a cell,
// every rarity a frame, and the items' popups open from the dictionary with
// the shipped option cells.
TEST_F(RewardPopupTest, TheShippedTemplatesCoverTheCatalogueAndThePopupsOpen) {
  // Registers over the paths the fixture filled with its test cells. The clone's name checked
  // further down shows that the shipped template is now the one used.
  ASSERT_TRUE(ItemViewTemplates::RegisterAll());
  ItemCatalogueSetup::Register();
  // A second catalogue beside the fixture's small one. The provider below works on this one, while
  // the popups opened later take their items from the fixture's.
  ItemService shipped(ItemServiceSO::LoadAsset());
  (void)shipped.InitializeAsync(nullptr);
  RewardViewProvider provider(RewardViewDatabaseSO::LoadAsset(), &shipped);
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Root");
  for (const auto& item : shipped.Settings().Items) {
    RewardView* view = provider.GetView(*item, {}, &root->GetTransform());
    ASSERT_NE(view, nullptr) << engine::json::EnumToString(item->Id);
    // Checks both directions: an item with a rarity must get a background, and one without must
    // not.
    EXPECT_EQ(view->Background() != nullptr, item->Rarity != nullptr) << engine::json::EnumToString(item->Id);
  }
  // Diamonds is a currency too, but is given the gem view.
  EXPECT_EQ(provider.GetView(shipped.Get(ItemNames::Diamonds), {}, &root->GetTransform())->GetGameObject().GetName(),
            "GemRewardView(Clone)");

  ItemViewTemplates::AddPopups(*system->_popupDictionnary);
  GetCurrencyPopup* opened = nullptr;
  // Opened by the name the dictionary holds it under. Three options are requested, but the
  // conversion needs a currency service that the fixture's context lacks, so two cells remain.
  Popup::New<GetCurrencyPopup>("BlueCoins").OnOpen([&](GetCurrencyPopup* popup) {
    opened = popup;
    popup->Initialize(catalogue->Get(ItemNames::BlueCoins), 30,
                      {GetMoreOption::Convert, GetMoreOption::CompleteLevel, GetMoreOption::Shop});
  });
  Frame();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->OptionViews().size(), 2u) << "no converter without a currency service: the cell goes";
  EXPECT_FALSE(opened->_conversionObjects[0]->ActiveSelf());

  RewardPopup* rewards = nullptr;
  // No template or name is passed, so the popup is found in the dictionary by its type.
  Popup::New<RewardPopup>().OnOpen([&](RewardPopup* popup) {
    rewards = popup;
    popup->Initialize({Reward(ItemNames::BlueCoins, 10)});
  });
  Frame();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->Views().size(), 1u);
}

// A reward by id: a dummy gear with a rarity option shows that rarity's
// dummy table; a live-ops reward shows its item's rarity.
class TestDummies final : public Interfaces::IService, public IDummyDrops {
 public:
  std::string Name() const override { return "TestDummies"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  const RewardSO* CommonDummyDrop() const override { return &common; }
  const RewardSO* UncommonDummyDrop() const override { return nullptr; }
  // Answers for one rarity and returns null for the others and for a null rarity, so a view
  // showing the common table proves the rarity option was passed on.
  const RewardSO* GetDummyDropByRarity(const RaritySO* rarity) const override {
    return rarity && rarity->Id == "common_rarity" ? &common : nullptr;
  }
  RewardSO common;
};

// The smallest reward known only by its id. Its fixed amount of 2 is what the view prints as x2.
class IdReward final : public IReward {
 public:
  IdReward(ItemNames id, RewardOptionList options) : _id(id), _options(std::move(options)) {}
  ItemNames Item() const override { return _id; }
  double Amount() const override { return 2; }
  RewardOptionList Options() const override { return _options; }

 private:
  ItemNames _id;
  RewardOptionList _options;
};

TEST_F(RewardPopupTest, RewardsByIdAndLiveOpsRewards) {
  ASSERT_TRUE(ItemViewTemplates::RegisterAll());
  ItemCatalogueSetup::Register();
  ItemService shipped(ItemServiceSO::LoadAsset());
  (void)shipped.InitializeAsync(nullptr);
  auto dummies = std::make_unique<TestDummies>();
  // Taken before the service is moved into the registry. Moving the unique_ptr does not move the
  // object, so the reference and later &table stay valid.
  RewardSO& table = dummies->common;
  table.Id = ItemNames::GearDummy;
  BaseGameContext::Instance()->Registry().Add(std::move(dummies));
  RewardViewProvider provider(RewardViewDatabaseSO::LoadAsset(), &shipped);
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Root");

  const RaritySO* common = shipped.GetRarity(0);
  // The item shown is compared by address: with a rarity option the provider swaps the dummy gear
  // for the table of that rarity.
  RewardView* dummy = provider.GetView(IdReward(ItemNames::GearDummy, {RarityOption{common}}), &root->GetTransform());
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->Item(), &table) << "the dummy table of the rarity";
  EXPECT_EQ(dummy->Rarity(), common);
  EXPECT_EQ(dummy->_amount->GetText(), "x2");
  RewardView* plain = provider.GetView(IdReward(ItemNames::GearDummy, {}), &root->GetTransform());
  EXPECT_EQ(plain->Item(), &shipped.Get(ItemNames::GearDummy)) << "no rarity option: the gear itself";
  engine::LogCapture log;
  // An id the catalogue does not hold gives a null view, which callers must expect.
  EXPECT_EQ(provider.GetView(IdReward(static_cast<ItemNames>(157), {}), &root->GetTransform()), nullptr);

  RewardView* offer =
      provider.GetView(LiveOpsReward{&shipped.Get(ItemNames::BlueCoins), 1500}, &root->GetTransform());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->_amount->GetText(), "1.5K");
}

}  // namespace
