#pragma once
// The served chained offer in a game of its own: the live-ops client on the
// served document, the store, the rewarded videos and the popups, and the
// offer's menu button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Resources.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/items/views/RewardView.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureQueue.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/EventButton.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/liveops/game/LiveOpsTemplates.h"
#include "game/liveops/game/UIFactory.h"
#include "game/liveops/game/ChainedOfferStepTransaction.h"
#include "game/liveops/game/ChainedOfferUtility.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "game/sdk/SessionContext.h"
#include "game/ui/screens/PopupSystem.h"
#include "harness/StoreSession.h"
#include "game/liveops/game/ChainStore.h"
#include "support/EngineTest.h"

namespace chained_offer_test {

using engine::Store::Script;
using State = ChainedOfferButton::State;
using Direction = ChainedOfferButton::Direction;

// The served window is open all day, every day: the offer ends at its end date, 2031-01-01, whatever the day.
constexpr const char* kKey = "chain_spring|640605888000000000";

// The served document, its offers taken out of their campaign: this client
// registers no campaign, and a feature of an unknown campaign is not active.
inline std::string ServedOffers() { return engine::Resources::ReadText("LiveOps/Served/Offers.json").value(); }

class FixedClock : public IDateTimeProvider {
 public:
  engine::DateTime now{2026, 6, 1, 10, 0, 0};
  engine::DateTime Now() const override { return now; }
  engine::DateTime Today() const override { return now.Date(); }
};

class ChainedOfferViewsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::PublisherSdk::Settings sdk;
    sdk.initFrames = 0;
    sdk.ads.rewarded.loadFrames = 0;
    sdk.ads.rewarded.outcome = {engine::PublisherSdk::AdOutcome::Kind::Completed, 2};
    engine::PublisherSdk::Configure(sdk);
    StartPlayer();
    TimeProvider::SetCurrent(clock);
    BuildUi();
    Restart();
  }
  void TearDown() override {
    queue.reset();
    manager.reset();
    client.reset();
    placements.reset();
    session.reset();
    resolver.reset();
    EngineTest::TearDown();
  }
  // A start of the game on the same records: the grant path settles what the store still holds.
  void Restart() {
    queue.reset();
    manager.reset();
    placements.reset();
    session.reset();
    session = StartChainStore(DataFolder(), resolver);
    std::string error;
    auto config = FeaturesConfig::Read(ServedOffers(), &error);
    ASSERT_TRUE(config) << error;
    client = std::make_unique<FeatureClient>();
    client->Process(std::move(*config), "served");
    manager = std::make_unique<LiveOpsManager>([this] { return client.get(); }, [this] { return session->manager.get(); });
    LiveOpsManager::Commerce commerce;
    commerce.purchases = resolver.get();
    commerce.rewards = [this] { return &session->items->Reward(); };
    commerce.currencies = [this] { return session->currencies.get(); };
    commerce.items = [this]() -> const ItemService* { return session->items.get(); };
    // The rewarded videos' start re-delivers what a kill left before the chained offers' grant is set up.
    placements = std::make_unique<RvPlacementService>([this] { return session->manager.get(); },
                                                      [this] { return &session->items->Reward(); });
    placements->Rewarded().Redeliver();
    commerce.videos = [this] { return &placements->Rewarded(); };
    manager->SetCommerce(std::move(commerce));
    placements->Rewarded().SetPlacementGrant(
        ChainedOfferPurchases::kVideoPlacement,
        [this](const RewardedIntent& intent, RewardSystem& rewards) { return resolver->GrantVideoStep(intent, rewards); });
    LiveOpsTemplates::AddConfigs(manager->DataBridge);
    // The display queue hands triggered features to the game's factory, as the client's start links them.
    queue = std::make_unique<FeatureQueue>();
    queue->Initialize(client->GetActiveFeatures(), [this](IFeature& feature) { factory.ShowFeature(feature); });
    SetLevel(1, 3);
    manager->Refresh();
    Frame();  // the menu's bar follows the new manager
  }
  void BuildUi() {
    using engine::GameObject;
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UIManager");
    ui->AddComponent<engine::Canvas>();
    auto* uiManager = ui->AddComponent<UIManager>();
    popups = ui->AddComponent<PopupSystem>();
    uiManager->_popupSystem = popups;
    GameObject* root = GameObject::CreateWith<engine::RectTransform>("Popups", &ui->GetTransform());
    popups->_root = static_cast<engine::RectTransform*>(&root->GetTransform());
    GameObject* backdrop = GameObject::CreateWith<engine::RectTransform>("Backdrop", &root->GetTransform());
    backdrop->AddComponent<engine::Image>();
    popups->_backdrop = backdrop->AddComponent<engine::Button>();
    popups->ResetBackdrop();
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups = LiveOpsTemplates::Popups();
    popups->_popupDictionnary = dictionary;
    GameObject* menu = GameObject::CreateWith<engine::RectTransform>("Menu", &ui->GetTransform());
    LiveOpsTemplates::AddEventBar(*menu, {0, 0});
    Frame();
  }
  void SetLevel(int32_t chapter, int32_t level) {
    session->manager->GetData<GameParams>()->SceneOn = chapter - 1;
    session->manager->GetData<GameParams>()->OverScene = 0;
    session->manager->GetData<GameVariables>()->Level = level;
  }
  LiveOpsUIManager& Bar() const { return *engine::Object::FindObjectOfType<LiveOpsUIManager>(); }
  std::vector<EventButton*> MenuButtons() const {
    std::vector<EventButton*> buttons;
    for (const auto& button : Bar().Buttons())
      if (button) buttons.push_back(button.Get());
    return buttons;
  }
  template <class P>
  P* Active() const {
    P* popup = nullptr;
    return Popup::TryGetActive(popup) ? popup : nullptr;
  }
  // Opens the chained offer's popup through its menu button, as a tap does.
  ChainedOfferPopup* OpenFromMenu() {
    manager->OnOffersUpdate.Invoke();
    std::vector<EventButton*> buttons = MenuButtons();
    if (buttons.size() != 1) return nullptr;
    buttons.front()->_button->Press();
    Frames(3);
    return Active<ChainedOfferPopup>();
  }
  void StoreState(int32_t step) {
    ChainedOfferSave state;
    state.CurrentStepIndex = step;
    auto* save = session->manager->GetData<LiveOpsSave>();
    state.WriteTo(save->Offers[kKey]);
    ASSERT_TRUE(session->manager->CommitNow(*save));
  }
  std::string Stored() const {
    const auto& offers = session->manager->GetData<LiveOpsSave>()->Offers;
    auto found = offers.find(kKey);
    return found == offers.end() ? "<none>" : found->second.dump();
  }
  void Buy(ChainedOfferPopup& popup, size_t step) { popup.Buttons().at(step)->PurchaseButtonComponent()->Press(); }
  std::vector<State> States(const ChainedOfferPopup& popup) const {
    std::vector<State> states;
    for (const auto& button : popup.Buttons()) states.push_back(button->GetState());
    return states;
  }
  double Diamonds() const { return session->Balance(ItemNames::Diamonds); }
  double GreenCoins() const { return session->Balance(ItemNames::GreenCoins); }
  const std::map<std::string, RewardedIntent>& PendingVideos() const {
    return session->manager->GetData<RvPlacementsSaveData>()->PendingRewards;
  }
  // What the buy action of step `index` stores before its video shows.
  RewardedIntent VideoIntentOf(int32_t index) {
    const NPO* chain = ChainedOfferUtility::AsChainedOffer(*manager->ActiveFeature("chain_spring"));
    auto step = ChainedOfferUtility::ToITransaction(*chain->Features.at(index), kKey, index, 5, session->currencies.get());
    return ChainedOfferPurchases::VideoIntent(kKey, step->Step());
  }
  // A video of the intent that the SDK recorded as earned, whose answer the game never heard (it was killed).
  void EarnedBeforeAKill(const std::string& intentId, RewardedIntent intent) {
    auto& save = *session->manager->GetData<RvPlacementsSaveData>();
    save.PendingRewards[intentId] = std::move(intent);
    ASSERT_TRUE(session->manager->CommitNow(save));
    ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 60));
    OrvanePimentra::ShowRewardedVideo([](bool) {}, ChainedOfferPurchases::kVideoPlacement, intentId);
    ASSERT_TRUE(RunUntil([] { return !OrvanePimentra::UnacknowledgedRewards().empty(); }, 60));
  }
  // The custom events named `name` sent since the last call, their name left out.
  std::vector<engine::json::Json> Sent(const std::string& name) {
    std::vector<engine::json::Json> sent;
    const auto& events = engine::PublisherSdk::RecordedEvents();
    for (size_t i = seenEvents; i < events.size(); ++i)
      if (events[i]["event"] == "TrackCustomEventWithContext" && events[i]["params"]["eventName"] == name)
        sent.push_back(events[i]["params"]["eventContextProperties"]);
    return sent;
  }
  void ForgetSent() { seenEvents = engine::PublisherSdk::RecordedEvents().size(); }
  // The session context's value of `key`; none when it was never set.
  static std::optional<OrvanePimentra::SessionValue> Context(const std::string& key) {
    for (const auto& parameter : OrvanePimentra::SessionContextParameters())
      if (parameter.key == key) return parameter.value;
    return std::nullopt;
  }
  static OrvanePimentra::SessionValue Text(const char* text) { return std::string(text); }

  size_t seenEvents = 0;
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
  PopupSystem* popups = nullptr;
  UIFactory factory;
  std::unique_ptr<ChainedOfferPurchases> resolver;
  std::unique_ptr<store_testing::StoreSession> session;
  std::unique_ptr<RvPlacementService> placements;
  std::unique_ptr<FeatureClient> client;
  std::unique_ptr<LiveOpsManager> manager;
  std::unique_ptr<FeatureQueue> queue;
};

}  // namespace chained_offer_test
