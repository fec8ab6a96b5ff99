#pragma once
// The cheat menu on the UI root's cheat overlay: tabs, one page per cheat
// module (in menu order) and a settings tab with a switch per scene cheat
// and the funnel-tracking switch. `CheatManager` shows the overlay while the
// tester gate is open; `CheatEnabler` shows one scene cheat's object while the
// gate is open and its switch is on. Built only with the debug tools.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/debug/CheatSettings.h"
#include "game/debug/CheatWindow.h"

namespace Cheats {

class CheatMenu : public engine::Behaviour {
 public:
  struct Tab {
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Window;
  };

  // Authored on the overlay.
  CheatSettings _cheatSettings;
  std::vector<Tab> _tabs;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::Button> _openCheatMenuButton;
  engine::Ref<engine::Button> _exitButton;
  engine::Ref<engine::Button> _backdrop;
  engine::Ref<engine::Transform> _cheatModulesRoot;
  engine::Prefab _cheatModuleWindow;
  engine::Ref<engine::GameObject> editorMenuLevelSelection;
  engine::Ref<engine::GameObject> editorMenuPreciseLevelSelection;
  engine::Ref<engine::Transform> _settingsRoot;
  engine::Prefab _settingsTogglePrefab;

  void ShowWindow();
  void HideWindow();
  void SelectTab(const engine::Button* button, const engine::GameObject* panel);
  void ActivateLevelSelection() { SetActive(editorMenuLevelSelection, true); }
  void DeactivateLevelSelection() { SetActive(editorMenuLevelSelection, false); }
  void ActivatePreciseLevelSelection() { SetActive(editorMenuPreciseLevelSelection, true); }
  void DeactivatePreciseLevelSelection() { SetActive(editorMenuPreciseLevelSelection, false); }
  const std::vector<engine::Ref<Window>>& Pages() const { return _cheats; }
  template <class T>
  T* GetModule() const {
    for (const auto& page : _cheats)
      if (page)
        if (auto* module = dynamic_cast<T*>(page->Module)) return module;
    return nullptr;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
  }
  void Init();
  void MapTabs();
  void InitCheats();
  void InitSettings();

  std::vector<engine::Ref<Window>> _cheats;
  bool _settingsInitialized = false;
  std::vector<engine::Subscription> _listeners;
};

class CheatManager : public engine::Behaviour {
 public:
  static void ShowCheatMenu();
  static void HideCheatMenu();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription _shown, _disposed;
};

class CheatEnabler : public engine::Behaviour {
 public:
  // Authored: the switch's name and the object shown (not the enabler's own).
  std::string _featureDisplayName;
  engine::Ref<engine::GameObject> _root;

  const std::string& FeatureName() const { return _featureDisplayName; }
  bool ShouldBeVisible() const;
  void RefreshVisibility();
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _shown, _disposed;
};

}  // namespace Cheats
