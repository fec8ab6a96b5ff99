// The lost-battle chests: the menu's entry step offers the popup after a loss
// once per lost level, each chest is earned by its number of videos, and an
// earned chest is claimed once, even when the game died before its claim.
#include "game/sdk/ads/RvConsecutiveLoss.h"

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/UIService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/CurrencyContextTest.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/items/views/RewardPopup.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestTemplates.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/sdk/ads/AdPopUps.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/steps/DataStackSteps.h"
#include "game/tutorial/triggers/TutorialTriggers.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

using engine::json::Json;
using engine::PublisherSdk::AdOutcome;

// Each required_rv is the number of videos that earns the chest: 2 for wood, 3 for steel. The
// period of 86400000 ms is 24 hours.
constexpr const char* kPlacements = R"({"placements": [{"id": "consecutive_loss", "limits": {"period_ms": 86400000,
  "rewards": {"ChestWood": {"required_rv": 2}, "ChestSteel": {"required_rv": 3}}}, "rewards": {}}]})";

// A wood chest pays 100 blue coins, a steel chest 200.
constexpr const char* kDrops =
    "ChestId,ItemId,Rarity,DropRate,MinAmount,MaxAmount,ScalingMethod,StartLevelShowUp\n"
    "ChestWood,BlueCoins,-1,1,100,100,None,0\n"
    "ChestSteel,BlueCoins,-1,1,200,200,None,0\n";

// The placement and chest services here are real ones working on the context's data manager; only
// the ad outcome, the drop table and the chest service's time and draw are fixed. Tests run the
// menu's entry step, press the popup's buttons, then read the saved placement entry and the coin
// balance.
class RvConsecutiveLossTest : public items_test::CurrencyContextTest {
 protected:
  void SetUp() override {
    CurrencyContextTest::SetUp();
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads.rewarded.loadFrames = 0;
    settings.ads.rewarded.outcome = {AdOutcome::Kind::Completed, 2};
    // The placement record travels as a JSON string inside jsonConfig. It is set before the SDK is
    // configured and the services are built, so that the IsEnabled check at the end of the set-up
    // can pass.
    engine::PublisherSdk::SetRemoteConfiguration(
        Json{{"RvPlacementRemoteConfig", Json{{"enabled", true}, {"jsonConfig", kPlacements}}}});
    engine::PublisherSdk::Configure(settings);
    AdPopUpTemplates::RegisterAll();
    ASSERT_TRUE(ItemViewTemplates::RegisterAll());
    MakePopupSystem();
    views = engine::GameObject::Create("UIService")->AddComponent<UIService>();
    views->SetRoots(&engine::GameObject::Create("Screens")->GetTransform(),
                    &engine::GameObject::Create("PopUps")->GetTransform(),
                    &engine::GameObject::Create("Overlays")->GetTransform());
    catalogueText = engine::Resources::ReadText(ItemServiceSO::kAssetPath).value_or("");
    chestConfig.Enable = true;
    chestConfig.ChestDropCSV = kDrops;
    // The registry takes ownership of the two services, so the placement pointer is taken before
    // the move. The UIService is added by reference and stays with its game object.
    StartContext(catalogueText, [this](Services::ServiceLocator& registry, RemoteConfigService&) {
      registry.Add(*views);
      auto owned = std::make_unique<RvPlacementService>([this] { return manager.get(); });
      placements = owned.get();
      registry.Add(std::move(owned));
      // The sources are callbacks into the fixture, so the service sees the current members rather
      // than copies made at registration. Time and draw are fixed, and the drop table's minimum
      // equals its maximum, so the paid amounts do not vary.
      DailyChestService::Sources sources;
      sources.data = [this] { return manager.get(); };
      sources.config = [this] { return &chestConfig; };
      sources.items = [this] { return catalogue; };
      sources.currencies = [this] { return currencies; };
      sources.locks = []() -> const IFeatureLocks* { return nullptr; };
      sources.timers = []() -> TimerManager* { return nullptr; };
      sources.now = [] { return engine::DateTime(2026, 5, 4, 9, 30, 0, engine::DateTimeKind::Utc); };
      sources.draw = [] { return 0.5f; };
      auto chests = std::make_unique<DailyChestService>(std::move(sources));
      registry.Add(std::move(chests));
    });
    Frame();
    // The save record is looked up only after the context has run a frame. A failed ASSERT here
    // also keeps the test body from running with a null record.
    save = manager->GetData<RvPlacementsSaveData>();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(placements->IsEnabled());
  }

  void TearDown() override {
    // CurrentLevel() is a reference to state that outlives the fixture. Without the reset, the
    // level lost in one test would still count as lost in the next.
    RvPlacementService::CurrentLevel() = -1;
    CurrencyContextTest::TearDown();
    engine::Templates::Clear();
  }

  // Builds by hand the hierarchy that PopupSystem works on: a root under the UIManager, and a
  // backdrop with an image and a button under that root. The dictionary needs both the reward
  // popups and the daily-chest popups, because claiming a chest shows one of each.
  void MakePopupSystem() {
    engine::GameObject* ui = engine::GameObject::CreateWith<engine::RectTransform>("UIManager");
    auto* menu = ui->AddComponent<UIManager>();
    popups = ui->AddComponent<PopupSystem>();
    menu->_popupSystem = popups;
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Popups", &ui->GetTransform());
    // The cast is valid because the object was created with a RectTransform as its transform.
    popups->_root = &static_cast<engine::RectTransform&>(root->GetTransform());
    engine::GameObject* backdrop =
        engine::GameObject::CreateWith<engine::RectTransform>("Backdrop", &root->GetTransform());
    backdrop->AddComponent<engine::Image>();
    popups->_backdrop = backdrop->AddComponent<engine::Button>();
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    ItemViewTemplates::AddPopups(*dictionary);
    for (PopupTemplate& chest : DailyChestTemplates::Popups()) dictionary->Popups.push_back(std::move(chest));
    popups->_popupDictionnary = dictionary;
  }

  // The daily-chest tutorial done, as the popup needs.
  void CompleteTheDailyChestTutorial() {
    // The types are registered before the template is parsed, because its JSON names the handler
    // and the step by $type. The saved completion carries the same id and version, DailyChest 1.0,
    // as that template.
    TutorialSteps::RegisterTypes();
    TutorialTriggers::RegisterTypes();
    tutorialData.Tutorials["DailyChest"] = 1;
    tutorialData.CompletedVersions["DailyChest"] = "1.0";
    tutorials = engine::GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
    tutorials->SetProgressSource([this] { return &tutorialData; });
    auto set = std::make_shared<TutorialSystemSO>();
    auto dailyChest = TutorialTemplate::FromText(
        "Tutorials/DailyChest",
        R"({"Id":"DailyChest","Version":"1.0","_handler":{"$type":"PlayLevelTutorialHandler","_level":2},)"
        R"("_steps":[{"$type":"Log","_message":"chest"}]})");
    ASSERT_TRUE(dailyChest);
    set->Tutorials.push_back(std::move(dailyChest));
    tutorials->InitializeData(set);
    Frame();
  }

  // Looks through the live popups and skips those that are not visible, so one that is hidden but
  // not yet destroyed does not count as open.
  RvConsecutiveLossPopUp* OpenPopUp() const {
    for (auto* popup : engine::Object::FindObjectsOfType<RvConsecutiveLossPopUp>())
      if (popup->IsVisible) return popup;
    return nullptr;
  }
  // Runs the menu's entry step after a loss of `level`; the popup it opened, if any.
  RvConsecutiveLossPopUp* EnterTheMenuAfterLosing(int32_t level) {
    // The level must be set before the step starts. Call this only when the previous run has
    // completed, since assigning step destroys the item that the old task belongs to.
    RvPlacementService::CurrentLevel() = level;
    step = std::make_unique<RvConsecutiveLossSequenceItem>("RvConsecutiveLoss");
    step->Initialize({});
    running = step->StartAsync();
    // Two events end the wait: the step completes because it offered nothing, or a popup is
    // visible and the step now waits for it. The result is not checked, so a null return alone
    // does not prove that the step finished; callers test running as well.
    RunUntil([this] { return running.IsCompleted() || OpenPopUp(); }, 30);
    return OpenPopUp();
  }
  // Hiding the popup is what lets the waiting step complete, and the helper fails the test if it
  // does not.
  void CloseAndFinish(RvConsecutiveLossPopUp* popup) {
    views->HidePopUp(popup->Id());
    ASSERT_TRUE(RunUntil([this] { return running.IsCompleted(); }, 30));
  }
  // The frames after the click give the video time to complete and its grant time to be applied,
  // so callers can check counts and coins at once.
  void Watch(engine::Button& chest) {
    chest.onClick.Invoke();
    Frames(6);
  }
  // Indexing a standard map adds a missing key, so checks for an absent entry use contains and
  // come before the first call of this helper.
  RvPlacementParamsSaveData& Entry() { return save->Placements["consecutive_loss"]; }
  double Coins() const { return currencies->GetAmount(ItemNames::BlueCoins); }
  // Climbs from the button to its grandparent, which is the object switched on or off for the
  // whole chest area. If the popup's nesting changes, this path has to change with it.
  bool AreaShown(const engine::Button& button) const {
    return button.GetTransform().Parent()->Parent()->GetGameObject().ActiveSelf();
  }

  std::string catalogueText;
  DailyChestConfig chestConfig;
  UIService* views = nullptr;
  PopupSystem* popups = nullptr;
  RvPlacementService* placements = nullptr;
  RvPlacementsSaveData* save = nullptr;
  TutorialData tutorialData;
  TutorialSystem* tutorials = nullptr;
  std::unique_ptr<RvConsecutiveLossSequenceItem> step;
  // Declared after step, so it is destroyed before the item it runs on.
  engine::Task<> running;
};

TEST_F(RvConsecutiveLossTest, EachLostLevelIsOfferedOnceAndOnlyAfterTheDailyChestTutorial) {
  EXPECT_EQ(EnterTheMenuAfterLosing(12), nullptr) << "the daily-chest tutorial is not done";
  EXPECT_TRUE(running.IsCompleted());
  EXPECT_FALSE(save->Placements.contains("consecutive_loss")) << "the availability test did not run";

  CompleteTheDailyChestTutorial();
  EXPECT_EQ(EnterTheMenuAfterLosing(-1), nullptr) << "no battle was lost";
  EXPECT_FALSE(save->Placements.contains("consecutive_loss"));

  struct Case {
    int32_t lostLevel;
    bool offered;
  };
  // The first loss of 12 is offered and stored as failed_level. The second 12 equals the stored
  // level, so nothing opens. 13 differs and is offered again.
  for (const Case& c : {Case{12, true}, Case{12, false}, Case{13, true}}) {
    RvConsecutiveLossPopUp* popup = EnterTheMenuAfterLosing(c.lostLevel);
    EXPECT_EQ(popup != nullptr, c.offered) << c.lostLevel;
    EXPECT_EQ(Entry().GetInt("failed_level"), c.lostLevel);
    if (popup) {
      EXPECT_FALSE(running.IsCompleted()) << "the step waits while the popup is open";
      CloseAndFinish(popup);
    }
    EXPECT_TRUE(running.IsCompleted());
  }
}

TEST_F(RvConsecutiveLossTest, ALossIsMarkedOfferedOnlyOnceThePopupOpened) {
  CompleteTheDailyChestTutorial();
  engine::Templates::Clear();  // no template: the popup cannot open
  EXPECT_EQ(EnterTheMenuAfterLosing(12), nullptr);
  ASSERT_TRUE(RunUntil([this] { return running.IsCompleted(); }, 30));
  // No level was stored by the failed opening, so the next entry with 12 still counts as a new
  // loss.
  EXPECT_EQ(Entry().GetInt("failed_level"), -1);
  AdPopUpTemplates::RegisterAll();
  RvConsecutiveLossPopUp* popup = EnterTheMenuAfterLosing(12);
  ASSERT_NE(popup, nullptr) << "the same loss is offered once the popup can open";
  CloseAndFinish(popup);
}

TEST_F(RvConsecutiveLossTest, TheLastVideoOfAChestClaimsItStartsTheCooldownAndListsItsRewards) {
  CompleteTheDailyChestTutorial();
  // This check is what brings the placement entry into being, so it runs before the parameters are
  // written.
  ASSERT_TRUE(placements->IsConsecutiveRvAvailable());
  // Wood has 2 of 2 videos and is already claimed, so the entry step does not pay it again. Steel
  // has 1 of 3, which leaves two videos to watch.
  Entry().Params["ChestWood"] = 2;
  Entry().Params["claimed_ChestWood"] = 1;
  Entry().Params["ChestSteel"] = 1;
  RvConsecutiveLossPopUp* popup = EnterTheMenuAfterLosing(12);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(AreaShown(*popup->_woodChestButton)) << "its videos are all watched";
  EXPECT_TRUE(AreaShown(*popup->_steelChestButton));
  EXPECT_EQ(popup->_steelChestCounterText->GetText(), "1/3");
  EXPECT_EQ(popup->_woodChestCounterText->GetText(), "2/2");

  // The second click falls while the first video is in flight. Had both counted, steel would go
  // from 1 to 3 and be claimed at once; it goes to 2.
  popup->_steelChestButton->onClick.Invoke();
  EXPECT_TRUE(popup->IsShowInFlight());
  popup->_steelChestButton->onClick.Invoke();  // ignored while the video plays
  Frames(6);
  EXPECT_EQ(Entry().GetInt("ChestSteel"), 2) << "one video, counted once";
  EXPECT_EQ(popup->_steelChestCounterText->GetText(), "2/3");
  EXPECT_TRUE(popup->IsVisible);
  EXPECT_FALSE(Entry().GetTime("next_claim_time"));
  // Taken after the second video, so the difference below is the claim alone.
  const double before = Coins();

  // The last video closes the popup and may destroy it. The Ref can tell that the object is gone,
  // where the raw pointer would dangle.
  engine::Ref<RvConsecutiveLossPopUp> handle(popup);
  Watch(*popup->_steelChestButton);
  EXPECT_EQ(Coins(), before + 200) << "the steel chest's contents";
  EXPECT_TRUE(Entry().GetTime("next_claim_time")) << "every chest's videos are watched";
  EXPECT_TRUE(!handle || !handle->IsVisible) << "the popup went";
  ASSERT_TRUE(RunUntil([this] { return running.IsCompleted(); }, 30));
  // The claim queues two popups: the opening animation with priority 0, then the reward list with
  // priority 1. The list must not be active during the animation, and its longer wait leaves time
  // for that to play.
  DailyChestOpenAnimationPopup* opening = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(opening); }, 30)) << "the chest opens first";
  EXPECT_EQ(opening->Data()->Priority, 0);
  RewardPopup* rewards = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(rewards));
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(rewards); }, 180));
  EXPECT_EQ(rewards->Data()->Priority, 1) << "after the chest's opening animation";
  EXPECT_TRUE(RunUntil([this] { return OpenPopUp() == nullptr; }, 30));
  // 13 has not been offered before, so only the cooldown can hold the popup back.
  EXPECT_EQ(EnterTheMenuAfterLosing(13), nullptr) << "in its cooldown";
}

TEST_F(RvConsecutiveLossTest, AChestEarnedBeforeAKillIsClaimedAtTheNextEntryOnce) {
  CompleteTheDailyChestTutorial();
  ASSERT_TRUE(placements->IsConsecutiveRvAvailable());
  // The count of the last wood video was committed with its grant; the
  // process died before the chest was claimed.
  Entry().Params["ChestWood"] = 2;
  const double before = Coins();
  // With no lost level nothing is offered, yet the earned chest is paid: claiming does not depend
  // on a loss.
  RvConsecutiveLossPopUp* popup = EnterTheMenuAfterLosing(-1);
  EXPECT_EQ(popup, nullptr);
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(Entry().GetInt("claimed_ChestWood"), 1);
  EXPECT_FALSE(Entry().GetTime("next_claim_time")) << "the steel chest is still to earn";
  EXPECT_FALSE(manager->HasQueuedRecords()) << "the claim is committed";
  // Leaves one record queued on purpose. A commit during the second entry would empty the queue,
  // so the record still being there at the end shows that none was made.
  save->Save();  // a change for the regular save pass
  EnterTheMenuAfterLosing(-1);
  EXPECT_EQ(Coins(), before + 100) << "claimed once";
  EXPECT_TRUE(manager->HasQueuedRecords()) << "with nothing to claim the entry commits nothing";
}

}  // namespace
