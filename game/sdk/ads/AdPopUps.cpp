#include "game/sdk/ads/AdPopUps.h"

#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/UIService.h"
#include "game/kernel/ContextLookup.h"
#include "game/sdk/ads/FullScreenInterstitialService.h"
#include "game/sdk/ads/RvConsecutiveLoss.h"
#include "game/ui/screens/TemplateParts.h"

void PreFsPopUp::Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) {
  _data = std::dynamic_pointer_cast<PreFsPopUpViewData>(data);
  _clicks.clear();
  if (_continueWithAdsButton)
    _clicks.push_back(_continueWithAdsButton->onClick.Subscribe(
        [this] { Choose(&PreFsPopUpViewData::OnContinueWithAdsButtonClicked); }));
  if (_removeAdsButton)
    _clicks.push_back(
        _removeAdsButton->onClick.Subscribe([this] { Choose(&PreFsPopUpViewData::OnRemoveAdsButtonClicked); }));
  BaseView::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void PreFsPopUp::Choose(std::function<void()> PreFsPopUpViewData::*action) {
  std::shared_ptr<PreFsPopUpViewData> data = std::move(_data);
  if (UIService* views = ContextLookup::Find<UIService>()) views->HidePopUp(Id());
  if (data && (*data).*action) ((*data).*action)();
}

void PreFsPopUp::OnDestroy() {
  _clicks.clear();
  if (std::shared_ptr<PreFsPopUpViewData> data = std::move(_data); data && data->OnDismissed) data->OnDismissed();
  BasePopUp::OnDestroy();
}

void RemoveAdsOverlay::Start() {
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
  const bool shown = service && service->IsEnabled() && service->AllConditionsSatisfied();
  for (const engine::Ref<engine::GameObject>& tag : _noAdsTags)
    if (tag) tag->SetActive(shown);
}

namespace AdPopUpTemplates {
namespace {

using TemplateParts::Translated;
using TemplateParts::UiPrefab;

// Asks before the ad: go on to it, or buy its removal.
void BuildPreFs(engine::GameObject& root) {
  root.AddComponent<engine::CanvasGroup>();
  auto* popup = root.AddComponent<PreFsPopUp>();
  engine::GameObject* panel = TemplateParts::CoveringPanel(root, {TemplateParts::kPopupWidth, 720});
  Translated(TemplateParts::TextIn(*panel, "Title", {0, 200}, {880, 80}, TemplateParts::kTitleFont), "l_ad_coming");
  engine::Text* info = TemplateParts::TextIn(*panel, "Info", {0, 60}, {880, 160}, TemplateParts::kBodyFont);
  info->wordWrap = true;
  Translated(info, "l_ad_coming_info");
  popup->_continueWithAdsButton = TemplateParts::LabelledButton(
      *panel, "ContinueWithAds", {0, -130}, {600, TemplateParts::kButtonHeight}, "l_continue_with_ad");
  popup->_removeAdsButton = TemplateParts::LabelledButton(*panel, "RemoveAds", {0, -280}, {600, 110}, "l_remove_ads");
  popup->SetBackButton(TemplateParts::LabelledButton(*panel, "Back", {-330, 290}, {240, 80}, "l_back"));
}

// Only covers the screen while the ad is on its way.
void BuildAdBreak(engine::GameObject& root) {
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<AdBreakPopUp>();
  engine::GameObject* panel = TemplateParts::CoveringPanel(root, {800, 300});
  Translated(TemplateParts::FillingText(*panel, "Text", TemplateParts::kTitleFont), "l_ad_break");
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register("Views/PopUps/PreFsPopUp", UiPrefab("PreFsPopUp", BuildPreFs));
  engine::Templates::Register("Views/PopUps/AdBreakPopUp", UiPrefab("AdBreakPopUp", BuildAdBreak));
  engine::Templates::Register("RemoveAdsOverlay", RemoveAdsOverlayTemplate());
  RvConsecutiveLossPopUp::RegisterTemplate();
}

engine::Prefab RemoveAdsOverlayTemplate() {
  return UiPrefab("RemoveAdsOverlay", [](engine::GameObject& root) {
    auto* overlay = root.AddComponent<RemoveAdsOverlay>();
    overlay->_purchaseNoAdsButton = TemplateParts::ButtonChild(root, "PurchaseNoAds");
    engine::GameObject* tag = engine::GameObject::CreateWith<engine::RectTransform>("NoAdsTag", &root.GetTransform());
    tag->AddComponent<engine::Image>();
    overlay->_noAdsTags.emplace_back(tag);
  });
}
}  // namespace AdPopUpTemplates
