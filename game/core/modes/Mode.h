#pragma once
// A mode of the main scene (the main menu, the battle): one scene object each,
// entered and exited by the scene's mode manager.
#include <functional>
#include <typeinfo>

#include "engine/core/Object.h"

class Mode : public engine::Behaviour {
 public:
  // Initialises the mode on its first entry, then enters it.
  void OnEnter();
  void OnExit();
  // Stores the manager's switch operation.
  void Setup(std::function<void(const std::type_info&)> changeMode) { _changeMode = std::move(changeMode); }
  // Asks the manager to switch to the mode of class T; nothing without a manager.
  template <class T>
  void ChangeMode() {
    if (_changeMode) _changeMode(typeid(T));
  }

  bool IsActive = false;

 protected:
  virtual void Initialize() {}
  virtual void OnEnterInternal() = 0;
  virtual void OnExitInternal() = 0;

 private:
  bool _initialized = false;
  std::function<void(const std::type_info&)> _changeMode;
};
