#pragma once
// The booted game at its main menu, for the cheats that restart it.
#include "engine/scene/SceneManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/menu/BootedMenuTest.h"

namespace cheat_test {

class BootedCheatTest : public testing_support::BootedMenuTest {
 protected:
  // The game restarts: its main scene goes, then comes back.
  bool Reloads() {
    const auto loaded = [] { return engine::SceneManager::GetSceneByName("MainScene").IsLoaded(); };
    return RunUntil([&] { return !loaded(); }, 600) && RunUntil(loaded, 1200);
  }
  // From the main menu into a battle's first shop (the booted deck is not full).
  bool EntersTheShop() {
    BaseGameContext::Get<GearService>()->SetIgnoreDeckSlotRestrictions(true);
    MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>()->OnStartPressed();
    return RunUntil([] { return GameStateManager::Instance()->CurrentGameState() == GameStateManager::GameState::Store; });
  }
};

}  // namespace cheat_test
