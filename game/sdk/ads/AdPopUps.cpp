/*
 * Connects the buttons of the ad views to their actions and builds the views' objects in code. The
 * pre-ad popup keeps the caller's data until a button press or its own destruction takes it, and
 * whichever comes first leaves nothing for the other. The overlay keeps no ad state: it asks the
 * interstitial service at each press and each refresh. RegisterAll stores the prefabs under the
 * names they are registered by.
 */
#include "game/sdk/ads/AdPopUps.h"

#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/UIService.h"
#include "game/kernel/ContextLookup.h"
#include "game/sdk/ads/FullScreenInterstitialService.h"
#include "game/sdk/ads/RvConsecutiveLoss.h"

void PreFsPopUp::Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) {
  // Data of another type gives null here, and the buttons then only hide the popup.
  _data = std::dynamic_pointer_cast<PreFsPopUpViewData>(data);
  // Dropping the earlier subscriptions keeps a popup that is shown twice from reacting twice to
  // one press.
  _clicks.clear();
  if (_continueWithAdsButton)
    _clicks.push_back(_continueWithAdsButton->onClick.Subscribe(
        [this] { Choose(&PreFsPopUpViewData::OnContinueWithAdsButtonClicked); }));
  if (_removeAdsButton)
    _clicks.push_back(
        _removeAdsButton->onClick.Subscribe([this] { Choose(&PreFsPopUpViewData::OnRemoveAdsButtonClicked); }));
  BaseView::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

// The member pointer picks which callback to run. The data is moved out before the popup is
// hidden, because hiding may destroy it and OnDestroy would then report a dismissal on top of the
// choice. The local pointer also keeps the callbacks alive, and after HidePopUp no member is
// touched. A second press finds no data and runs no action.
void PreFsPopUp::Choose(std::function<void()> PreFsPopUpViewData::*action) {
  std::shared_ptr<PreFsPopUpViewData> data = std::move(_data);
  if (UIService* views = ContextLookup::Find<UIService>()) views->HidePopUp(Id());
  if (data && (*data).*action) ((*data).*action)();
}

void PreFsPopUp::OnDestroy() {
  _clicks.clear();
  // Data still present means that neither button was used, so the caller hears of the dismissal
  // here.
  if (std::shared_ptr<PreFsPopUpViewData> data = std::move(_data); data && data->OnDismissed) data->OnDismissed();
  BasePopUp::OnDestroy();
}

void RemoveAdsOverlay::Start() {
  // The service is looked up at the press, not at Start, so the handler holds no pointer that
  // could go stale; without a service the press does nothing.
  if (_purchaseNoAdsButton)
    _click = _purchaseNoAdsButton->onClick.Subscribe([] {
      if (FullScreenInterstitialService* service =
              FullScreenInterstitialServiceExtensions::GetFullScreenInterstitialService())
        service->OnRemoveAdsButtonClicked();
    });
}

void RemoveAdsOverlay::RefreshTags() {
  const FullScreenInterstitialService* service =
      FullScreenInterstitialServiceExtensions::GetFullScreenInterstitialService();
  // Read once per call: if the service's answer changes while the overlay stays enabled, the tags
  // follow only at the next call.
  const bool shown = service && service->IsEnabled() && service->AllConditionsSatisfied();
  for (const engine::Ref<engine::GameObject>& tag : _noAdsTags)
    if (tag) tag->SetActive(shown);
}

namespace AdPopUpTemplates {
namespace {
// The last function gives the root a RectTransform, which the UI children are then laid out under.
engine::Prefab UiPrefab(std::string name, std::function<void(engine::GameObject&)> build) {
  return {std::move(name), std::move(build), [] { return std::make_unique<engine::RectTransform>(); }};
}
engine::Button* ButtonChild(engine::GameObject& parent, const char* name) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}
}  // namespace

void RegisterAll() {
  engine::Templates::Register("Views/PopUps/PreFsPopUp", UiPrefab("PreFsPopUp", [](engine::GameObject& root) {
                                root.AddComponent<engine::CanvasGroup>();
                                auto* popup = root.AddComponent<PreFsPopUp>();
                                popup->_continueWithAdsButton = ButtonChild(root, "ContinueWithAds");
                                popup->_removeAdsButton = ButtonChild(root, "RemoveAds");
                                popup->SetBackButton(ButtonChild(root, "Back"));
                              }));
  engine::Templates::Register("Views/PopUps/AdBreakPopUp", UiPrefab("AdBreakPopUp", [](engine::GameObject& root) {
                                root.AddComponent<engine::CanvasGroup>();
                                root.AddComponent<AdBreakPopUp>();
                              }));
  engine::Templates::Register("RemoveAdsOverlay", RemoveAdsOverlayTemplate());
  RvConsecutiveLossPopUp::RegisterTemplate();
}

engine::Prefab RemoveAdsOverlayTemplate() {
  return UiPrefab("RemoveAdsOverlay", [](engine::GameObject& root) {
    auto* overlay = root.AddComponent<RemoveAdsOverlay>();
    overlay->_purchaseNoAdsButton = ButtonChild(root, "PurchaseNoAds");
    engine::GameObject* tag = engine::GameObject::CreateWith<engine::RectTransform>("NoAdsTag", &root.GetTransform());
    tag->AddComponent<engine::Image>();
    // RefreshTags switches everything in this list, so a further tag only has to be added here to
    // follow the same rule.
    overlay->_noAdsTags.emplace_back(tag);
  });
}
}  // namespace AdPopUpTemplates
