#include "game/liveops/game/LiveOpsTemplates.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/EventButton.h"
#include "game/shop/purchase/ShopTemplates.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

GameObject* ImageChild(GameObject& parent, const char* name, engine::Vector2 size, const char* sprite) {
  GameObject* child = Child(parent, name, size);
  child->AddComponent<engine::Image>()->sprite = sprite;
  return child;
}

// One step: its rewards, its buy button, and the marks of its state.
engine::Prefab StepButton(const char* name) {
  return UiPrefab(name, [](GameObject& go) {
    RectOf(go).SetSizeDelta({220, 240});
    auto* step = go.AddComponent<ChainedOfferButton>();
    step->_background = go.AddComponent<engine::Image>();
    GameObject* root = Child(go, "ScaleRoot", {220, 240});
    step->_scaleRoot = &root->GetTransform();
    step->_rewardsText = TextChild(*root, "Rewards");
    RectOf(step->_rewardsText->GetGameObject()).SetAnchoredPosition({0, 50});
    GameObject* buy = Child(*root, "BuyButton", {180, 60});
    RectOf(*buy).SetAnchoredPosition({0, -80});
    step->_purchaseButton = ShopTemplates::AddPurchaseButton(*buy);
    step->_outline = ImageChild(go, "Outline", {230, 250}, "LiveOps/StepOutline");
    step->_ownedBadge = ImageChild(*root, "Owned", {60, 60}, "LiveOps/Owned");
    step->_boughtObject = ImageChild(*root, "Bought", {200, 220}, "LiveOps/Bought");
    step->_lock = ImageChild(*root, "Lock", {60, 60}, "LiveOps/Lock");
    GameObject* arrow = ImageChild(go, "Arrow", {40, 40}, "LiveOps/Arrow");
    RectOf(*arrow).SetAnchoredPosition({130, 0});
    step->_arrow = &arrow->GetTransform();
    step->_dropRatesButton = ButtonChild(*root, "DropRatesButton");
    RectOf(step->_dropRatesButton->GetGameObject()).SetSizeDelta({40, 40});
    RectOf(step->_dropRatesButton->GetGameObject()).SetAnchoredPosition({85, 95});
  });
}

engine::Prefab Line() {
  return UiPrefab("Line", [](GameObject& go) {
    RectOf(go).SetSizeDelta({480, 250});
    auto* row = go.AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
  });
}

// The chain's progress: a slider, its "k/n" text, a separator between steps
// and the marker of the next important reward.
ProgressBar* AddProgressBar(GameObject& parent, float width, engine::Vector2 position) {
  GameObject* bar = Child(parent, "ProgressBar", {width, 40});
  RectOf(*bar).SetAnchoredPosition(position);
  auto* progress = bar->AddComponent<ProgressBar>();
  progress->_sliderContainer = &RectOf(*bar);
  GameObject* slider = Child(*bar, "Slider", {width, 30});
  slider->AddComponent<engine::Image>()->sprite = "LiveOps/ProgressBack";
  progress->_slider = slider->AddComponent<engine::Slider>();
  progress->_progressText = TextChild(*bar, "Progress");
  progress->_separatorTemplate = UiPrefab("Separator", [](GameObject& separator) {
    RectOf(separator).SetSizeDelta({4, 40});
    separator.AddComponent<engine::Image>()->sprite = "LiveOps/Separator";
  });
  GameObject* marker = ImageChild(*bar, "ImportantMarker", {50, 50}, "LiveOps/Important");
  progress->_importantMarker = &RectOf(*marker);
  return progress;
}

void BuildChainedOfferPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({600, 1100});
  go.AddComponent<engine::Image>()->sprite = "LiveOps/PopupBackground";
  auto* popup = go.AddComponent<ChainedOfferPopup>();
  popup->_stepButtonTemplate = StepButton("Step");
  popup->_lastStepButtonTemplate = StepButton("LastStep");
  popup->_emptySlotTemplate = UiPrefab("EmptySlot", [](GameObject& slot) { RectOf(slot).SetSizeDelta({220, 240}); });
  popup->_lineTemplate = Line();
  GameObject* art = ImageChild(go, "FullArt", {560, 160}, "");
  RectOf(*art).SetAnchoredPosition({0, 450});
  popup->_promotionalImage = art->GetComponent<engine::Image>();
  popup->_title = TextChild(go, "Title");
  RectOf(popup->_title->GetGameObject()).SetAnchoredPosition({0, 500});
  popup->_closeButton = ButtonChild(go, "CloseButton");
  RectOf(popup->_closeButton->GetGameObject()).SetAnchoredPosition({260, 510});
  popup->_progressBar = AddProgressBar(go, 500, {0, 340});
  // The lines scroll up and down in a viewport of their own; their column, as
  // tall as its lines, hangs from the viewport's top.
  GameObject* scroll = Child(go, "Scroll", {480, 780});
  RectOf(*scroll).SetAnchoredPosition({0, -110});
  auto* view = scroll->AddComponent<engine::ScrollRect>();
  view->horizontal = false;
  view->movementType = engine::ScrollRect::MovementType::Clamped;
  GameObject* lines = Child(*scroll, "Lines", {480, 780});
  RectOf(*lines).SetAnchors({0.5f, 1}, {0.5f, 1});
  RectOf(*lines).SetPivot({0.5f, 1});
  RectOf(*lines).SetAnchoredPosition({0, 0});
  auto* column = lines->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 10;
  column->childForceExpandHeight = false;
  column->childControlHeight = false;
  column->childControlWidth = false;
  lines->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  view->content = &RectOf(*lines);
  popup->_scrollView = view;
  popup->_linesContainer = &lines->GetTransform();
  // Over everything else: the rates of the banner a step's token summons from.
  GameObject* tooltip = ImageChild(go, "DropRatesTooltip", {320, 280}, "LiveOps/Tooltip");
  auto* rates = tooltip->AddComponent<DropRatesTooltip>();
  float y = 100;
  for (const char* rarity : {"common_rarity", "uncommon_rarity", "rare_rarity", "epic_rarity", "legendary_rarity"}) {
    engine::Text* line = TextChild(*tooltip, rarity);
    RectOf(line->GetGameObject()).SetAnchoredPosition({0, y});
    rates->_lines[rarity] = line;
    y -= 50;
  }
  popup->_dropRatesTooltip = rates;
}

void BuildGrandPrizeInfoPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({500, 500});
  go.AddComponent<engine::Image>()->sprite = "LiveOps/PopupBackground";
  auto* popup = go.AddComponent<GrandPrizeInfoPopup>();
  popup->_icon = ImageChild(go, "Icon", {300, 200}, "")->GetComponent<engine::Image>();
  popup->_rewardName = TextChild(go, "RewardName");
  RectOf(popup->_rewardName->GetGameObject()).SetAnchoredPosition({0, -130});
  popup->_claimButton = ButtonChild(go, "ClaimButton");
  RectOf(popup->_claimButton->GetGameObject()).SetAnchoredPosition({0, -200});
  popup->_notClaimable = &TextChild(go, "NotClaimable")->GetGameObject();
  RectOf(*popup->_notClaimable).SetAnchoredPosition({0, -200});
}

engine::Prefab MenuEventButton() {
  return UiPrefab("EventButton", [](GameObject& go) {
    RectOf(go).SetSizeDelta({120, 120});
    auto* button = go.AddComponent<EventButton>();
    go.AddComponent<engine::Image>()->sprite = "LiveOps/EventButton";
    button->_button = go.AddComponent<engine::Button>();
    button->_icon = ImageChild(go, "Icon", {80, 80}, "")->GetComponent<engine::Image>();
    button->_title = TextChild(go, "Title");
    RectOf(button->_title->GetGameObject()).SetAnchoredPosition({0, -70});
  });
}

// The shop's banner of a chained offer: the menu button's parts, a row of
// its largest rewards and its progress.
engine::Prefab ShopEventButton() {
  return UiPrefab("ChainedOfferShopEventButton", [](GameObject& go) {
    RectOf(go).SetSizeDelta({640, 260});
    auto* button = go.AddComponent<ChainedOfferShopEventButton>();
    go.AddComponent<engine::Image>()->sprite = "LiveOps/ShopBanner";
    button->_button = go.AddComponent<engine::Button>();
    button->_icon = ImageChild(go, "Icon", {120, 120}, "")->GetComponent<engine::Image>();
    RectOf(button->_icon->GetGameObject()).SetAnchoredPosition({-240, 40});
    button->_title = TextChild(go, "Title");
    RectOf(button->_title->GetGameObject()).SetAnchoredPosition({0, 100});
    GameObject* rewards = Child(go, "Rewards", {460, 110});
    RectOf(*rewards).SetAnchoredPosition({60, 20});
    auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    button->_rewardsParent = &rewards->GetTransform();
    button->_rewardViewsSize = 84;
    button->_progressBar = AddProgressBar(go, 560, {0, -90});
  });
}

template <class P>
PopupTemplate Template(const char* name, void (*build)(GameObject&)) {
  return PopupTemplate::Of<P>(UiPrefab(name, build));
}

}  // namespace

namespace LiveOpsTemplates {

std::vector<PopupTemplate> Popups() {
  return {Template<ChainedOfferPopup>("ChainedOfferPopup", BuildChainedOfferPopup),
          Template<GrandPrizeInfoPopup>("GrandPrizeInfoPopup", BuildGrandPrizeInfoPopup)};
}

void AddEventBar(GameObject& parent, engine::Vector2 position) {
  GameObject* bar = Child(parent, "LiveOpsBar", {640, 130});
  RectOf(*bar).SetAnchoredPosition(position);
  auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16;
  row->childForceExpandWidth = false;
  row->childControlWidth = false;
  row->childControlHeight = false;
  bar->AddComponent<LiveOpsUIManager>()->_buttonsContainer = &bar->GetTransform();
}

void AddConfigs(OLDataBridge& bridge) {
  LiveOps::UIConfig chain;
  chain.FullArt = "LiveOps/ChainFullArt";
  chain.Sprites = {{"chain", "LiveOps/ChainBadge"}, {"Diamonds", "Items/Diamonds"}};
  chain.EventButtonPrefab = MenuEventButton();
  chain.EventShopButtonPrefab = ShopEventButton();
  bridge.Configs["NPO"] = LiveOps::LiveOpsConfig{std::move(chain)};
}

}  // namespace LiveOpsTemplates
