#pragma once
// A booted game on the manual clock, for tests of the played battle's
// presentation: into the first fight, or into the second battle of a player
// who has won the first (whose losses lead to the menu).
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/TypeName.h"
#include "game/app/boot/BuildList.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/kernel/BaseGameContext.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/ui/screens/PopupSystem.h"
#include "support/EngineTest.h"

namespace testing_support {

class PlayedBattleTest : public EngineTest {
 protected:
  using State = GameStateManager::GameState;

  void BootIntoFirstFight() {
    Boot::RegisterBuildList();
    StartPlayer();
    Frame();
    ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    // The start-up image covers the screen, taking every tap, until it dissolves.
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }, 900));
    StartFight();
  }
  void StartFight() {
    ASSERT_TRUE(RunUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
    PurchaseShopController* shop = PurchaseShopController::OpenShop;
    shop->Close(false);
    shop->StartFight();
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::Combat; }, 60));
  }
  // A player who has won the first battle, in the fight of the second: a
  // loss now leads to the menu (a new player's loss would start the next
  // battle at once). `beforeTheWin` acts in the first fight.
  void IntoSecondBattle(const std::function<void()>& beforeTheWin = {}) {
    BootIntoFirstFight();
    if (beforeTheWin) beforeTheWin();
    Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
    WaitForPopup<WinGameCanvasController>()->_collectClicks.front()->Press();
    ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
    ASSERT_TRUE(dynamic_cast<MainMenu*>(engine::Object::FindObjectOfType<ModeManager>()->CheatCurrentMode())
                    ->PlayNormalGameplay());
    StartFight();
  }
  static Gameplay* Battle() {
    auto* modes = engine::Object::FindObjectOfType<ModeManager>();
    return modes ? dynamic_cast<Gameplay*>(modes->CheatCurrentMode()) : nullptr;
  }
  static bool InMenu() {
    auto* modes = engine::Object::FindObjectOfType<ModeManager>();
    return modes && dynamic_cast<MainMenu*>(modes->CheatCurrentMode()) && CurrentState() == State::Pregame;
  }
  static State CurrentState() {
    GameStateManager* states = GameStateManager::Instance();
    return states ? states->CurrentGameState() : State::PregameLoading;
  }
  template <class T>
  static T* Record() {
    return CairnManager::Instance()->GetData<T>();
  }
  template <class T>
  T* WaitForPopup() {
    T* popup = nullptr;
    EXPECT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 300)) << engine::TypeName<T>();
    return popup;
  }
  static double Balance(ItemNames id) { return CurrencyServiceExtensions::Find()->GetAmount(id); }
  static void Lose() {
    GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
    stats->TakeDamage(stats->CurrentHealth());
  }
  static UI::Screen* CurrentScreen() { return UIManager::Instance()->_screenSystem->CurrentScreen(); }
};


}  // namespace testing_support
