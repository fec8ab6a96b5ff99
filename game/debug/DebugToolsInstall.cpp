// The debug tools' hooks into the game, installed by a static initialiser.
// This file is an object library of its own (CMakeLists.txt), linked into
// every program that links the game: a member of the game's static library
// that nothing references would be left out, and its initialiser with it.
#include "engine/core/Object.h"
#include "game/core/debug/DebugHooks.h"
#include "game/debug/CheatMenu.h"
#include "game/debug/CheatTemplates.h"
#include "game/debug/DebugConsoleOptions.h"
#include "game/debug/liveops/LiveOpsDebugTemplates.h"
#include "game/debug/modules/CheatModules.h"
#include "game/meta/progression/quests/QuestPopup.h"

namespace {

[[maybe_unused]] const bool debugToolsInstalled = [] {
  DebugHooks& hooks = DebugHooks::Installed();
  hooks.BuildUIOverlay = [](engine::GameObject& uiRoot) {
    engine::GameObject* overlay = Cheats::CheatTemplates::BuildOverlay(uiRoot.GetTransform());
    uiRoot.AddComponent<Cheats::CheatManager>();
    return overlay;
  };
  // The live-ops client's tester screen, opened from the SDK debugger.
  hooks.RegisterTemplates = &Orvane::Live::Debugger::Templates::RegisterAll;
  hooks.AddConsoleOptions = &Cheats::RegisterDebugConsoleOptions;
  hooks.StartConsole = &Cheats::InitializeDebugConsole;
  hooks.IsFtueDisabled = &Cheats::AccountCheatModule::IsFtueDisabled;
  hooks.DecorateBattleScreen = &Cheats::CheatTemplates::AddGearDrawer;
  hooks.DecorateQuestRow = [](engine::GameObject& row) {
    Cheats::CheatTemplates::AddQuestRowCheats(row, *row.GetComponent<QuestItem>());
  };
  hooks.DecorateQuestScreen = &Cheats::CheatTemplates::AddQuestScreenCheats;
  return true;
}();

}  // namespace
