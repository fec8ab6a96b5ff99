/*
 * Indexes the scene's mode objects by their runtime class and moves between them. SetModes must
 * run before Awake, which builds the index, hands each mode a callback into ChangeMode and enters
 * the initial mode.
 */
#include "game/app/modes/ModeManager.h"

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

void ModeManager::SetModes(std::vector<Mode*> modes, Mode* initialMode) {
  _modes.assign(modes.begin(), modes.end());
  _initialMode = initialMode;
}

void ModeManager::Awake() {
  for (const engine::Ref<Mode>& ref : _modes) {
    Mode* mode = ref.Get();
    if (!mode) continue;
    _modesDictionary.emplace_back(std::type_index(typeid(*mode)), ref);
    mode->Setup([this](const std::type_info& type) { ChangeMode(type); });
  }
  // Entered only after the loop, so its OnEnter can already request a change. The initial mode
  // must also be in the list, since only listed modes get Setup.
  _currentMode = _initialMode;
  if (_currentMode) _currentMode->OnEnter();
}

Mode* ModeManager::Find(const std::type_info& type) const {
  for (const auto& [key, mode] : _modesDictionary)
    if (key == std::type_index(type)) return mode.Get();
  return nullptr;
}

void ModeManager::ChangeMode(const std::type_info& type) {
  if (_currentMode) _currentMode->OnExit();
  if (Mode* mode = Find(type)) {
    _currentMode = mode;
    mode->OnEnter();
  } else {
    engine::Log::Error(engine::Strings::Format("Mode of type {0} not found.", engine::UnqualifiedTypeName(type)));
  }
}
