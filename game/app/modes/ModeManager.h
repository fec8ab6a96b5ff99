#pragma once
// The main scene's mode switch: enters the initial mode when the scene is
// created and switches between its mode objects by exact class.
#include <typeindex>
#include <vector>

#include "game/core/modes/Mode.h"

class ModeManager final : public engine::Behaviour {
 public:
  // Scene links, set by the scene's builder before the manager wakes.
  void SetModes(std::vector<Mode*> modes, Mode* initialMode);

  // Exits the current mode and enters the mode of that class; a class the
  // scene holds no mode of is logged and leaves no mode active.
  void ChangeMode(const std::type_info& type);
  Mode* CheatCurrentMode() const { return _currentMode.Get(); }

 protected:
  void Awake() override;

 private:
  Mode* Find(const std::type_info& type) const;

  std::vector<engine::Ref<Mode>> _modes;
  engine::Ref<Mode> _initialMode;
  engine::Ref<Mode> _currentMode;
  std::vector<std::pair<std::type_index, engine::Ref<Mode>>> _modesDictionary;
};
