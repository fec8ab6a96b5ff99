#include "game/ui/screens/ScreenSystem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log/Log.h"

namespace {

// The namespace-qualified name, written with dots ("UI.Screen").
std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && raw ? raw.get() : type.name();
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
  return name;
}

}  // namespace

void ScreenSystem::LogMissing(const std::type_info& type) {
  engine::Log::Error("Screen of type " + FullTypeName(type) + " not found in the dictionary.");
}

UI::Screen* ScreenSystem::OpenScreen(UI::Screen* screen) {
  if (screen == _currentScreen.Get()) return _currentScreen.Get();
  if (!screen) {
    // Nothing to open (an unregistered type, or no previous screen yet):
    // the current screen stays open rather than leaving the player on nothing.
    engine::Log::Warning("ScreenSystem: no screen to open; the current screen stays.");
    return nullptr;
  }
  CloseCurrent();
  _currentScreen = screen;
  screen->Open();
  OnScreenOpened.Invoke(screen);
  return screen;
}

UI::Screen* ScreenSystem::OpenById(const std::string& id) {
  if (!_screensByID || _screensByID->empty()) {
    engine::Log::Error("No screens have been added to the ScreenSystem.");
    return nullptr;
  }
  auto it = _screensByID->find(id);
  if (it == _screensByID->end()) {
    engine::Log::Error("Screen with ID " + id + " not found in the dictionary.");
    return nullptr;
  }
  return OpenScreen(it->second.Get());
}

void ScreenSystem::CloseCurrent() {
  UI::Screen* current = _currentScreen.Get();
  if (!current) return;
  _previousScreen = current;
  current->Close();
  OnScreenClosed.Invoke(current);
}

void ScreenSystem::CloseCurrentScreen() {
  CloseCurrent();
  _currentScreen.Reset();
}

void ScreenSystem::InitScreens() {
  if (_screensByID && !_screensByID->empty()) return;
  for (const auto& screen : _screens) {
    const UI::Screen* s = screen.Get();
    if (!s) continue;
    // Two screens of one type are a template error: the first one stays
    // registered. Registering the same screen again (a second call) is no error.
    auto [registered, added] = _screenToScreen.emplace(typeid(*s), screen);
    if (!added && registered->second != screen)
      engine::Log::Error("ScreenSystem: two screens of type " + FullTypeName(typeid(*s)) + "; the first is kept.");
  }
  for (const auto& screen : _screens)
    if (screen) screen->GetGameObject().SetActive(false);
}

void ScreenSystem::AddScreens(const std::vector<std::pair<std::string, engine::Prefab>>& screens) {
  _screensByID.emplace();
  _screens.clear();
  for (const auto& [id, prefab] : screens) {
    UI::Screen* screen = engine::Instantiate<UI::Screen>(prefab, _screensRoot.Get());
    _screens.emplace_back(screen);
    if (screen) (*_screensByID)[id] = screen;
  }
  for (const auto& screen : _screens)
    if (screen) screen->GetGameObject().SetActive(false);
}
