#pragma once
// The summon tab: the current banners, chosen on a navigation bar, each with
// a screen of its own in the tab's screen system (made at the tab's first
// opening and kept for the run). While a summon plays the tab and the menu's
// bottom bar fade out; they come back when it is over.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/meta/progression/summon/GachaTutorialPort.h"
#include "game/ui/screens/Screen.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine
class BannerNavigationBar;
class BannerSO;
class ScreenSystem;
class SummonScreen;

class GachaScreen final : public UI::Screen {
 public:
  static constexpr float kFadeDuration = 0.4f;

  // Set by the template.
  engine::Ref<engine::Button> _exitButton;
  engine::Ref<BannerNavigationBar> _navigationBar;
  engine::Ref<ScreenSystem> _screenSystem;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  // The screen every banner gets.
  engine::Prefab _bannerScreenPrefab;

  // Opens the banner's screen as a selection does, leaving the bar's selection alone.
  void OpenBanner(BannerSO& banner);
  BannerNavigationBar* NavigationBar() const { return _navigationBar.Get(); }
  SummonScreen* CurrentScreen() const { return _currentScreen.Get(); }

 protected:
  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

 private:
  void Unfollow();
  static void FadeBottomBar(bool in);

  engine::Ref<SummonScreen> _currentScreen;
  GachaTutorialPort _tutorialPort{*this};
  bool _isInitialized = false;
  engine::Subscription _exit, _selection, _summoned, _animFinished;
};
