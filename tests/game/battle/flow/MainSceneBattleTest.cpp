// The battle as the game plays it: the boot, the main scene's menu, the
// battle mode with the board, the shops and the loadout, the end, and the way
// back to the menu by reloading the main scene; all on the manual clock.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/boot/BuildList.h"
#include "game/app/context/BrassmoorContext.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/tutorial/SkipTicketTutorialController.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/battle/flow/scene/ChapterSetupController.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/meta/collection/GearService.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/PopupSystem.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class MainSceneBattleTest : public testing_support::EngineTest {
 protected:
  void Boot() {
    Boot::RegisterBuildList();
    StartPlayer();
    Frame();
    ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
  }
  static Mode* CurrentMode() {
    auto* modes = engine::Object::FindObjectOfType<ModeManager>();
    return modes ? modes->CheatCurrentMode() : nullptr;
  }
  static State CurrentState() {
    GameStateManager* states = GameStateManager::Instance();
    return states ? states->CurrentGameState() : State::PregameLoading;
  }
  template <class T>
  static T* Record() {
    return CairnManager::Instance()->GetData<T>();
  }
  // Waits for the shop before the first fight, checks what it offers and
  // starts the fight as the player does: Fight, then Continue past the
  // no-production warning of an empty board.
  void ShopThenFight() {
    ASSERT_TRUE(RunUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
    PurchaseShopController* shop = PurchaseShopController::OpenShop;
    EXPECT_EQ(CurrentState(), State::Store);
    GearGridController* board = GearGridController::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->DidInitialize()) << "built as the battle leaves the menu";
    EXPECT_GT(board->GetFreeSpaceCount(), 0);
    int offered = 0;
    for (const auto& offer : shop->Offers()) offered += offer.has_value();
    EXPECT_GT(offered, 0) << "the shop draws from the player's loadout";
    int warnings = 0;
    engine::Subscription warned = shop->OnNoProductionWarning.Subscribe([&] { ++warnings; });
    shop->Close(false);
    EXPECT_EQ(warnings, 1);
    shop->StartFight();
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::Combat; }, 60));
  }
};

TEST_F(MainSceneBattleTest, TheFirstBattleStartsAtOnceAndTheMenuPlaysTheNextOneEachComingBackToTheMenu) {
  Boot();
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("MainScene").IsLoaded(); }, 60));
  // A new player skips the menu.
  EXPECT_TRUE(dynamic_cast<Gameplay*>(CurrentMode()));
  ASSERT_NE(ContextLookup::Find<PlayerLoadoutService>()->GearSource(), nullptr);
  ShopThenFight();
  // The scene is dressed for the chapter being played.
  ChapterSetupController* dressing = ChapterSetupController::Instance();
  ASSERT_NE(dressing, nullptr);
  ASSERT_NE(dressing->Chapter(), nullptr);
  EXPECT_EQ(dressing->Chapter(), GameplayModes::Current()->GetCurrentChapterData());
  ASSERT_NE(dressing->EnvironmentTheme(), nullptr);
  EXPECT_NE(dressing->EnvironmentTheme()->Camera(), nullptr) << "its parallax follows the battle camera";
  EXPECT_EQ(dressing->slopeSpriteRenderer->sprite, dressing->Chapter()->SlopeSprite);

  // The first battle is won, which opens the deck's fourth slot.
  Deck<Gear>& deck = *ContextLookup::Find<GearService>()->Deckbuilding().CurrentDeck();
  EXPECT_TRUE(deck[3].IsLocked());
  auto* battle = dynamic_cast<Gameplay*>(CurrentMode());
  ASSERT_NE(battle, nullptr);
  int won = 0;
  engine::Subscription onWon = battle->OnBattleWon.Subscribe([&] { ++won; });
  battle->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  ASSERT_TRUE(RunUntil([&] { return won == 1; }, 600));
  EXPECT_EQ(CurrentState(), State::WinGame);
  EXPECT_EQ(Record<GameParams>()->AnalyticsTracking, 1);
  EXPECT_FALSE(deck[3].IsLocked());
  EXPECT_TRUE(deck[4].IsLocked());
  EXPECT_TRUE(Record<GameVariables>()->FirstTutorial);
  EXPECT_EQ(Record<GameVariables>()->Level, 1);
  EXPECT_FALSE(Record<RewardsSave>()->PendingReward.empty()) << "the won level's reward waits for the menu";

  // The win popup's continue reloads the main scene; an established player
  // gets the menu, and the device settings carry over.
  WorldSettingsManager* settings = WorldSettingsManager::Instance();
  ASSERT_NE(settings, nullptr);
  // As the player leaves it: the popup closes, so the menu's unlock popups can open.
  WinGameCanvasController* winPopup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(winPopup); }, 300));
  winPopup->_collectClicks.front()->Press();
  ASSERT_TRUE(RunUntil([] { return dynamic_cast<MainMenu*>(CurrentMode()) && CurrentState() == State::Pregame; },
                       900));
  EXPECT_EQ(WorldSettingsManager::Instance(), settings);
  EXPECT_EQ(engine::Object::FindObjectsOfType<WorldSettingsManager>(true).size(), 1u);
  EXPECT_EQ(GameProgressManager::Instance()->LevelOn, ChapterBattle::CurrentChapterLevels().at(1))
      << "the chapter's next level";

  // Play: the second battle is lost and given up.
  auto* menu = dynamic_cast<MainMenu*>(CurrentMode());
  ASSERT_TRUE(menu->PlayNormalGameplay());
  battle = dynamic_cast<Gameplay*>(CurrentMode());
  ASSERT_NE(battle, nullptr);
  settings->SetTimescaleStatus(true);  // the speed-up button
  ShopThenFight();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f) << "the menu attached the settings to the new scene's state";
  settings->SetTimescaleStatus(false);
  int lost = 0;
  engine::Subscription onLost = battle->OnBattleLost.Subscribe([&](float) { ++lost; });
  GameWorldStatsManager::Instance()->TakeDamage(GameWorldStatsManager::Instance()->CurrentHealth());
  ASSERT_TRUE(RunUntil([&] { return lost == 1; }, 60));
  EXPECT_EQ(CurrentState(), State::FailGame);
  EXPECT_EQ(Record<GameParams>()->AnalyticsTracking, 1) << "a loss wins no level";
  battle->LoseExitToMainMenu();
  EXPECT_EQ(Record<GameParams>()->NumFails, 1);
  ASSERT_TRUE(RunUntil([] { return dynamic_cast<MainMenu*>(CurrentMode()) && CurrentState() == State::Pregame; },
                       600));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Texts(engine::LogLevel::Error).empty()
                                                            ? ""
                                                            : log.Texts(engine::LogLevel::Error).front());
}

// Leaving a running battle from the pause or the settings counts as a loss,
// without a mission result; the sender then reloads the main scene itself.
TEST_F(MainSceneBattleTest, QuittingARunningBattleCountsAsALossWithoutAMissionResult) {
  Boot();
  ASSERT_TRUE(RunUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
  int lostPosts = 0;
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  engine::Subscription onLost = bus->Subscribe(NotificationGameplay::GameLost, [&](const NotificationEventData&) { ++lostPosts; });
  bus->Notify(NotificationGameplay::GameQuit);
  EXPECT_EQ(Record<GameParams>()->Loses, 1);
  EXPECT_EQ(lostPosts, 1);
  EXPECT_EQ(Record<GameVariables>()->LastCombatState, static_cast<int32_t>(State::FailGame));
  EXPECT_TRUE(Record<TutorialData>()->MissionResults.empty());
}

// A new player's first shop is guided to its free gear: its first slot is
// the rewarded one, a hand points at the shop and its buttons wait until the
// player places one of the shop's gears; then the shop rerolls and shows them.
TEST_F(MainSceneBattleTest, TheFirstShopWaitsForAShopGearOnTheBoardBeforeItShowsItsButtons) {
  Boot();
  ASSERT_TRUE(RunUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  Frames(2);
  auto* tutorial = engine::Object::FindObjectOfType<SkipTicketTutorialController>();
  ASSERT_NE(tutorial, nullptr);
  engine::Ref<SkipTicketTutorialController> alive(tutorial);
  EXPECT_TRUE(tutorial->handObject->ActiveSelf());
  EXPECT_EQ(tutorial->GetTransform().Parent(), &CameraManager2D::Instance()->cam->GetTransform());
  EXPECT_EQ(tutorial->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 10}));
  EXPECT_EQ(PurchaseShopController::ForcedRVGears.size(), 1u);
  EXPECT_TRUE(shop->allSlots[0]->IsRVGear()) << "the first slot is the free one";
  EXPECT_FALSE(shop->ButtonRootShown());
  ASSERT_EQ(tutorial->Gears().size(), shop->allSlots.size());

  GearGridController* board = GearGridController::Instance();
  board->GearChanged(nullptr);  // a gear left a peg: not one of the shop's
  EXPECT_TRUE(alive);
  GearPeg* free = nullptr;
  for (int32_t column = 0; column < board->NumberColumns() && !free; ++column)
    for (int32_t row = 0; row < board->NumberRows() && !free; ++row)
      if (GearPeg* peg = board->PegAt(column, row); peg && !peg->GearDisplay && !peg->Locked) free = peg;
  ASSERT_NE(free, nullptr);
  GearController* bought = shop->allSlots[1]->GearDisplay;
  ASSERT_NE(bought, nullptr);
  GameWorldStatsManager::Instance()->SetCoins(1000);
  auto* input = engine::Object::FindObjectOfType<GearInputController>();
  const engine::Vector3 from = bought->GetTransform().Position(), to = free->GetTransform().Position();
  input->PointerPressed({from.x, from.y});
  input->PointerMoved({to.x, to.y});
  Frames(12);
  input->PointerReleased({to.x, to.y});
  Frames(2);
  ASSERT_EQ(free->GearDisplay, bought) << "bought and placed";
  EXPECT_FALSE(alive) << "the guide is over";
  EXPECT_TRUE(shop->ButtonRootShown());
  EXPECT_NE(shop->allSlots[1]->GearDisplay, nullptr) << "the shop rerolled its offers";
}

}  // namespace
