#pragma once
// The one root of the game's own UI: the canvas group over everything, the
// top-level screen system, the popup system, the cheat overlay and the UI
// scalers. Reached through UIManager::Instance(); a second manager destroys
// its own object.
#include <functional>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/screens/ScreenSystem.h"

class PopupSystem;

class UIManager : public engine::Behaviour {
 public:
  // Set by the template before the manager wakes.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<ScreenSystem> _screenSystem;
  engine::Ref<::PopupSystem> _popupSystem;
  engine::Ref<engine::GameObject> _cheatOverlay;
  std::vector<engine::Ref<engine::CanvasScaler>> _canvasScalers;

  static UIManager* Instance();
  // The centre of the screen in pixels, set when a manager is created.
  static engine::Vector3 ScreenCenter();
  static void SetScreenCenter(engine::Vector3 center);

  ::PopupSystem* PopupSystem() const { return _popupSystem.Get(); }

  template <class T>
  T* GetScreen() {
    return _screenSystem ? _screenSystem->GetScreen<T>() : nullptr;
  }
  template <class T>
  T* Open() {
    return _screenSystem ? _screenSystem->Open<T>() : nullptr;
  }
  template <class T>
  bool IsScreenOpened() const {
    return _screenSystem && _screenSystem->IsScreenOpened<T>();
  }

  // Opacity of the whole UI; interactable exactly when alpha > 0.
  void SetCanvasGroupAlpha(float alpha);
  void EnableCheatOverlay(bool enabled);
  void ApplyToCanvasScaler(const std::function<void(engine::CanvasScaler&)>& action);

 protected:
  void Awake() override;
};
