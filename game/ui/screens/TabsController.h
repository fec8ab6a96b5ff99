#pragma once
// The bottom tray of the main menu: tabs by id, switched through a screen
// system by clicks or code, the default tab opened at start without animation,
// and the tray faded in and out.
#include <map>
#include <optional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/screens/ScreenSystem.h"
#include "game/ui/screens/Tab.h"

class TabsController : public engine::Behaviour {
 public:
  static constexpr float FADE_MIN = 0;
  static constexpr float FADE_MAX = 1;

  // Set by the template before the controller wakes.
  std::vector<engine::Ref<Tab>> _tabs;
  engine::Ref<ScreenSystem> _screenSystem;
  TabId _defaultTab = TabId::Root;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _fadeDuration = 0.1f;
  // Raised for clicks and AccessTab, not for the start-up selection.
  engine::Event<TabId> onTabClicked;

  Tab* Current() const;
  TabId CurrentTabId() const { return _currentTabId; }
  void OnTabClicked(TabId id, bool ok, bool instant = false);
  bool AccessTab(TabId id, bool force = false);
  bool IsTabUnlocked(TabId id) const;
  void UnlockTab(TabId id);
  void AddTab(Tab* tab);
  void RemoveTab(Tab* tab);
  void SetDefaultTabOverride(TabId id) { _defaultTab = id; }
  void FadeIn(bool handleEnabling) { FadeBottomTray(FADE_MAX, handleEnabling); }
  void FadeOut(bool handleEnabling) { FadeBottomTray(FADE_MIN, handleEnabling); }
  void FadeBottomTray(float alpha, bool handleEnabling);
  void ResolveDefaultTabOverride();
  // Selects the default tab without animation and without raising onTabClicked.
  void OpenDefaultTab();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Tab* Find(TabId id) const;
  void SetTrayFlags(float alpha);

  TabId _currentTabId = TabId::Root;
  std::map<TabId, engine::Ref<Tab>> _tabsDict;
  std::optional<TabId> _defaultTabIdOverride;
  std::vector<engine::Subscription> _clicks;
};
