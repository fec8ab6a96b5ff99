/*
 * Runs the tab from opening to closing: OnOpen registers a screen for each banner and listens to
 * the bar, and a selection leads to OpenBanner. That method moves the two summon subscriptions to
 * the newly opened screen, whose events fade the tab out and back in. OnClose drops the
 * subscriptions, and the next opening makes them again.
 */
#include "game/meta/progression/summon/GachaScreen.h"

#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/ui/screens/ScreenSystem.h"

void GachaScreen::Awake() { _tutorialPort.Install(); }

void GachaScreen::OnOpen() {
  UI::Screen::OnOpen();
  SummonManager* summons = SummonManager::Instance();
  if (!summons) return;
  const auto& banners = summons->GetCurrentBanners();
  // The banner's ID is the key by which OpenBanner finds the screen later. The flag keeps a
  // reopened tab from adding the screens twice.
  if (!_isInitialized && _screenSystem) {
    std::vector<std::pair<std::string, engine::Prefab>> screens;
    for (const auto& banner : banners) screens.emplace_back(banner->ID, _bannerScreenPrefab);
    _screenSystem->AddScreens(screens);
    _isInitialized = true;
  }
  if (_navigationBar) {
    // Subscribed before the bar is filled, so a selection raised during its Initialize would still
    // reach OpenBanner.
    _selection = _navigationBar->OnBannerSelected().Subscribe([this](BannerSO& banner) { OpenBanner(banner); });
    _navigationBar->Initialize(banners);
  } else if (!banners.empty()) {
    OpenBanner(*banners.front());
  }
  if (_exitButton) _exit = _exitButton->onClick.Subscribe([this] { Close(); });
}

void GachaScreen::OpenBanner(BannerSO& banner) {
  // The previous banner's screen must stop driving the fades and the tutorial port before another
  // one is followed.
  Unfollow();
  auto* screen = _screenSystem ? _screenSystem->Open<SummonScreen>(banner.ID) : nullptr;
  if (!screen) {
    engine::Log::Error("GachaScreen: Could not open summon screen for banner ID '" + banner.ID + "'");
    return;
  }
  _currentScreen = screen;
  screen->Initialize(banner);
  _summoned = screen->OnSummoned().Subscribe([this](const std::vector<RewardData>& rewards) {
    _tutorialPort.Played(rewards);
    if (_canvasGroup) {
      // Input is cut at once, not at the end of the fade. Without the Kill, a fade-in still
      // running would go on, and its completion would make the tab interactable in the middle of
      // the summon.
      _canvasGroup->interactable = false;
      engine::Tweens::Kill(_canvasGroup.Get());
      engine::DOFade(*_canvasGroup, 0, kFadeDuration);
    }
    FadeBottomBar(false);
  });
  _animFinished = screen->OnAnimFinished().Subscribe([this] {
    if (_canvasGroup) {
      engine::Tweens::Kill(_canvasGroup.Get());
      // Input returns only when the fade is complete. The callback holds its own reference to the
      // group and tests it, as the group may be gone by then.
      engine::DOFade(*_canvasGroup, 1, kFadeDuration).OnComplete([group = _canvasGroup] {
        if (group) group->interactable = true;
      });
    }
    FadeBottomBar(true);
  });
}

void GachaScreen::OnClose() {
  _exit.Reset();
  _selection.Reset();
  Unfollow();
  UI::Screen::OnClose();
}

void GachaScreen::Unfollow() {
  _summoned.Reset();
  _animFinished.Reset();
}

void GachaScreen::FadeBottomBar(bool in) {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  if (!menu || !menu->TabsController()) return;
  if (in) menu->TabsController()->FadeIn(true);
  else
    menu->TabsController()->FadeOut(true);
}
