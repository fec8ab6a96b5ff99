#include "game/liveops/game/LiveOpsTemplates.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/EventButton.h"
#include "game/shop/purchase/ShopTemplateParts.h"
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

constexpr engine::Vector2 kStepSize{330, 360};
// From a step's centre to the next one's, along a line and down to the next
// line alike: the gaps leave room for the arrow between them.
constexpr float kStepPitch = 450;

// One step: its rewards, its buy button, and the marks of its state.
engine::Prefab StepButton(const char* name) {
  return UiPrefab(name, [](GameObject& go) {
    RectOf(go).SetSizeDelta(kStepSize);
    auto* step = go.AddComponent<ChainedOfferButton>();
    step->_background = go.AddComponent<engine::Image>();
    GameObject* root = Child(go, "ScaleRoot", kStepSize);
    step->_scaleRoot = &root->GetTransform();
    // Its rewards side by side across its top, clear of the lock below them.
    GameObject* rewards = TemplateParts::At(*root, "Rewards", {0, 95}, {310, ChainedOfferButton::kRewardViewSize});
    auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->spacing = 10;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    step->_rewardViewsParent = &rewards->GetTransform();
    GameObject* buy = TemplateParts::At(*root, "BuyButton", {0, -120}, {270, 90});
    step->_purchaseButton = ShopTemplates::AddPurchaseButton(*buy);
    // A step's price says what it costs; the button has no room for a picture.
    step->_purchaseButton->_icon->GetGameObject().SetActive(false);
    // The current step's outline, behind its content.
    step->_outline = ImageChild(go, "Outline", {345, 375}, "LiveOps/StepOutline");
    step->_outline->GetTransform().SetSiblingIndex(0);
    step->_ownedBadge = ImageChild(*root, "Owned", {90, 90}, "LiveOps/Owned");
    RectOf(*step->_ownedBadge).SetAnchoredPosition({0, -20});
    step->_boughtObject = ImageChild(*root, "Bought", {300, 330}, "LiveOps/Bought");
    step->_lock = ImageChild(*root, "Lock", {90, 90}, "LiveOps/Lock");
    RectOf(*step->_lock).SetAnchoredPosition({0, -20});
    // The arrow to the next step turns about the step's centre, so it stands
    // in the middle of the gap on the side it points to.
    GameObject* turn = Child(go, "ArrowTurn", {0, 0});
    GameObject* arrow = ImageChild(*turn, "Arrow", {60, 60}, "LiveOps/Arrow");
    RectOf(*arrow).SetAnchoredPosition({kStepPitch / 2, 0});
    step->_arrow = &turn->GetTransform();
    // The drop rates' info button, marked "i".
    engine::Text* info = nullptr;
    step->_dropRatesButton =
        TemplateParts::LabelledButton(*root, "DropRatesButton", {135, -40}, {60, 60}, "", &info, TemplateParts::kSmallFont);
    info->SetText("i");
  });
}

constexpr float kLineHeight = 375;
constexpr float kLinesWidth = kStepPitch + kStepSize.x;

engine::Prefab Line() {
  return UiPrefab("Line", [](GameObject& go) {
    // As tall as a step's outline, which stands out round the step: the
    // steps stand in the middle of the line, so the outline stays inside it.
    RectOf(go).SetSizeDelta({kLinesWidth, kLineHeight});
    auto* row = go.AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->spacing = kStepPitch - kStepSize.x;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
  });
}

// The chain's progress: a slider, its "k/n" text, a separator between steps
// and the marker of the next important reward.
ProgressBar* AddProgressBar(GameObject& parent, float width, engine::Vector2 position) {
  GameObject* bar = Child(parent, "ProgressBar", {width, 60});
  RectOf(*bar).SetAnchoredPosition(position);
  auto* progress = bar->AddComponent<ProgressBar>();
  progress->_sliderContainer = &RectOf(*bar);
  GameObject* slider = Child(*bar, "Slider", {width, 45});
  slider->AddComponent<engine::Image>()->sprite = "LiveOps/ProgressBack";
  progress->_slider = slider->AddComponent<engine::Slider>();
  progress->_progressText = TextChild(*bar, "Progress");
  progress->_progressText->fontSize = TemplateParts::kSmallFont;
  progress->_separatorTemplate = UiPrefab("Separator", [](GameObject& separator) {
    RectOf(separator).SetSizeDelta({6, 60});
    separator.AddComponent<engine::Image>()->sprite = "LiveOps/Separator";
  });
  GameObject* marker = ImageChild(*bar, "ImportantMarker", {75, 75}, "LiveOps/Important");
  progress->_importantMarker = &RectOf(*marker);
  return progress;
}

void BuildChainedOfferPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({900, 1650});
  go.AddComponent<engine::Image>()->sprite = "LiveOps/PopupBackground";
  auto* popup = go.AddComponent<ChainedOfferPopup>();
  popup->_stepButtonTemplate = StepButton("Step");
  popup->_lastStepButtonTemplate = StepButton("LastStep");
  popup->_emptySlotTemplate = UiPrefab("EmptySlot", [](GameObject& slot) { RectOf(slot).SetSizeDelta(kStepSize); });
  popup->_lineTemplate = Line();
  GameObject* art = ImageChild(go, "FullArt", {840, 240}, "");
  RectOf(*art).SetAnchoredPosition({0, 645});
  popup->_promotionalImage = art->GetComponent<engine::Image>();
  popup->_title = TemplateParts::TextIn(go, "Title", {0, 750}, {600, 80}, 48);
  popup->_closeButton = TemplateParts::LabelledButton(go, "CloseButton", {375, 750}, {130, 100}, "l_close", nullptr, 30);
  popup->_progressBar = AddProgressBar(go, 750, {0, 480});
  // The lines scroll up and down in a viewport of their own; their column, as
  // tall as its lines, hangs from the viewport's top.
  GameObject* scroll = Child(go, "Scroll", {900, 1170});
  RectOf(*scroll).SetAnchoredPosition({0, -165});
  auto* view = scroll->AddComponent<engine::ScrollRect>();
  view->horizontal = false;
  view->movementType = engine::ScrollRect::MovementType::Clamped;
  GameObject* lines = Child(*scroll, "Lines", {kLinesWidth, 1170});
  RectOf(*lines).SetAnchors({0.5f, 1}, {0.5f, 1});
  RectOf(*lines).SetPivot({0.5f, 1});
  RectOf(*lines).SetAnchoredPosition({0, 0});
  auto* column = lines->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kStepPitch - kLineHeight;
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
  RectOf(go).SetSizeDelta({750, 750});
  go.AddComponent<engine::Image>()->sprite = "LiveOps/PopupBackground";
  auto* popup = go.AddComponent<GrandPrizeInfoPopup>();
  popup->_icon = ImageChild(go, "Icon", {450, 300}, "")->GetComponent<engine::Image>();
  RectOf(popup->_icon->GetGameObject()).SetAnchoredPosition({0, 90});
  popup->_rewardName = TemplateParts::TextIn(go, "RewardName", {0, -195}, {700, 70}, TemplateParts::kBodyFont);
  popup->_claimButton = TemplateParts::LabelledButton(go, "ClaimButton", {0, -300}, {300, 100}, "Q_Claim_btn");
  popup->_notClaimable =
      &TemplateParts::TextIn(go, "NotClaimable", {0, -300}, {600, 70}, TemplateParts::kSmallFont)->GetGameObject();
}

engine::Prefab MenuEventButton() {
  return UiPrefab("EventButton", [](GameObject& go) {
    RectOf(go).SetSizeDelta({180, 180});
    auto* button = go.AddComponent<EventButton>();
    go.AddComponent<engine::Image>()->sprite = "LiveOps/EventButton";
    button->_button = go.AddComponent<engine::Button>();
    button->_icon = ImageChild(go, "Icon", {120, 120}, "")->GetComponent<engine::Image>();
    RectOf(button->_icon->GetGameObject()).SetAnchoredPosition({0, 15});
    button->_title = TemplateParts::TextIn(go, "Title", {0, -65}, {180, 45}, 26);
  });
}

// The shop's banner of a chained offer: the menu button's parts, a row of
// its largest rewards and its progress.
engine::Prefab ShopEventButton() {
  return UiPrefab("ChainedOfferShopEventButton", [](GameObject& go) {
    RectOf(go).SetSizeDelta({960, 390});
    auto* button = go.AddComponent<ChainedOfferShopEventButton>();
    go.AddComponent<engine::Image>()->sprite = "LiveOps/ShopBanner";
    button->_button = go.AddComponent<engine::Button>();
    button->_icon = ImageChild(go, "Icon", {180, 180}, "")->GetComponent<engine::Image>();
    RectOf(button->_icon->GetGameObject()).SetAnchoredPosition({-360, 30});
    button->_title = TemplateParts::TextIn(go, "Title", {0, 150}, {900, 70}, TemplateParts::kBodyFont);
    GameObject* rewards = Child(go, "Rewards", {690, 165});
    RectOf(*rewards).SetAnchoredPosition({90, 30});
    auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    button->_rewardsParent = &rewards->GetTransform();
    button->_rewardViewsSize = 126;
    button->_progressBar = AddProgressBar(go, 840, {0, -135});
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
  GameObject* bar = Child(parent, "LiveOpsBar", {960, 150});
  RectOf(*bar).SetAnchoredPosition(position);
  auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16;
  row->childForceExpandWidth = false;
  row->childControlWidth = false;
  row->childControlHeight = false;
  bar->AddComponent<LiveOpsUIManager>()->_buttonsContainer = &bar->GetTransform();
}

std::unique_ptr<IShopEventButtons> MakeShopEventButtons() {
  return std::make_unique<EventButtonList>(EventButtonList::Kind::Shop, "shop_button", "shop_banner");
}

void AddConfigs(OLDataBridge& bridge) {
  LiveOps::UIConfig chain;
  chain.FullArt = "LiveOps/ChainFullArt";
  chain.Sprites = {{"chain", "LiveOps/ChainBadge"}, {"Diamonds", "Icons/Items/Diamonds"}};
  chain.EventButtonPrefab = MenuEventButton();
  chain.EventShopButtonPrefab = ShopEventButton();
  bridge.Configs["NPO"] = LiveOps::LiveOpsConfig{std::move(chain)};
}

}  // namespace LiveOpsTemplates
