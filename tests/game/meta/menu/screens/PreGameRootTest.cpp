// The menu's home tab: the mission panel's bar before and after a battle,
// the chest button's cooldown for new players, the fight button that starts
// one battle per stay in Pregame, the elite fight button, the settings and
// profile entries and the daily-chest strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "game/battle/flow/FightDetail.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/items/views/RewardPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/shop/dailychest/IDailyChestFeature.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

using engine::GameObject;
using State = GameStateManager::GameState;

namespace {

// Implements both the service interface, so that the locator can own it, and the feature interface
// the home screen asks about. It starts disabled, and a test can flip the flag while the screen is
// open.
class TestDailyChest final : public Interfaces::IService, public IDailyChestFeature {
 public:
  std::string Name() const override { return "TestDailyChest"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  bool IsFeatureEnabled() const override { return enabled; }
  bool enabled = false;
};

class TestStrip final : public engine::Behaviour, public IDailyChestStrip {
 public:
  // Counts the calls, which is all the test needs to tell one initialisation per opening from one
  // per creation.
  void Initialize() override { ++initialized; }
  int initialized = 0;
};

class PreGameRootTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    cairn = GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    auto init = cairn->InitializeAsync(nullptr);
    // Loading the data is asynchronous, so the set-up waits for it. The tests write to the records
    // right away through At.
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    // One chapter of ten levels.
    ChaptersProgressionSettings::SetCurrent(ChaptersProgressionSettings::FromText(
        R"({"ProgressionName": "Test", "chapters": [{"ID": "c1", "DisplayNameLocalizationKey": "chapter_name_1",
            "Levels": ["l1","l2","l3","l4","l5","l6","l7","l8","l9","l10"]}]})"));
    states = GameObject::Create("States")->AddComponent<GameStateManager>();
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UIManager");
    ui->AddComponent<engine::Canvas>();
    manager = ui->AddComponent<UIManager>();
    popups = ui->AddComponent<PopupSystem>();
    // The manager and the popup system are joined by hand: the manager gets the system, and the
    // system gets a root to put popups under and a dictionary to create them from. Without the
    // dictionary entries, the chest and settings buttons would have nothing to open.
    manager->_popupSystem = popups;
    popups->_root = &static_cast<engine::RectTransform&>(
        GameObject::CreateWith<engine::RectTransform>("PopUps", &ui->GetTransform())->GetTransform());
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups.push_back(PopupTemplate::Of<ChestRewardPopup>(
        {"ChestRewardPopup", [](GameObject& go) { go.AddComponent<ChestRewardPopup>(); },
         [] { return std::make_unique<engine::RectTransform>(); }}));
    dictionary->Popups.push_back(PopupTemplate::Of<UISettingsMenuController>(
        {"UISettingsMenuController",
         [](GameObject& go) {
           // The settings popup hides this object outside a battle, so the template must create it
           // for the test to have something to check.
           go.AddComponent<UISettingsMenuController>()->inGameEndRun = GameObject::Create("EndRun", &go.GetTransform());
         },
         [] { return std::make_unique<engine::RectTransform>(); }}));
    popups->_popupDictionnary = dictionary;
    MainMenuTemplates::RegisterAll();
  }
  void TearDown() override {
    // The leaderboard switch and the templates are shared between tests, so both are reset before
    // the base fixture is torn down.
    RemoteConfigOrDefaults<ABLeaderboard>() = ABLeaderboard{};
    engine::Templates::Clear();
    DataTest::TearDown();
  }
  // A game context whose daily chest is the test's.
  TestDailyChest* StartContext() {
    auto* context = GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    TestDailyChest* chest = nullptr;
    // The lambda writes to a local by reference, which works because this function waits for
    // startup before it returns. The raw pointer is taken before ownership moves to the registry
    // and is valid as long as the registry keeps the service.
    context->registerServices = [&chest](Services::ServiceLocator& registry) {
      auto service = std::make_unique<TestDailyChest>();
      chest = service.get();
      registry.Add(std::move(service));
    };
    // Validity is checked first because startup may not have begun yet, and completion is only
    // asked of a task that exists.
    EXPECT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    return chest;
  }
  // Sets the saved progress the screen reads, so it has to be called before Open. The level counts
  // from zero: level 3 is shown as mission 4.
  void At(int32_t level, int32_t counter, State last) {
    cairn->GetData<GameVariables>()->Level = level;
    cairn->GetData<GameVariables>()->LastCombatState = static_cast<int32_t>(last);
    cairn->GetData<GameParams>()->AnalyticsTracking = counter;
  }
  // Creates the screen from the home tab's template but doesn't call the screen's own Open, so
  // work done at each opening hasn't run yet.
  PreGameRootCanvasController* Open() {
    auto* screen = engine::Instantiate<PreGameRootCanvasController>(
        *engine::Templates::Find(MainMenuTabs::ScreenPath(TabId::Root)), &manager->GetTransform());
    Frame();
    return screen;
  }
  // Both widths are divided by the bar's own width, giving fractions from 0 to 1 that don't depend
  // on the layout's size.
  std::pair<float, float> Bar(PreGameRootCanvasController* screen) {
    UIProgressBar& bar = *screen->_mainMissionPanel->_progressBar;
    const float width = bar.GetComponent<engine::RectTransform>()->GetRect().width;
    return {bar._fill->GetRect().width / width, bar._fillBackground->GetRect().width / width};
  }
  int OpenChests() const {
    int open = 0;
    // The cast gives null for other popup types and for an entry that is already gone, so both add
    // 0.
    for (const auto& popup : popups->ActivePopups()) open += dynamic_cast<ChestRewardPopup*>(popup.Get()) != nullptr;
    return open;
  }

  CairnManager* cairn = nullptr;
  GameStateManager* states = nullptr;
  UIManager* manager = nullptr;
  PopupSystem* popups = nullptr;
};

TEST_F(PreGameRootTest, TheMissionBarStandsWhereTheLastBattleLeftItAndAWinMovesItOn) {
  // With ten levels each mission is a tenth of the bar. Level 3 means a fill of 0.3 with the
  // current mission marked up to 0.4, and after a win the screen opens one step behind, at 0.2 and
  // 0.3.
  At(3, 3, State::WinGame);
  PreGameRootCanvasController* won = Open();
  auto [fill, background] = Bar(won);
  EXPECT_NEAR(fill, 0.2f, 1e-4);
  EXPECT_NEAR(background, 0.3f, 1e-4);
  won->UpdateMainMissionPanel();
  // The bar moves over time, so it is read only after enough frames for the movement to end.
  Frames(30);
  std::tie(fill, background) = Bar(won);
  EXPECT_NEAR(fill, 0.3f, 1e-4);
  EXPECT_NEAR(background, 0.4f, 1e-4);
  EXPECT_EQ(won->_mainMissionPanel->_missionProgressText->GetText(), "Mission 4/10");
  EXPECT_EQ(won->_mainMissionPanel->_chapterNameText->GetText(), "1. Scrapyard");

  At(3, 3, State::FailGame);
  PreGameRootCanvasController* lost = Open();
  // The same call as after the win, now from a loss at the same level: the bar must end at the
  // level's own values and not advance by another tenth.
  lost->UpdateMainMissionPanel();
  Frames(30);
  std::tie(fill, background) = Bar(lost);
  EXPECT_NEAR(fill, 0.3f, 1e-4) << "no animation after a loss";
  EXPECT_NEAR(background, 0.4f, 1e-4);
}

TEST_F(PreGameRootTest, ANewPlayersChestButtonIgnoresTapsForThreeSecondsAfterTheMenuShows) {
  // Counter 2 still has the cooldown and counter 4 no longer does, so the same early tap is
  // ignored in the first round and opens the chest in the second.
  for (auto [counter, opensAtOnce] : {std::pair{2, false}, std::pair{4, true}}) {
    SCOPED_TRACE(counter);
    At(0, counter, State::Pregame);
    PreGameRootCanvasController* screen = Open();
    engine::Button& chest = *screen->_mainMissionPanel->_chestButton;
    chest.onClick.Invoke();
    Frames(2);
    EXPECT_EQ(OpenChests(), opensAtOnce ? 1 : 0);
    // Closes what the first tap may have opened. Otherwise the later count of one could come from
    // that popup instead of from the second tap.
    for (const auto& popup : popups->ActivePopups())
      if (popup) popup->Close();
    Frames(200);  // past the cooldown
    chest.onClick.Invoke();
    Frames(2);
    EXPECT_EQ(OpenChests(), 1);
    for (const auto& popup : popups->ActivePopups())
      if (popup) popup->Close();
    // Lets the closed popup leave the list, so the next round starts counting from zero.
    Frames(2);
  }
}

TEST_F(PreGameRootTest, TheFightButtonStartsOneBattlePerStayInPregame) {
  At(0, 1, State::Pregame);
  PreGameRootCanvasController* screen = Open();
  int starts = 0;
  engine::Subscription play = screen->OnPlayButtonPressed.Subscribe([&] { ++starts; });
  // The button is already there while the menu is loading, but a press then must be dropped, not
  // remembered for later.
  states->SetGameState(State::PregameLoading);
  screen->_normalButtonFight->onClick.Invoke();
  EXPECT_EQ(starts, 0) << "only in Pregame";
  states->SetGameState(State::Pregame);
  screen->_normalButtonFight->onClick.Invoke();
  screen->_normalButtonFight->onClick.Invoke();
  EXPECT_EQ(starts, 1) << "two presses in one frame start one battle";
  // Leaving Pregame and coming back is what makes the button ready again; time alone isn't tested.
  // The direct call below goes through the same guard as the click.
  states->SetGameState(State::Store);
  states->SetGameState(State::Pregame);
  screen->OnStartPressed();
  EXPECT_EQ(starts, 2) << "back in Pregame, the button works again";
}

TEST_F(PreGameRootTest, WithTheDailyChestOnTheEliteButtonShowsTheElitesHeadWhenTheLevelHasOne) {
  At(0, 5, State::Pregame);
  auto* progress = GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  ScriptableTroop elite;
  // A local object that the fight refers to by address. It lives until the test ends, and the
  // reference is set back to null before that.
  elite.Category = ScriptableTroop::TroopCategory::Boss;
  elite.HeadSprite = "EliteHead_Ogre";
  progress->AllFights = {std::make_shared<FightDetail>(20), std::make_shared<FightDetail>(20)};
  // The elite sits in the second fight, so the screen must search the whole level and not just
  // look at the first one.
  progress->AllFights[1]->Structure = &elite;
  PreGameRootCanvasController* screen = Open();
  auto shown = [&] {
    return std::pair{screen->_normalButtonFight->GetGameObject().ActiveSelf(),
                     screen->_eliteButtonFight->GetGameObject().ActiveSelf()};
  };
  // Set up before any game context exists, so the lookup of the daily chest finds nothing and must
  // leave the buttons alone.
  screen->SetupFightButton();
  EXPECT_EQ(shown(), std::pair(true, false)) << "no daily chest feature: as authored";

  TestDailyChest* chest = StartContext();
  ASSERT_NE(chest, nullptr);
  screen->SetupFightButton();
  EXPECT_EQ(shown(), std::pair(true, false)) << "the feature is off: left as they are";
  // The pointer leads to the registered service itself, so flipping its flag is enough, without a
  // new context or screen.
  chest->enabled = true;
  screen->SetupFightButton();
  EXPECT_EQ(shown(), std::pair(false, true));
  EXPECT_EQ(screen->_eliteFightIcon->sprite, "EliteHead_Ogre");
  int starts = 0;
  engine::Subscription play = screen->OnPlayButtonPressed.Subscribe([&] { ++starts; });
  // The elite button follows the same rule as the normal one and answers only in Pregame, so the
  // state is set before the click.
  states->SetGameState(State::Pregame);
  screen->_eliteButtonFight->onClick.Invoke();
  EXPECT_EQ(starts, 1) << "the elite button starts the battle too";
  progress->AllFights[1]->Structure = nullptr;
  // Setting up again must undo the earlier swap: the normal button returns, and the elite one
  // doesn't stay from the last level.
  screen->SetupFightButton();
  EXPECT_EQ(shown(), std::pair(true, false)) << "no elite in this level";
}

TEST_F(PreGameRootTest, TheProfileEntryShowsOnlyWhileLeaderboardsAreOn) {
  for (bool on : {false, true}) {
    // Set before the screen is created, and each round creates a new one, so the entry is checked
    // as it stands on a fresh screen.
    RemoteConfigOrDefaults<ABLeaderboard>().Activate = on;
    EXPECT_EQ(Open()->_playerProfileRoot->ActiveSelf(), on) << on;
  }
}

TEST_F(PreGameRootTest, TheSettingsButtonOpensOneSettingsPopupInItsMenuForm) {
  PreGameRootCanvasController* screen = Open();
  EXPECT_FALSE(screen->chestRewardDisplay->ActiveSelf()) << "hidden when the screen is created";
  auto settingsOpen = [&] {
    int open = 0;
    for (const auto& popup : popups->ActivePopups()) open += dynamic_cast<UISettingsMenuController*>(popup.Get()) != nullptr;
    return open;
  };
  screen->_settingsButton->onClick.Invoke();
  // The second press comes in the same frame, before the popup has had a frame to appear, and the
  // third comes when it is up. Both must be ignored, so a check for a visible popup alone wouldn't
  // cover the first case.
  screen->_settingsButton->onClick.Invoke();
  Frames(2);
  screen->_settingsButton->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(settingsOpen(), 1) << "one at a time: two would pause the world once";
  UISettingsMenuController* settings = nullptr;
  ASSERT_TRUE(popups->TryGetActive(settings));
  EXPECT_FALSE(settings->inGameEndRun->ActiveSelf()) << "no end-run button outside a battle";
  settings->Close();
  // Closing gets two frames before the count. After this the old pointer isn't used again, since
  // the popup may be gone.
  Frames(2);
  EXPECT_EQ(settingsOpen(), 0);
  screen->_settingsButton->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(settingsOpen(), 1) << "closed, it opens again";
}

TEST_F(PreGameRootTest, ADailyChestStripPluggedIntoTheHomeTabIsInitialisedAtEachOpening) {
  // Registered before the screen is created, because the screen picks up the strip as it is built.
  engine::Templates::Register(IDailyChestStrip::kStripPath, {"Strip", [](GameObject& go) { go.AddComponent<TestStrip>(); }});
  PreGameRootCanvasController* screen = Open();
  auto* strip = dynamic_cast<TestStrip*>(screen->_dailyChestView.Get());
  ASSERT_NE(strip, nullptr);
  screen->Open();
  screen->Close();
  screen->Open();
  // Two openings give exactly two calls. Creating the screen adds none, or the count would be
  // three.
  EXPECT_EQ(strip->initialized, 2);
}

}  // namespace
