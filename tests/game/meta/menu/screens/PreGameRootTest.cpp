// The menu's home tab: the mission panel's bar before and after a battle,
// the chest button's cooldown for new players, and the fight button that
// starts one battle per stay in Pregame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/items/views/RewardPopup.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

using engine::GameObject;
using State = GameStateManager::GameState;

namespace {

class PreGameRootTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    cairn = GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    auto init = cairn->InitializeAsync(nullptr);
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
    manager->_popupSystem = popups;
    popups->_root = &static_cast<engine::RectTransform&>(
        GameObject::CreateWith<engine::RectTransform>("PopUps", &ui->GetTransform())->GetTransform());
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups.push_back(PopupTemplate::Of<ChestRewardPopup>(
        {"ChestRewardPopup", [](GameObject& go) { go.AddComponent<ChestRewardPopup>(); },
         [] { return std::make_unique<engine::RectTransform>(); }}));
    popups->_popupDictionnary = dictionary;
    MainMenuTemplates::RegisterAll();
  }
  void TearDown() override {
    engine::Templates::Clear();
    DataTest::TearDown();
  }
  void At(int32_t level, int32_t counter, State last) {
    cairn->GetData<GameVariables>()->Level = level;
    cairn->GetData<GameVariables>()->LastCombatState = static_cast<int32_t>(last);
    cairn->GetData<GameParams>()->AnalyticsTracking = counter;
  }
  PreGameRootCanvasController* Open() {
    auto* screen = engine::Instantiate<PreGameRootCanvasController>(
        *engine::Templates::Find(MainMenuTabs::ScreenPath(TabId::Root)), &manager->GetTransform());
    Frame();
    return screen;
  }
  std::pair<float, float> Bar(PreGameRootCanvasController* screen) {
    UIProgressBar& bar = *screen->_mainMissionPanel->_progressBar;
    const float width = bar.GetComponent<engine::RectTransform>()->GetRect().width;
    return {bar._fill->GetRect().width / width, bar._fillBackground->GetRect().width / width};
  }
  int OpenChests() const {
    int open = 0;
    for (const auto& popup : popups->ActivePopups()) open += dynamic_cast<ChestRewardPopup*>(popup.Get()) != nullptr;
    return open;
  }

  CairnManager* cairn = nullptr;
  GameStateManager* states = nullptr;
  UIManager* manager = nullptr;
  PopupSystem* popups = nullptr;
};

TEST_F(PreGameRootTest, TheMissionBarStandsWhereTheLastBattleLeftItAndAWinMovesItOn) {
  At(3, 3, State::WinGame);
  PreGameRootCanvasController* won = Open();
  auto [fill, background] = Bar(won);
  EXPECT_NEAR(fill, 0.2f, 1e-4);
  EXPECT_NEAR(background, 0.3f, 1e-4);
  won->UpdateMainMissionPanel();
  Frames(30);
  std::tie(fill, background) = Bar(won);
  EXPECT_NEAR(fill, 0.3f, 1e-4);
  EXPECT_NEAR(background, 0.4f, 1e-4);
  EXPECT_EQ(won->_mainMissionPanel->_missionProgressText->GetText(), "Mission 4/10");
  EXPECT_EQ(won->_mainMissionPanel->_chapterNameText->GetText(), "1. Scrapyard");

  At(3, 3, State::FailGame);
  PreGameRootCanvasController* lost = Open();
  lost->UpdateMainMissionPanel();
  Frames(30);
  std::tie(fill, background) = Bar(lost);
  EXPECT_NEAR(fill, 0.3f, 1e-4) << "no animation after a loss";
  EXPECT_NEAR(background, 0.4f, 1e-4);
}

TEST_F(PreGameRootTest, ANewPlayersChestButtonIgnoresTapsForThreeSecondsAfterTheMenuShows) {
  for (auto [counter, opensAtOnce] : {std::pair{2, false}, std::pair{4, true}}) {
    SCOPED_TRACE(counter);
    At(0, counter, State::Pregame);
    PreGameRootCanvasController* screen = Open();
    engine::Button& chest = *screen->_mainMissionPanel->_chestButton;
    chest.onClick.Invoke();
    Frames(2);
    EXPECT_EQ(OpenChests(), opensAtOnce ? 1 : 0);
    for (const auto& popup : popups->ActivePopups())
      if (popup) popup->Close();
    Frames(200);  // past the cooldown
    chest.onClick.Invoke();
    Frames(2);
    EXPECT_EQ(OpenChests(), 1);
    for (const auto& popup : popups->ActivePopups())
      if (popup) popup->Close();
    Frames(2);
  }
}

TEST_F(PreGameRootTest, TheFightButtonStartsOneBattlePerStayInPregame) {
  At(0, 1, State::Pregame);
  PreGameRootCanvasController* screen = Open();
  int starts = 0;
  engine::Subscription play = screen->OnPlayButtonPressed.Subscribe([&] { ++starts; });
  states->SetGameState(State::PregameLoading);
  screen->_normalButtonFight->onClick.Invoke();
  EXPECT_EQ(starts, 0) << "only in Pregame";
  states->SetGameState(State::Pregame);
  screen->_normalButtonFight->onClick.Invoke();
  screen->_normalButtonFight->onClick.Invoke();
  EXPECT_EQ(starts, 1) << "two presses in one frame start one battle";
  states->SetGameState(State::Store);
  states->SetGameState(State::Pregame);
  screen->OnStartPressed();
  EXPECT_EQ(starts, 2) << "back in Pregame, the button works again";
}

}  // namespace
