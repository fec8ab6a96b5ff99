/*
 * Ties a cheat module to its page and keeps the run's one list of module instances. The factories
 * fill the list on the first request, and it stays until Clear, which the engine's reset hook also
 * runs.
 */
#include "game/debug/ACheatModule.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "game/app/modes/ModeManager.h"
#include "game/debug/CheatWindow.h"

namespace Cheats {

void ACheatModule::Initialize(Window& window, ModeManager* modeManager) {
  _window = &window;
  _modeManager = modeManager;
  InitializeModule(window);
}

// Before Initialize there is no page, so only the flag changes.
void ACheatModule::SetShowable(bool showable) {
  if (showable == _showReason) return;
  _showReason = showable;
  if (Window* page = _window.Get()) page->GetGameObject().SetActive(showable);
}

namespace DebugCustomUtility {
namespace {
struct State {
  std::vector<std::unique_ptr<ACheatModule>> modules;
  bool made = false;
};
State& S() {
  static State state;
  return state;
}
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook(&Clear);
  return true;
}();
}  // namespace

bool SortByIndex(const ACheatModule& a, const ACheatModule& b) {
  if (a.Priority() != b.Priority()) return a.Priority() < b.Priority();
  return a.Title() < b.Title();
}

const std::vector<std::unique_ptr<ACheatModule>>& GetAllCustomDebugger() {
  State& state = S();
  if (state.made) return state.modules;
  // Set before the factories run, so a nested call returns the list as it stands instead of
  // starting a second build.
  state.made = true;
  for (const Factory& factory : ModuleFactories()) state.modules.push_back(factory());
  // Stable, so modules equal in priority and title keep their factory order.
  std::stable_sort(state.modules.begin(), state.modules.end(),
                   [](const auto& a, const auto& b) { return SortByIndex(*a, *b); });
  return state.modules;
}

// Destroys the modules, so no reference taken from the list may be used afterwards; the next
// request makes new instances.
void Clear() {
  S().modules.clear();
  S().made = false;
}

}  // namespace DebugCustomUtility
}  // namespace Cheats
