#pragma once
// Switches full-screen views: one current screen, the previous one remembered,
// screens found by their exact type or, once added at run time, by id. There is
// no stack: going back twice toggles between two screens.
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Templates.h"
#include "game/ui/screens/Screen.h"

class ScreenSystem : public engine::Behaviour {
 public:
  engine::Event<UI::Screen*> OnScreenOpened;
  engine::Event<UI::Screen*> OnScreenClosed;

  // Set by the template before the system wakes.
  std::vector<engine::Ref<UI::Screen>> _screens;
  engine::Ref<engine::Transform> _screensRoot;

  template <class T>
  T* Open(T* screen) {
    return dynamic_cast<T*>(OpenScreen(screen));
  }
  template <class T>
  T* Open() {
    return Open<T>(GetScreen<T>());
  }
  template <class T>
  T* Open(const std::string& id) {
    return dynamic_cast<T*>(OpenById(id));
  }
  UI::Screen* OpenPreviousScreen() { return OpenScreen(_previousScreen.Get()); }
  void CloseCurrentScreen();

  // By exact type: a screen of a derived type is not found by its base type.
  template <class T>
  T* GetScreen() {
    auto it = _screenToScreen.find(typeid(T));
    if (it == _screenToScreen.end() || !it->second) {
      LogMissing(typeid(T));
      return nullptr;
    }
    return static_cast<T*>(it->second.Get());
  }
  template <class T>
  bool TryGetScreen(T*& screen) {
    auto it = _screenToScreen.find(typeid(T));
    screen = it == _screenToScreen.end() ? nullptr : static_cast<T*>(it->second.Get());
    return screen != nullptr;
  }
  template <class T>
  bool IsScreenOpened() const {
    const UI::Screen* current = _currentScreen.Get();
    return current && typeid(*current) == typeid(T);
  }

  // Instantiates the templates under the screens root and registers them by
  // id (a repeated id keeps the later screen), replacing earlier additions.
  void AddScreens(const std::vector<std::pair<std::string, engine::Prefab>>& screens);
  void InitScreens();

  UI::Screen* CurrentScreen() const { return _currentScreen.Get(); }
  UI::Screen* PreviousScreen() const { return _previousScreen.Get(); }

 protected:
  void Awake() override { InitScreens(); }

 private:
  UI::Screen* OpenScreen(UI::Screen* screen);
  UI::Screen* OpenById(const std::string& id);
  void CloseCurrent();
  static void LogMissing(const std::type_info& type);

  std::map<std::type_index, engine::Ref<UI::Screen>> _screenToScreen;
  std::optional<std::map<std::string, engine::Ref<UI::Screen>>> _screensByID;
  engine::Ref<UI::Screen> _currentScreen;
  engine::Ref<UI::Screen> _previousScreen;
};
