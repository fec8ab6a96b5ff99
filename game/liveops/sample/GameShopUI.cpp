/*
 * Fills the shop screen from the live-ops catalogue once the client is initialized, then shows or
 * hides it, reporting both to analytics. _gameShop points at the catalogue held by the client's
 * shop manager and is not owned here. It stays null until Init finds a catalogue with sections,
 * and OpenShop then records no source.
 */
#include "game/liveops/sample/GameShopUI.h"

#include "engine/log/Log.h"
#include "game/liveops/analytics/ShopAnalytics.h"
#include "game/liveops/sample/ViewParts.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/liveops/sdk/ShopManager.h"

// --- GameShopUI ---

void GameShopUI::Start() {
  // With the shop disabled nothing is subscribed, so the client's start does not build the screen.
  if (!OrvaneLive::Settings().isShopEnabled) return;
  _initialized = OrvaneLive::SubscribeOnInitFinishedEvent([this] { Init(); });
}

void GameShopUI::Init() {
  GameShop& catalogue = OrvaneLive::ShopManager().GameShop();
  // An empty catalogue returns before the loading screen is hidden or the old views are touched.
  if (catalogue.sections.empty()) {
    engine::Log::Error("No shop sections found");
    return;
  }
  _gameShop = &catalogue;
  ViewParts::SetText(_shopNameTxt, catalogue.name);
  ViewParts::Show(_loadingScreen, false);
  if (_sectionsContainer) {
    // A local copy of the list, so destroying the children cannot disturb the iteration.
    const std::vector<engine::Transform*> children = _sectionsContainer->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::Destroy(&(*it)->GetGameObject());
  }
  _sections.clear();
  for (const ShopSections& section : catalogue.sections) {
    auto* view = engine::Instantiate<CatalogueSectionUI>(_shopSectionUIPrefab, _sectionsContainer.Get());
    // A view that could not be made is skipped, so Sections() can be shorter than the catalogue.
    if (!view) continue;
    view->Init(section, [this] { ShowLoadingScreen(); }, _gameShop, _scrollViewRect.Get(), _spriteDictionary.get());
    _sections.emplace_back(view);
  }
  if (_closeBtn) _close = _closeBtn->onClick.Subscribe([this] { CloseShop(); });
}

void GameShopUI::OpenShop(const std::string& sourceId, const std::string& sourceName) {
  if (_gameShop) _gameShop->SetSource(sourceId, sourceName);
  AnalyticsTracker::TrackShopOpened(_gameShop);
  ViewParts::Show(_shopGO, true);
}

void GameShopUI::CloseShop() {
  AnalyticsTracker::TrackShopClosed(_gameShop);
  ViewParts::Show(_shopGO, false);
}

void GameShopUI::ShowLoadingScreen() { ViewParts::Show(_loadingScreen, true); }

// The result is ignored: the loading screen goes away on failure as on success.
void GameShopUI::HideLoadingScreen(bool) { ViewParts::Show(_loadingScreen, false); }
