/*
 * Keeps a container filled with one button for each active feature that passes the gate and has a
 * template. Follow subscribes to the manager's update event and builds the first set; each later
 * update destroys the whole set and instantiates it anew, with the kind choosing the template and
 * the order.
 */
#include "game/liveops/game/EventButtonList.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/game/ChainedOfferUtility.h"
#include "game/liveops/game/EventButton.h"
#include "game/liveops/game/LiveOpsManager.h"

EventButtonList::EventButtonList(Kind kind, std::string sourceType, std::string sourceValue)
    : _kind(kind), _sourceType(std::move(sourceType)), _sourceValue(std::move(sourceValue)) {}

void EventButtonList::Follow(engine::Transform* container) {
  // While following, a different container passed in is ignored. Without a manager nothing is
  // stored, so the next call tries again.
  if (_offersUpdate.Active()) return;
  LiveOpsManager* manager = LiveOpsManager::Instance();
  if (!manager) return;
  _container = container;
  _offersUpdate = manager->OnOffersUpdate.Subscribe([this] { Rebuild(); });
  // Offers computed before the subscription raised no event here, so the first build is explicit.
  Rebuild();
}

void EventButtonList::Rebuild() {
  // The old buttons go before the early return below, so losing the client empties the bar.
  for (auto& button : _buttons)
    if (button) engine::Object::Destroy(&button->GetGameObject());
  _buttons.clear();
  LiveOpsManager* manager = LiveOpsManager::Instance();
  FeatureClient* client = manager ? manager->Client() : nullptr;
  if (!client || !_container) return;
  // A copy: a button's set-up may change the client's list.
  const std::vector<IFeature*> features = client->GetActiveFeatures();
  for (IFeature* feature : features) {
    if (!feature || !ChainedOfferUtility::ShouldShowButton(*feature, *manager)) continue;
    const LiveOps::LiveOpsConfig* config = manager->DataBridge.GetConfig(*feature);
    // Menu and shop templates are separate, so an offer may have a button in one place and none in
    // the other.
    const engine::Prefab* prefab =
        !config ? nullptr : _kind == Kind::Menu ? &config->UIConfig.EventButtonPrefab : &config->UIConfig.EventShopButtonPrefab;
    if (!prefab || !*prefab) continue;
    engine::GameObject* object = engine::Instantiate(*prefab, _container.Get());
    auto* button = object->GetComponent<EventButton>();
    if (!button) {
      engine::Log::Error("The event button template of " + feature->type + " holds no event button.");
      engine::Object::Destroy(object);
      continue;
    }
    // Inactive during set-up, so that the enable after it runs OnEnable with a feature to report.
    object->SetActive(false);
    button->Initialize(*feature, _sourceType, _sourceValue);
    object->SetActive(true);
    // Features A, B, C end up as C, B, A from the top.
    if (_kind == Kind::Shop) object->GetTransform().SetSiblingIndex(0);
    _buttons.emplace_back(button);
  }
}
