/*
 * Binds a button to one live feature: set-up fills the title and icon and subscribes to taps and
 * status changes, and a shown or tapped button reports to analytics with the feature's context,
 * its chain step and its source pair. `_feature` is the shared state: the status handler and
 * OnDestroy null it, so the other methods test it first. The shop variant runs the base set-up,
 * then adds pooled reward views and a progress bar, and hands the views back before the base
 * teardown.
 */
#include "game/liveops/game/EventButton.h"

#include "engine/log/Log.h"
#include "game/core/localization/Localization.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/views/RewardView.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/liveops/analytics/OfferAnalytics.h"
#include "game/liveops/game/ChainedOfferUtility.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/meta/menu/screens/MainMenuScreen.h"

namespace {

// Offer tracking stays off for the length of a scope, whatever leaves it.
struct OfferTrackingPause {
  OfferTrackingPause() { AnalyticsTracker::SetOfferTrackingEnabled(false); }
  // Sets true rather than the earlier value, so pauses must not be nested: the inner one's end
  // would also end the outer one.
  ~OfferTrackingPause() { AnalyticsTracker::SetOfferTrackingEnabled(true); }
  // A copy's destructor would switch tracking on again while the first pause still lasts.
  OfferTrackingPause(const OfferTrackingPause&) = delete;
  OfferTrackingPause& operator=(const OfferTrackingPause&) = delete;
};

// A chained offer's button also names the step the player stands at.
void AddStepContext(IFeature& feature, ContextParameters& context) {
  const NPO* chain = ChainedOfferUtility::AsChainedOffer(feature);
  LiveOpsManager* manager = LiveOpsManager::Instance();
  if (!chain || !manager) return;
  if (chain->IsBuyAllTransactionStarted()) {
    engine::Log::Error("BuyAll tracking not implemented in ChainedOfferTracking");
    return;
  }
  if (chain->isEndless) {
    engine::Log::Error("Endless NPO not implemented in ChainedOfferTracking");
    return;
  }
  const std::optional<LiveOps::OfferDefinition> offer = manager->DefinitionOf(feature);
  const std::optional<ChainedOfferSave> state = offer ? manager->GetOfferSave(*offer) : std::nullopt;
  if (!state) return;
  context.emplace("endless_offer_cycle_count", "");
  // Steps are saved from zero and reported from one: a CurrentStepIndex of 2 is sent as "3".
  context.emplace("offer_step_number", std::to_string(state->CurrentStepIndex + 1));
}

}  // namespace

void EventButton::Initialize(IFeature& feature, std::string sourceType, std::string sourceValue) {
  _feature = &feature;
  _sourceType = std::move(sourceType);
  _sourceValue = std::move(sourceValue);
  if (_title) _title->SetText(Orvane::Distribution::Localization::GetTranslation(feature.visual.title));
  // A feature type without a config leaves the icon's sprite as the template set it.
  if (_icon)
    if (LiveOpsManager* manager = LiveOpsManager::Instance())
      if (const LiveOps::LiveOpsConfig* config = manager->DataBridge.GetConfig(feature))
        _icon->sprite = config->UIConfig.GetSprite(feature.visual.badgeIcon);
  if (_button) _click = _button->onClick.Subscribe([this] { OnButtonClicked(); });
  // The call is virtual, so a subclass's override hears the status too. Both handlers capture
  // `this`, hence the resets in OnDestroy.
  _status = feature.statusChanged.Subscribe(
      [this](const std::string& status, IFeature* changed) { OnFeatureStatusChanged(status, changed); });
}

ContextParameters EventButton::TrackingParams() const {
  return {{"offer_source_type", _sourceType}, {"offer_source_value", _sourceValue}};
}

ContextParameters EventButton::Context() const {
  ContextParameters context = _feature ? _feature->GetContextParameters() : ContextParameters();
  if (_feature) AddStepContext(*_feature, context);
  // The feature's own pairs stay when a key is given twice.
  for (const auto& [key, value] : TrackingParams()) context.emplace(key, value);
  return context;
}

// Reports at each enable that finds a feature, not once per button, which is why OnButtonClicked
// pauses tracking round its tab change.
void EventButton::OnEnable() {
  if (!_feature) return;
  const ContextParameters context = Context();
  AnalyticsTracker::TrackOfferBadgeShown(_feature->id, _feature->name, &context);
}

void EventButton::OnButtonClicked() {
  if (!_feature) return;
  // The tap is reported before the tab change, which may clear `_feature` and with it the context.
  const ContextParameters context = Context();
  AnalyticsTracker::TrackOfferBadgeClicked(_feature->id, _feature->name, &context);
  // Stored before the trigger, so a popup opened by it can consume the pair. The manager ignores
  // this pair while an earlier one is still waiting.
  if (LiveOpsManager* manager = LiveOpsManager::Instance()) manager->SetTrackingEventSource(_sourceType, _sourceValue);
  {
    // The buttons the home tab shows again do not count as shown.
    OfferTrackingPause pause;
    // The pause ends with this block, before TryTrigger, so offers shown by the trigger itself are
    // tracked.
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->SimulateClickOnTab(TabId::Root);
  }
  // The tab change may have rebuilt the bar and let the feature go.
  if (_feature) _feature->TryTrigger("", true);
}

void EventButton::OnFeatureStatusChanged(const std::string& status, IFeature* feature) {
  // "PurchaseRewarded" ends only a "1PO" feature. An "NPO" chain keeps its button through it and
  // loses it at "NPOCompleted".
  const bool gone = status == "InvalidData" || status == "NPOCompleted" ||
                    (status == "PurchaseRewarded" && feature && feature->type == "1PO");
  if (!gone) return;
  // Lets go of the feature before asking for the destroy, so whatever still runs on this button
  // finds none.
  _status.Reset();
  _feature = nullptr;
  engine::Object::Destroy(&GetGameObject());
}

void EventButton::OnDestroy() {
  _status.Reset();
  _click.Reset();
  _feature = nullptr;
}

void ChainedOfferShopEventButton::Initialize(IFeature& feature, std::string sourceType, std::string sourceValue) {
  EventButton::Initialize(feature, std::move(sourceType), std::move(sourceValue));
  // Must come before `_items` is replaced: the views go back to the service they were taken from.
  ReleaseRewardViews();
  const NPO* chain = ChainedOfferUtility::AsChainedOffer(feature);
  LiveOpsManager* manager = LiveOpsManager::Instance();
  // With no manager this is an empty function, which tests false below and leaves the button
  // without reward views; the progress bar is still set up.
  const auto& items = manager ? manager->GetCommerce().items : nullptr;
  _items = items ? items() : nullptr;
  if (!chain) return;
  if (_items) {
    for (const LiveOpsReward& reward : ChainedOfferUtility::ShopPreview(*chain, *_items, kMaxRewardViews)) {
      RewardView* view = _items->RewardViews().GetView(reward, _rewardsParent.Get());
      // A reward without a view is skipped and not replaced, so fewer than kMaxRewardViews may
      // show.
      if (!view) continue;
      view->SetAmount(ChainedOfferUtility::ToRoundedDisplay(static_cast<int32_t>(reward.Amount)));
      view->SetSize({_rewardViewsSize, _rewardViewsSize});
      _rewardViews.emplace_back(view);
    }
  }
  if (_progressBar) _progressBar->Initialize(*chain);
  Refresh();
}

void ChainedOfferShopEventButton::Refresh() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  IFeature* feature = Feature();
  if (!manager || !feature || !_progressBar) return;
  const std::optional<LiveOps::OfferDefinition> offer = manager->DefinitionOf(*feature);
  const std::optional<ChainedOfferSave> state = offer ? manager->GetOfferSave(*offer) : std::nullopt;
  // Without a readable state the bar stays where it was.
  if (state) _progressBar->Refresh(state->CurrentStepIndex);
}

void ChainedOfferShopEventButton::OnFeatureStatusChanged(const std::string& status, IFeature* feature) {
  // The base may let the feature go here; Refresh then finds none and returns.
  EventButton::OnFeatureStatusChanged(status, feature);
  Refresh();
}

void ChainedOfferShopEventButton::OnDestroy() {
  ReleaseRewardViews();
  EventButton::OnDestroy();
}

void ChainedOfferShopEventButton::ReleaseRewardViews() {
  // Clearing the list afterwards makes a second call harmless, as when Initialize is followed by
  // OnDestroy.
  for (auto& view : _rewardViews)
    if (view && _items) _items->RewardViews().Release(view.Get());
  _rewardViews.clear();
}
