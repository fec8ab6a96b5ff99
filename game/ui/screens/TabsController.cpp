/*
 * Keeps the tabs in a list and in a lookup by id, and sends clicks, the start-up selection and
 * AccessTab through OnTabClicked, which closes the other tabs, activates the chosen one and opens
 * its screen. Awake has to fill the lookup before Start selects the default tab, because an id
 * that is not found there is ignored.
 */
#include "game/ui/screens/TabsController.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"

void TabsController::Awake() {
  for (const auto& tab : _tabs) {
    if (!tab) continue;
    _tabsDict[tab->Id] = tab;
    if (!tab->Button) continue;
    TabId id = tab->Id;
    // The handler captures the id rather than the tab, so each click looks the tab up again and
    // does nothing once it has been removed.
    _clicks.push_back(tab->Button->onClick.Subscribe([this, id](bool ok) { OnTabClicked(id, ok, false); }));
  }
}

void TabsController::Start() { OpenDefaultTab(); }

void TabsController::OpenDefaultTab() {
  ResolveDefaultTabOverride();
  OnTabClicked(_defaultTab, true, true);
}

void TabsController::ResolveDefaultTabOverride() {
  if (!_defaultTabIdOverride) return;
  _defaultTab = *_defaultTabIdOverride;
  _defaultTabIdOverride.reset();
}

Tab* TabsController::Find(TabId id) const {
  auto it = _tabsDict.find(id);
  return it == _tabsDict.end() ? nullptr : it->second.Get();
}

Tab* TabsController::Current() const { return Find(_currentTabId); }

void TabsController::OnTabClicked(TabId id, bool ok, bool instant) {
  Tab* selected = Find(id);
  if (!ok || !selected) return;
  // Tabs that were not open are told to close as well. The current id still names the old tab
  // while these handlers run, and already names the new one when onTabOpened is raised.
  for (const auto& tab : _tabs)
    if (tab && tab->Id != id) tab->SetActiveStatus(false, instant);
  _currentTabId = id;
  selected->SetActiveStatus(true, instant);
  if (_screenSystem) _screenSystem->Open<UI::Screen>(selected->Screen.Get());
  if (!instant) onTabClicked.Invoke(id);
}

bool TabsController::AccessTab(TabId id, bool force) {
  Tab* tab = Find(id);
  if (!tab) return false;
  bool unlocked = tab->Button && tab->Button->State() == AccessState::Unlocked;
  // Force opens a locked tab without unlocking it.
  if (!unlocked && !force) return false;
  OnTabClicked(id, true, false);
  return true;
}

bool TabsController::IsTabUnlocked(TabId id) const {
  Tab* tab = Find(id);
  return tab && tab->Button && tab->Button->State() == AccessState::Unlocked;
}

void TabsController::UnlockTab(TabId id) {
  Tab* tab = Find(id);
  if (!tab || !tab->Button) return;
  tab->Button->SetAccessState(AccessState::Unlocked);
}

void TabsController::AddTab(Tab* tab) {
  if (!tab || std::find(_tabs.begin(), _tabs.end(), engine::Ref<Tab>(tab)) != _tabs.end()) return;
  _tabs.emplace_back(tab);
  _tabsDict[tab->Id] = tab;
}

void TabsController::RemoveTab(Tab* tab) {
  auto it = std::find(_tabs.begin(), _tabs.end(), engine::Ref<Tab>(tab));
  if (!tab || it == _tabs.end()) return;
  _tabs.erase(it);
  _tabsDict.erase(tab->Id);
}

void TabsController::SetTrayFlags(float alpha) {
  _canvasGroup->interactable = alpha > 0;
  _canvasGroup->blocksRaycasts = alpha > 0;
}

void TabsController::FadeBottomTray(float alpha, bool handleEnabling) {
  if (!_canvasGroup) return;
  // Input follows the target alpha at once, so a tray fading to 0 stops taking clicks while it is
  // still visible.
  if (handleEnabling) SetTrayFlags(alpha);
  if (_fadeDuration <= 0) {
    _canvasGroup->alpha = alpha;
    if (handleEnabling) SetTrayFlags(alpha);
    return;
  }
  engine::Ref<TabsController> self = this;
  // The fade may outlast the controller, so the callback holds a Ref and tests it before use.
  engine::DOFade(*_canvasGroup, alpha, _fadeDuration).OnComplete([self, alpha, handleEnabling] {
    if (self && handleEnabling && self->_canvasGroup) self->SetTrayFlags(alpha);
  });
}
