#pragma once
// The booted game at its main menu, for the cheats that restart it.
#include "engine/scene/SceneManager.h"
#include "game/meta/menu/BootedMenuTest.h"

namespace cheat_test {

class BootedCheatTest : public testing_support::BootedMenuTest {
 protected:
  // The game restarts: its main scene goes, then comes back.
  bool Reloads() {
    const auto loaded = [] { return engine::SceneManager::GetSceneByName("MainScene").IsLoaded(); };
    return RunUntil([&] { return !loaded(); }, 600) && RunUntil(loaded, 1200);
  }
};

}  // namespace cheat_test
