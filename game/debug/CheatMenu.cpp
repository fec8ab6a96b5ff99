/*
 * Runs the cheat overlay at three levels. The menu wires its buttons once on waking, builds one
 * page per module and one switch per cheat, then only shows or hides what it built. The manager
 * turns the whole overlay on and off with the access events, and each enabler does the same for
 * one scene object, also checking that cheat's stored switch.
 */
#include "game/debug/CheatMenu.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/modes/ModeManager.h"
#include "game/debug/ACheatModule.h"
#include "game/sdk/AccessProcess.h"
#include "game/ui/screens/UIManager.h"

namespace Cheats {
void CheatMenu::Awake() {
  // Runs before any page exists, so this first call only switches off the menu root and the level
  // index picker.
  HideWindow();
  if (_openCheatMenuButton) _listeners.push_back(_openCheatMenuButton->onClick.Subscribe([this] { ShowWindow(); }));
  if (_exitButton) _listeners.push_back(_exitButton->onClick.Subscribe([this] { HideWindow(); }));
  if (_backdrop) _listeners.push_back(_backdrop->onClick.Subscribe([this] { HideWindow(); }));
  Init();
}

void CheatMenu::OnDestroy() { _listeners.clear(); }

void CheatMenu::Init() {
  MapTabs();
  if (!_tabs.empty()) SelectTab(_tabs[0].Button.Get(), _tabs[0].Window.Get());
  InitCheats();
  InitSettings();
}

void CheatMenu::MapTabs() {
  for (const Tab& tab : _tabs)
    if (tab.Button)
      _listeners.push_back(tab.Button->onClick.Subscribe(
          [this, button = tab.Button, panel = tab.Window] { SelectTab(button.Get(), panel.Get()); }));
}

// Tabs are matched by pointer: the chosen panel is the only one left active, and its button turns
// white while the others turn grey. A tab lacking a button or a panel still has its other half
// updated.
void CheatMenu::SelectTab(const engine::Button* button, const engine::GameObject* panel) {
  for (const Tab& tab : _tabs) {
    if (tab.Window) tab.Window->SetActive(tab.Window.Get() == panel);
    if (!tab.Button) continue;
    if (auto* image = tab.Button->GetComponent<engine::Image>())
      image->color = tab.Button.Get() == button ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  }
}

void CheatMenu::InitCheats() {
  ModeManager* modes = engine::Object::FindObjectOfType<ModeManager>();
  _cheatSettings.CheatViewBank.clear();
  // The bank points into CheatVisualElements, so that vector must not be changed or moved once
  // this has run. If two elements share a kind, the later one wins.
  for (const CheatSettings::VisualElement& element : _cheatSettings.CheatVisualElements)
    _cheatSettings.CheatViewBank[element.kind] = &element.prefab;
  // The list is already in menu order (priority, then title).
  for (const auto& module : DebugCustomUtility::GetAllCustomDebugger()) {
    auto* page = engine::Instantiate<Window>(_cheatModuleWindow, _cheatModulesRoot.Get());
    if (!page) continue;
    _cheats.emplace_back(page);
    // The page gets the module by reference, so the module list must not be cleared while pages
    // still use it. The callback lets a page close the whole menu.
    page->Initialize(_cheatSettings, *module, modes, [this] { HideWindow(); });
  }
}

void CheatMenu::InitSettings() {
  if (_settingsInitialized) return;
  _settingsInitialized = true;
  auto addSwitch = [this](const std::string& label, bool on, std::function<void(bool)> changed) {
    engine::GameObject* made = engine::Instantiate(_settingsTogglePrefab, _settingsRoot.Get());
    auto* toggle = made ? made->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) return;
    // Sets the stored state silently, before the listener is added, so building a row never writes
    // the preference back.
    toggle->SetIsOnWithoutNotify(on);
    if (auto* text = made->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
    _listeners.push_back(toggle->onValueChanged.Subscribe(std::move(changed)));
  };
  for (const std::string& name : _cheatSettings.Cheats)
    addSwitch(name, CheatSettings::IsCheatEnabled(name), [name](bool on) {
      // Stored first, because RefreshVisibility reads the preference again to decide what to show.
      CheatSettings::EnableCheat(name, on);
      for (CheatEnabler* enabler : engine::Object::FindObjectsOfType<CheatEnabler>())
        if (enabler->FeatureName() == name) enabler->RefreshVisibility();
    });
  addSwitch("Allow Funnel Tracking", CheatSettings::IsFunnelTrackingEnabled(),
            [](bool on) { CheatSettings::EnableFunnelTracking(on); });
}

void CheatMenu::ShowWindow() {
  SetActive(_root, true);
  for (const auto& page : _cheats)
    if (page) page->OnMenuActive(true);
}

void CheatMenu::HideWindow() {
  SetActive(_root, false);
  DeactivateLevelSelection();
  for (const auto& page : _cheats)
    if (page) page->OnMenuActive(false);
}

void CheatManager::ShowCheatMenu() {
  if (UIManager* ui = UIManager::Instance()) ui->EnableCheatOverlay(true);
}

void CheatManager::HideCheatMenu() {
  if (UIManager* ui = UIManager::Instance()) ui->EnableCheatOverlay(false);
}

void CheatManager::Start() {
  // The gate may already be open before the subscriptions below exist, so it is checked once
  // directly.
  if (GateOpen()) ShowCheatMenu();
  _shown = AccessProcess::InstantiateAccessButton().Subscribe(&CheatManager::ShowCheatMenu);
  _disposed = AccessProcess::DisposeAccessButton().Subscribe(&CheatManager::HideCheatMenu);
}

void CheatManager::OnDestroy() {
  _shown.Reset();
  _disposed.Reset();
  HideCheatMenu();
}

bool CheatEnabler::ShouldBeVisible() const { return GateOpen() && CheatSettings::IsCheatEnabled(FeatureName()); }

void CheatEnabler::RefreshVisibility() {
  if (_root) _root->SetActive(ShouldBeVisible());
}

void CheatEnabler::Hide() {
  if (_root) _root->SetActive(false);
}

// Access events are followed only while enabled, so each enable first catches up with the current
// state. The object shown is separate from this one, so hiding it does not end the subscriptions.
void CheatEnabler::OnEnable() {
  RefreshVisibility();
  _shown = AccessProcess::InstantiateAccessButton().Subscribe([this] { RefreshVisibility(); });
  _disposed = AccessProcess::DisposeAccessButton().Subscribe([this] { Hide(); });
}

void CheatEnabler::OnDisable() {
  _shown.Reset();
  _disposed.Reset();
}

}  // namespace Cheats
