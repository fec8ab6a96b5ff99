/*
 * Builds a column of offer badges and keeps each in step with its feature. BadgeLoader waits for
 * the client's init event, then makes a canvas and a manager under it, and the manager makes one
 * badge per active feature that ShowsBadge accepts. From then on a badge follows its feature's
 * status and its countdown, and only ever hides itself. Showing it again is left to the manager,
 * which asks ShowsBadge anew whenever it is enabled.
 */
#include "game/liveops/sample/OfferBadges.h"

#include "game/liveops/analytics/OfferAnalytics.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/sample/OfferViews.h"
#include "game/liveops/sample/UIOffersConfigSO.h"
#include "game/liveops/sdk/OrvaneLive.h"

namespace {

bool ShowsBadge(IFeature& feature) { return OrvaneLive::FeatureClient().ShouldDisplayBadge(feature); }

}  // namespace

// --- OfferBadgeUI ---

void OfferBadgeUI::Init(IFeature& feature) {
  _feature = &feature;
  if (_countdown) _countdown->Init(feature.visual.showBadgeCountdown, OfferViews::TimeWindow(feature), -1);
  if (_offerName) _offerName->SetText(feature.name);
  if (_badgeImage) _badgeImage->sprite = UIOffersConfigSO::Load().GetBadgeIconById(feature.visual.badgeIcon).value_or("");
  // Subscribed only after _feature is set, since OnStatusChanged reads it. OnDestroy ends the
  // subscription because the callback holds `this`.
  _status = feature.statusChanged.Subscribe([this](const std::string& status, IFeature*) { OnStatusChanged(status); });
  if (_button) _click = _button->onClick.Subscribe([this] { OnClick(); });
}

void OfferBadgeUI::OnClick() {
  if (!_feature) return;
  AnalyticsTracker::TrackOfferBadgeClicked(_feature->id, _feature->name, nullptr);
  _feature->TryTrigger("", true);
}

void OfferBadgeUI::OnStatusChanged(const std::string& status) {
  // Handled first and left at once: the pointer is dropped here, and the tests below read through
  // it. With _feature null, clicks and later enables do nothing.
  if (status == FeatureStatus::InvalidData) {
    // The client is about to drop it.
    _status.Reset();
    _feature = nullptr;
    Hide();
    return;
  }
  // A rewarded purchase hides a single offer outright; for other types it leaves the decision to
  // ShowsBadge, so a set with offers left can keep its badge.
  if (status == NPOStatus::NPOCompleted || (status == FeatureStatus::PurchaseRewarded && _feature->type == "1PO") ||
      !ShowsBadge(*_feature))
    Hide();
}

void OfferBadgeUI::OnEnable() {
  // An enable that comes before Init has no feature and reports nothing, so the manager reports
  // the first showing itself; later enables are reported here.
  if (_feature) AnalyticsTracker::TrackOfferBadgeShown(_feature->id, _feature->name, nullptr);
}

void OfferBadgeUI::Update() {
  if (_countdown && _countdown->IsOver()) Hide();
}

// --- OfferBadgesManagerUI ---

void OfferBadgesManagerUI::Init(const std::vector<engine::Prefab>& badgeTemplates,
                                const std::vector<IFeature*>& features) {
  if (badgeTemplates.empty() || !_badgeContainer) return;
  for (IFeature* feature : features) {
    if (!feature || !ShowsBadge(*feature)) continue;
    auto* badge = engine::Instantiate<OfferBadgeUI>(badgeTemplates.front(), _badgeContainer.Get());
    if (!badge) continue;
    badge->Init(*feature);
    _badges.emplace_back(badge);
    AnalyticsTracker::TrackOfferBadgeShown(feature->id, feature->name, nullptr);
  }
}

void OfferBadgesManagerUI::OnEnable() {
  // A badge whose feature was invalidated returns null from Feature() and stays hidden. Activating
  // the others runs their OnEnable, which reports them as shown.
  for (const auto& badge : _badges)
    if (badge && !badge->GetGameObject().ActiveSelf() && badge->Feature() && ShowsBadge(*badge->Feature()))
      badge->ShowBadge();
}

// --- BadgeLoader ---

void BadgeLoader::Start() {
  _initialized = OrvaneLive::SubscribeOnInitFinishedEvent([this] { Reload(); });
}

void BadgeLoader::Reload() {
  if (_canvas) engine::Object::Destroy(_canvas.Get());
  // Both references are cleared before the early returns below, so a reload that stops halfway
  // leaves ShowAllBadges and HideAllBadges with nothing to act on.
  _canvas = nullptr;
  _manager = nullptr;
  const UIOffersConfigSO& config = UIOffersConfigSO::Load();
  if (!config.OrvaneLiveCanvas || !config.OfferBadgesManager) return;
  _canvas = engine::Instantiate(config.OrvaneLiveCanvas);
  if (!_canvas) return;
  _manager = engine::Instantiate<OfferBadgesManagerUI>(config.OfferBadgesManager, &_canvas->GetTransform());
  if (_manager) _manager->Init(config.OfferBadges, OrvaneLive::FeatureClient().GetActiveFeatures());
}

void BadgeLoader::ShowAllBadges() {
  if (_manager) _manager->ShowAllBadges();
}

void BadgeLoader::HideAllBadges() {
  if (_manager) _manager->HideAllBadges();
}
