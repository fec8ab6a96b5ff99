/*
 * Builds the daily chest's interface as object trees: the strip with its slot prefab, the upgrade
 * popup and the popup that plays the opening. A builder receives a bare object, adds the view
 * component to it, then creates the children and stores pointers to them in the view's fields, so
 * the views need no lookup by name later. What depends on the state of the game mostly starts
 * inactive and waits for its view to show it. The strip is registered under a path, while the
 * popups are handed back to the caller as templates.
 */
#include "game/shop/dailychest/DailyChestTemplates.h"

#include "engine/anim/AnimatorController.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/shop/dailychest/RvDailyChest.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using engine::Color;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;
using TemplateParts::Fill;

// A mark of an upgrade position, hidden until the popup shows it, with its
// state's icon in its corner.
GameObject* Mark(GameObject& position, const char* name, Color color, const char* icon, Vector2 size = {165, 165}) {
  GameObject* mark = Child(position, name, size);
  Fill(*mark, color);
  // The offset counts from the mark's centre and leaves a 5 unit margin at any size: for 165 the
  // icon's centre is at 52.5 and its edge at 77.5, against the mark's edge at 82.5.
  Fill(*At(*mark, "Icon", {size.x / 2 - 30, size.y / 2 - 30}, {50, 50}), {1, 1, 1, 1})->sprite = icon;
  mark->SetActive(false);
  return mark;
}

// One look of a slot, shown alone.
GameObject* Look(GameObject& slot, const char* name) {
  GameObject* look = Child(slot, name, {150, 150});
  look->SetActive(false);
  return look;
}

// A look that shows a sprite.
GameObject* SpriteLook(GameObject& slot, const char* name, const char* sprite) {
  GameObject* look = Look(slot, name);
  Fill(*look, {1, 1, 1, 1})->sprite = sprite;
  return look;
}

// Every look starts inactive, so a fresh slot shows just its background until the view switches
// one on.
void BuildSlot(GameObject& go) {
  Fill(go, {0.22f, 0.22f, 0.28f, 1});
  auto* slot = go.AddComponent<DailyChestSlotView>();
  slot->_button = go.AddComponent<engine::Button>();
  slot->_locked.push_back(SpriteLook(go, "Locked", "icon_lock"));
  // An empty slot says how it fills.
  GameObject* empty = Look(go, "Empty");
  // The text is a translation key, not the words shown; it wraps because the look is only 150
  // wide.
  engine::Text* hint = TemplateParts::TranslatedLabel(*empty, "l_play_to_earn_chest", 26);
  hint->wordWrap = true;
  slot->_unLocked.push_back(empty);
  // The chest's icon shows with the looks that have a chest: closed, then opened.
  for (auto* looks : {&slot->_hasChest, &slot->_cosumed}) {
    GameObject* look = Look(go, looks == &slot->_hasChest ? "Chest" : "Opened");
    // Each of the two looks gets its own icon, and both go into one list without a sprite, so the
    // chest's sprite has to be set on every entry, not just the first.
    slot->_itemIcons.push_back(Child(*look, "Icon", {130, 130})->AddComponent<engine::Image>());
    looks->push_back(look);
  }
  slot->_chestWithUpgradeAvailable = Look(go, "UpgradeAvailable");
  slot->_chestWithoutUpgradeAvailable = Look(go, "NoUpgrade");
}

void BuildStrip(GameObject& go) {
  // The strip fills the place the screen gives it: the slots in a row over the refresh timer.
  TemplateParts::Stretch(go);
  auto* strip = go.AddComponent<DailyChestView>();
  go.AddComponent<TutorialTarget>("UIDailyChest", TutorialTarget::RegisterBehaviour::OnEnable);
  strip->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  // The strip holds no slots at this point; it keeps the prefab and the container to put copies
  // in, so the number of slots is not fixed by this layout.
  strip->_slotViewPrefab = UiPrefab("DailyChestSlot", BuildSlot);
  GameObject* slots = At(go, "Slots", {0, 25}, {900, 170});
  auto* row = slots->AddComponent<engine::HorizontalLayoutGroup>();
  // Counted by the 150 wide looks, five slots take 5 * 150 + 4 * 15 = 810 of the 900 units; six
  // would take 975 and overrun the row.
  row->spacing = 15;
  strip->_slotContainer = &slots->GetTransform();
  strip->_refreshTimer = TemplateParts::TextIn(go, "RefreshTimer", {0, -95}, {900, 45}, 30);
  GameObject* toolTip = At(go, "ToolTip", {0, 160}, {540, 120});
  Fill(*toolTip, {0.05f, 0.05f, 0.05f, 0.9f});
  strip->_toolTip = &toolTip->GetTransform();
  strip->_toolTipText = TemplateParts::FillingText(*toolTip, "Text", TemplateParts::kSmallFont);
  strip->_toolTipText->wordWrap = true;
  toolTip->SetActive(false);
}

std::shared_ptr<const engine::AnimatorController> ChestAnimation() {
  using engine::AnimatorParameterType;
  // Built on the first call and shared by every later one, which is why it is const. Either
  // trigger plays its 0.3 second clip, and the transitions with an exit time then lead back to
  // Idle without a condition, so the chest is ready for the next attempt. The trigger names are
  // plain strings and must match those the caller sets.
  static const auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
      .parameters = {{.name = "Fail", .type = AnimatorParameterType::Trigger},
                     {.name = "Succeed", .type = AnimatorParameterType::Trigger}},
      .states = {{.name = "Idle", .clip = {.name = "Idle", .length = 1, .loop = true}},
                 {.name = "Shake", .clip = {.name = "Shake", .length = 0.3f}},
                 {.name = "Glow", .clip = {.name = "Glow", .length = 0.3f}}},
      .transitions = {{.to = "Shake", .conditions = {{.parameter = "Fail"}}},
                      {.to = "Glow", .conditions = {{.parameter = "Succeed"}}},
                      {.from = "Shake", .to = "Idle", .hasExitTime = true},
                      {.from = "Glow", .to = "Idle", .hasExitTime = true}}});
  return controller;
}

// The opening: the closed chest for a moment, the opened one, then the popup closes.
std::shared_ptr<const engine::AnimatorController> OpenAnimation() {
  // The closed chest stays for 0.5 seconds and the opened one for 0.6 more. Both events must lie
  // within the clip's 1.2 seconds to fire, and since they name their functions by string, a
  // renamed handler has to be renamed here too.
  static const auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
      .states = {{.name = "Open",
                  .clip = {.name = "Open",
                           .length = 1.2f,
                           .events = {{.functionName = "OnAnimationChangeToOpen", .time = 0.5f},
                                      {.functionName = "OnAnimationComplete", .time = 1.1f}}}}}});
  return controller;
}

// One upgrade position: the gem's buy button under its marks, and the video
// offered in its place when no gem is left. The empty-max mark covers the rest.
DailyChestUpgradeStatusView* UpgradePosition(GameObject& popup, int32_t index) {
  // Indices 0 to 3 give x = -337.5, -112.5, 112.5 and 337.5, a centred row with gaps of 30. The
  // start value is right for four positions only; another count needs -(count - 1) * 112.5.
  GameObject* go = At(popup, "Upgrade", {-337.5f + 225.0f * static_cast<float>(index), -180}, {195, 195});
  Fill(*go, {0.22f, 0.22f, 0.28f, 1});
  auto* view = go->AddComponent<DailyChestUpgradeStatusView>();
  auto* buy = go->AddComponent<PurchaseButton>();
  buy->Button = go->AddComponent<engine::Button>();
  buy->TransactionLocation = TransactionLocation::ChestUpgrade;
  // The popup's tooltip says how gems are earned.
  buy->_allowGetMorePopups = false;
  view->_buyUpgrade = buy;
  view->_canPurchase = Mark(*go, "CanPurchase", {0.3f, 0.65f, 0.35f, 1}, "icon_gem");
  // The price is a child of this mark, so it appears and disappears with it.
  buy->_priceText = TextChild(*view->_canPurchase, "Price");
  view->_failed = Mark(*go, "Failed", {0.75f, 0.2f, 0.2f, 1}, "icon_failed");
  view->_failedAnimator = view->_failed->AddComponent<engine::Animator>();
  view->_owned = Mark(*go, "Owned", {0.95f, 0.78f, 0.2f, 1}, "icon_star");
  view->_ownedAnimator = view->_owned->AddComponent<engine::Animator>();
  view->_empty = Mark(*go, "Empty", {0.12f, 0.12f, 0.15f, 1}, "icon_star_empty");
  // As large as the position itself; the other marks are 165 wide and leave a rim of 15 on each
  // side.
  view->_emptyMax = Mark(*go, "EmptyMax", {0.45f, 0.3f, 0.6f, 1}, "icon_star_max", {195, 195});
  // Sits on the position's own object, not on the video button, because the popup's builder
  // fetches it from there.
  auto* video = go->AddComponent<RvDailyChest>();
  video->_button = ButtonChild(*go, "Video");
  RectOf(video->_button->GetGameObject()).SetSizeDelta({165, 165});
  video->_button->GetComponent<engine::Image>()->color = {0.25f, 0.45f, 0.85f, 1};
  video->_button->GetGameObject().SetActive(false);
  return view;
}

void BuildChestPopup(GameObject& go) {
  // Children are placed from the centre, so they have 675 units up and down: the stars reach 570 +
  // 45 = 615, the open button -495 - 82.5 = -577.5.
  RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 1350});
  Fill(go, TemplateParts::kPanelColor);
  auto* popup = go.AddComponent<DailyChestPopup>();
  popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  // The rarity backgrounds, wood to gold, behind the chest.
  const Color rarities[] = {{0.45f, 0.3f, 0.15f, 1}, {0.5f, 0.55f, 0.6f, 1}, {0.6f, 0.4f, 0.2f, 1},
                            {0.75f, 0.78f, 0.82f, 1}, {0.9f, 0.75f, 0.2f, 1}};
  // All backgrounds share one place and start hidden. Their order in the list follows the colours,
  // so inserting a colour shifts the index of those after it.
  for (const Color& color : rarities) {
    GameObject* background = At(go, "ChestBackground", {0, 270}, {480, 480});
    Fill(*background, color);
    background->SetActive(false);
    popup->_chestBackgrounds.emplace_back(background);
  }
  GameObject* chest = At(go, "Chest", {0, 270}, {330, 330});
  auto* view = chest->AddComponent<ItemView>();
  view->_root = &RectOf(*chest);
  view->_icon = Fill(*chest, {1, 1, 1, 1});
  popup->_chestView = view;
  popup->_chestAnimator = chest->AddComponent<engine::Animator>();
  popup->_chestAnimator->SetController(ChestAnimation());
  popup->_chestCenter = &chest->GetTransform();
  // Centres run from -240 to 240 in steps of 120. Unlike the backgrounds, the stars are left
  // active.
  for (int32_t i = 0; i < 5; ++i) {
    GameObject* star = At(go, "Star", {-240 + 120.0f * static_cast<float>(i), 570}, {90, 90});
    Fill(*star, {1, 0.85f, 0.1f, 1});
    popup->_stars.emplace_back(star);
  }
  // Repeats the size and colour of the stars above; change both together.
  popup->_starPrefab = UiPrefab("Star", [](GameObject& star) {
    RectOf(star).SetSizeDelta({90, 90});
    Fill(star, {1, 0.85f, 0.1f, 1});
  });
  popup->_gemCount = TemplateParts::TextIn(go, "Gems", {0, 20}, {600, 60}, TemplateParts::kBodyFont);
  popup->_infoText = TemplateParts::TextIn(go, "Info", {0, -45}, {900, 60}, TemplateParts::kSmallFont);
  for (int32_t i = 0; i < 4; ++i) {
    DailyChestUpgradeStatusView* position = UpgradePosition(go, i);
    popup->_upgrades.emplace_back(position);
    // Both lists are filled from the same object in the same pass, so one index means the same
    // upgrade position in each.
    popup->_rvUpgrades.emplace_back(position->GetGameObject().GetComponent<RvDailyChest>());
  }
  GameObject* open = At(go, "Open", {0, -495}, {450, 165});
  Fill(*open, {0.3f, 0.6f, 0.3f, 1});
  popup->_openChest = open->AddComponent<engine::Button>();
  TemplateParts::FillingText(*open, "Label", 56)->SetText("Open");
  GameObject* toolTip = At(go, "ToolTip", {0, 0}, {540, 120});
  Fill(*toolTip, {0.05f, 0.05f, 0.05f, 0.9f});
  popup->_toolTip = &toolTip->GetTransform();
  popup->_toolTipText = TemplateParts::FillingText(*toolTip, "Text", TemplateParts::kSmallFont);
  popup->_toolTipText->wordWrap = true;
  toolTip->SetActive(false);
}

void BuildOpenAnimationPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({750, 750});
  auto* popup = go.AddComponent<DailyChestOpenAnimationPopup>();
  popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  popup->_chestIcons.emplace_back(Fill(*Child(go, "Chest", {450, 450}), {1, 1, 1, 1}));
  // The animator goes on the root, beside the popup component, as the clip's events call their
  // functions by name.
  go.AddComponent<engine::Animator>()->SetController(OpenAnimation());
}

}  // namespace

namespace DailyChestTemplates {

// Must run before anything asks for the strip by its path.
void RegisterAll() { engine::Templates::Register(IDailyChestStrip::kStripPath, UiPrefab("DailyChestStrip", BuildStrip)); }

std::vector<PopupTemplate> Popups() {
  // The type given to each template is the component its builder adds to the root; keep the two in
  // agreement.
  return {PopupTemplate::Of<DailyChestPopup>(UiPrefab("DailyChestPopup", BuildChestPopup)),
          PopupTemplate::Of<DailyChestOpenAnimationPopup>(UiPrefab("DailyChestOpenAnimationPopup",
                                                                   BuildOpenAnimationPopup))};
}

}  // namespace DailyChestTemplates
