/*
 * Builds the skill tree's prefabs in code, creating the objects and wiring the components' fields
 * directly. BuildScreen lays out the scrolling list, the progress lines, the step preview and the
 * two stat panels, and takes its row prefabs from Row(). BuildRow makes each row from Node, which
 * adds the state groups and the buy button. RegisterAll publishes the screen, while Popups hands
 * the popup templates to its caller.
 */
#include "game/meta/progression/skilltree/SkillTreeTemplates.h"

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/localization/Translator.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/meta/progression/skilltree/SkillStatDisplayController.h"
#include "game/meta/progression/skilltree/SkillTreeStatsTooltips.h"
#include "game/meta/progression/skilltree/SkillTreeUpdatePopup.h"
#include "game/meta/progression/skilltree/SkillTreeViewController.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/TemplateParts.h"

namespace SkillTreeTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::AnimatorOn;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;

// A row is as tall as a node and the gap to the next one, which the progress
// lines' offsets measure.
constexpr Vector2 kScreenSize{TemplateParts::kReferenceScreen.x,
                              TemplateParts::kReferenceScreen.y - TemplateParts::kTabBarHeight};
// kLineOffset is thus half a row. The view controller subtracts it from the fill heights, so row
// height and line offsets change together.
constexpr Vector2 kRowSize{kScreenSize.x, 2 * SkillTreeViewController::kLineOffset};
constexpr Vector2 kNodeSize{300, 260};
constexpr float kColumnStep = 360;  // between the tree's three columns
// StateGroup makes this many slots for a step, centred on the middle one, so another count needs
// its x formula changed too.
constexpr size_t kRewardSlots = 3;  // the most items a step's bundle holds
// A step's reward cards stand between its gear count and its buy button.
constexpr float kRewardViewSide = 130, kRewardSlotY = 20;
constexpr float kStatPanelHeight = 180;
using TemplateParts::TextIn;

engine::Image* Filled(GameObject& go, engine::Color color) {
  auto* image = go.AddComponent<engine::Image>();
  image->color = color;
  return image;
}

// The PurchaseButton and the plain button it drives share one object. At 70 high and centred on
// -90 it spans -125 to -55, just inside the bottom edge of a 260 high node at -130.
PurchaseButton* BuyButton(GameObject& node) {
  GameObject* go = At(node, "Buy", {0, -90}, {270, 70});
  Filled(*go, {0.25f, 0.6f, 0.3f, 1});
  auto* button = go->AddComponent<PurchaseButton>();
  button->Button = go->AddComponent<engine::Button>();
  button->TransactionLocation = TransactionLocation::UpgradeSkills;
  button->_priceText = TemplateParts::FillingText(*go, "Price", 34);
  button->_purchasableRoot = Child(*go, "Purchasable");
  button->_notPurchasableRoot = Child(*go, "NotPurchasable");
  return button;
}

// One state group of a node: its look and, for a step, one slot per item.
GameObject* StateGroup(GameObject& node, const char* name, engine::Color color,
                       std::vector<engine::Ref<SkillRewardContainer>>& slots, bool step) {
  // The group is as large as the node, so its image is kept out of raycasts and does not catch
  // taps.
  GameObject* group = Child(node, name, RectOf(node).SizeDelta());
  Filled(*group, color)->raycastTarget = false;
  if (!step) return group;
  for (size_t i = 0; i < kRewardSlots; ++i) {
    // Gives -300, 0 and 300; with slots 150 wide the outer edges lie at 375 either side, within
    // the step's 1020.
    const float x = (static_cast<float>(i) - 1) * 300;
    GameObject* slot = At(*group, "Reward", {x, kRewardSlotY}, {150, 150});
    auto* container = slot->AddComponent<SkillRewardContainer>();
    container->_rewardViewSize = {kRewardViewSide, kRewardViewSide};
    // Only where the bought item flies from: the reward view draws the item.
    container->_gearIcon = Child(*slot, "GearIcon", {120, 120})->AddComponent<engine::Image>();
    container->_gearIcon->SetEnabled(false);
    // The slots belong to the caller's list, one list per state, in bundle order: slot i stands
    // for item i.
    slots.emplace_back(container);
  }
  return group;
}

// Makes a column node or a step from the same component. Both get the three state groups and a buy
// button; a step adds reward slots and a value text, a column node an icon and an increment text.
SkillButtonController* Node(GameObject& row, const char* name, Vector2 position, Vector2 size, bool step) {
  GameObject* go = At(row, name, position, size);
  Filled(*go, {0.2f, 0.22f, 0.3f, 1});
  auto* node = go->AddComponent<SkillButtonController>();
  node->_notBoughtParent =
      StateGroup(*go, "NotBought", {0.35f, 0.45f, 0.7f, 1}, node->_notOwnedSkillRewardContainers, step);
  node->_boughtParent = StateGroup(*go, "Bought", {0.8f, 0.65f, 0.2f, 1}, node->_ownedSkillRewardContainers, step);
  node->_lockedParent = StateGroup(*go, "Locked", {0.12f, 0.12f, 0.15f, 1}, node->_lockedSkillRewardContainers, step);
  if (step) {
    // Over the cards, clear of them, under the step's top edge.
    constexpr float kTop = kRewardSlotY + kRewardViewSide / 2 + 3;
    // Fills the strip between kTop and the top edge. For a step 260 high, kTop is 20 + 65 + 3 = 88
    // and the edge is at 130, so the text is centred on 109 and is 42 high.
    node->_addedValue = TextIn(*go, "AddedValue", {0, (kTop + size.y / 2) / 2}, {size.x - 20, size.y / 2 - kTop},
                               TemplateParts::kSmallFont);
  } else {
    node->_icons.emplace_back(At(*go, "Icon", {0, 20}, {100, 100})->AddComponent<engine::Image>());
    // Spans 75 to 125, clear of the icon below it, which ends at 70.
    node->incrementText = TextIn(*go, "Increment", {0, 100}, {280, 50}, TemplateParts::kSmallFont);
  }
  node->_purchaseButton = BuyButton(*go);
  // The node's own button is its buy button: a tap on it (the player's, or
  // the one the tutorial guides) pays and buys the node.
  node->_button = node->_purchaseButton->Button;
  return node;
}

// Every row gets the column nodes and the step in the same place, since a reused row may have to
// show either kind; SkillTreeRow::Initialize activates the right ones.
void BuildRow(GameObject& go) {
  RectOf(go).SetSizeDelta(kRowSize);
  auto* row = go.AddComponent<SkillTreeRow>();
  row->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  const char* names[] = {"Left", "Middle", "Right"};
  for (size_t c = 0; c < SkillTreeManager::NB_LINES; ++c)
    row->_skillButtons[c] = Node(go, names[c], {(static_cast<float>(c) - 1) * kColumnStep, 0}, kNodeSize, false);
  // The width matches the columns it replaces: two column steps of 360 plus one node of 300 make
  // 1020.
  row->_skillStepButton = Node(go, "Step", {0, 0}, {1020, kNodeSize.y}, true);
  engine::Button* top = ButtonChild(go, "TopButton");
  // Stays hidden until RegisterTopSkillRowButton gives it an action.
  top->GetGameObject().SetActive(false);
  row->_topSkillRowButton = top;
}

// A panel of one stat display per skill the tree raises, with its info button.
template <class Opener>
GameObject* StatPanel(GameObject& screen, const char* name) {
  // Centred half the remaining height above the middle, which puts the panel flush with the
  // screen's top edge.
  GameObject* panel = At(screen, name, {0, (kScreenSize.y - kStatPanelHeight) / 2}, {kScreenSize.x, kStatPanelHeight});
  engine::Button* info =
      TemplateParts::LabelledButton(*panel, "Info", {kScreenSize.x / 2 - 55, 45}, {90, 90}, "l_info", nullptr, 26);
  // The opener listens to the button it shares an object with; Opener decides which popup that is.
  info->GetGameObject().AddComponent<Opener>()->_button = info;
  Filled(*panel, {0.1f, 0.1f, 0.14f, 0.9f});
  SingleLoad::CurrencyService* registry = CurrencyServiceExtension::GetCurrencyService();
  using Id = ScriptableSkill::SkillID;
  const Id shown[] = {Id::Damage, Id::CharacterHealth, Id::Luck, Id::Dodge, Id::Income, Id::PlayerHealth};
  for (size_t i = 0; i < std::size(shown); ++i) {
    // Six places 150 apart, moved 40 to the left to leave room for the info button: the centres
    // run from -415 to 335.
    GameObject* line = At(*panel, "Stat", {(static_cast<float>(i) - 2.5f) * 150 - 40, 0}, {140, 140});
    auto* display = line->AddComponent<SkillStatDisplayController>();
    // Without a registry the displays are still built, with no skill set.
    display->skill = registry ? registry->Get(shown[i]) : nullptr;
    display->valueDisplay = TextIn(*line, "Value", {0, 30}, {140, 60}, 36);
    display->_progressText = TextIn(*line, "Progress", {0, -40}, {140, 50}, 28);
    // Its pulse when the value rises.
    display->anim = AnimatorOn(*line, {{.name = "Increment", .type = engine::AnimatorParameterType::Trigger}});
    GameObject* burst = Child(*line, "Burst");
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    // Keeps the burst from playing by itself when the screen appears.
    particles->playOnAwake = false;
    display->particleBurst = particles;
  }
  return panel;
}

void BuildScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  // Shorter by the stat panel's height and moved down by half of it, so the bottom edge stays put
  // and the top strip is left to the panel.
  GameObject* viewport = At(go, "Viewport", {0, -kStatPanelHeight / 2}, {kScreenSize.x, kScreenSize.y - kStatPanelHeight});
  auto* scroll = TemplateParts::VerticalScrollView(*viewport, kRowSize);
  // Rows lie above the lines, which grow from the bottom of the content.
  auto* screen = go.AddComponent<SkillTreeViewController>();
  for (size_t c = 0; c < SkillTreeManager::NB_LINES; ++c) {
    // Measured from the content's left edge: 180, 540 and 900. These meet the nodes at -360, 0 and
    // 360 from the centre when the content is 1080 wide.
    const float x = (static_cast<float>(c) + 0.5f) * kColumnStep;
    // Both lines of a column share the same x. The current fill is created second, after the next
    // fill it overlaps.
    for (auto [lines, color] : {std::pair{&screen->_lineNextFills, engine::Color{0.3f, 0.3f, 0.35f, 1}},
                                std::pair{&screen->_lineCurrentFills, engine::Color{0.9f, 0.75f, 0.2f, 1}}}) {
      GameObject* line = Child(scroll->content->GetGameObject(), "Line", {12, 0});
      RectTransform& rect = RectOf(*line);
      // Anchored at the bottom left with the pivot at the line's foot, so the controller only has
      // to change the height for the line to grow upwards.
      rect.SetAnchors({0, 0}, {0, 0});
      rect.SetPivot({0.5f, 0});
      rect.SetAnchoredPosition({x, 0});
      Filled(*line, color)->raycastTarget = false;
      (*lines)[c] = &rect;
    }
  }
  auto* layout = viewport->AddComponent<ScrollVerticalLayout>();
  layout->_scrollRect = scroll;
  layout->_reverseOrder = true;  // row 0 at the bottom
  layout->_cellSize = kRowSize;
  layout->_preWarm = 12;
  layout->_toShow = {5, 5};
  screen->_scrollVerticalLayout = layout;
  screen->scrollRect = scroll;
  screen->_rowPrefab = Row();
  // The preview is a complete row as well, filled through the same PreInit, Setup and Initialize
  // calls.
  screen->_topStepRowPrefab = Row();
  // The place of one row directly under the stat panel. The overlap area and the preview's parent
  // are put at the same spot: the controller moves the parent back to the socket on scrolling and
  // compares the overlap area with the real step row.
  GameObject* socket = At(go, "TopStepSocket", {0, kScreenSize.y / 2 - kStatPanelHeight - kRowSize.y / 2}, kRowSize);
  screen->_topStepRowSocket = &RectOf(*socket);
  screen->_topSkillRowOverlapRect = &RectOf(*At(go, "TopStepOverlap", RectOf(*socket).AnchoredPosition(), kRowSize));
  screen->_topStepRowParent = &At(go, "TopStepRow", RectOf(*socket).AnchoredPosition(), kRowSize)->GetTransform();
  // Both panels occupy the same strip; the controller's Start activates one and hides the other.
  screen->_defaultTabPanel = StatPanel<SkillStatsPopupOpener>(go, "Stats");
  screen->_altTabPanel = StatPanel<SkillStatsAltPopupOpener>(go, "StatsAlt");
}

// The builder captures the bare textKey pointer, so pass a string that outlives it, such as the
// literals in Popups().
template <class T>
PopupTemplate Tooltip(const char* name, const char* textKey) {
  return PopupTemplate::Of<T>(UiPrefab(name, [textKey](GameObject& go) {
    RectOf(go).SetSizeDelta({900, 600});
    Filled(go, {0.15f, 0.15f, 0.2f, 1});
    go.AddComponent<T>();
    engine::Text* text = TextIn(go, "Text", {0, 40}, {860, 440}, TemplateParts::kBodyFont);
    text->wordWrap = true;
    TemplateParts::Translated(text, textKey);
    // Its backdrop closes it, as the hint says.
    TemplateParts::Translated(TextIn(go, "Hint", {0, -250}, {860, 60}, TemplateParts::kSmallFont), "l_tap_to_close");
  }));
}

// On a popup 720 high the text spans -130 to 310 and the button -325 to -215, so they stay apart.
void BuildUpdatePopup(GameObject& go) {
  RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 720});
  Filled(go, {0.15f, 0.15f, 0.2f, 1});
  engine::Text* text = TextIn(go, "Text", {0, 90}, {880, 440}, TemplateParts::kBodyFont);
  text->wordWrap = true;
  text->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = "skill_tree_update";
  // SkillTreeUpdatePopup::Awake subscribes to this button and does nothing without it.
  go.AddComponent<SkillTreeUpdatePopup>()->_okButton =
      TemplateParts::LabelledButton(go, "Ok", {0, -270}, {300, 110}, "l_ok");
}

}  // namespace

engine::Prefab Row() { return UiPrefab("SkillTreeRow", BuildRow); }
engine::Prefab Screen() { return UiPrefab("SkillTree", BuildScreen); }
std::vector<PopupTemplate> Popups() {
  // The two stat popups show the same text and differ in type and name, which gives each stat
  // panel's opener its own template.
  return {PopupTemplate::Of<SkillTreeUpdatePopup>(UiPrefab("SkillTreeUpdatePopup", BuildUpdatePopup)),
          Tooltip<SkillTreeStatsTooltipPopup>("SkillTreeStatsTooltipPopup", "skill_tree_stats_info"),
          Tooltip<SkillTreeStatsTooltipPopupAlt>("SkillTreeStatsTooltipPopupAlt", "skill_tree_stats_info")};
}

void RegisterAll() { engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Skill), Screen()); }

}  // namespace SkillTreeTemplates
