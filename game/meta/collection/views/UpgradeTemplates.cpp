// The upgrade screens and popups of the deck tab: the sacrifice screen with
// its two modules, the standalone level-up and rank-up screens, the GXP
// upgrade popup with its level-up and rank-up modules, and the break popup.
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/meta/collection/upgrade/StandaloneScreens.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionTemplateParts.h"
#include "game/meta/collection/views/CollectionTemplates.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace Items::CollectionTemplates::Parts {

namespace {

using engine::GameObject;
using engine::RectTransform;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::TextChild;

// The sacrifice grid's parts: its scrolling grid of cards and the region a
// selected card is scrolled into.
void FillGrid(UI::SacrificeGrid& grid, GameObject& parent, engine::Vector2 size) {
  ScrollGrid* cells = GearGridChild(parent, size);
  grid._scrollRect = cells->_scrollRect;
  grid._scrollGrid = cells;
  grid._autoScrollRect = &RectOf(*Child(parent, "AutoScrollRect", {size.x, size.y * 0.8f}));
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) grid._gearViewPrefab = *card;
}

// The selected-amount text and the buy button that says when nothing is selected.
void FillSelection(UI::SacrificeGrid& grid, GameObject& parent, GameObject& textParent) {
  grid._currentlySelectedAmount = TextChild(textParent, "Text");
  GameObject* buy = Child(parent, "Buy", {280, 100});
  buy->AddComponent<engine::Image>();
  auto* purchase = buy->AddComponent<UI::LevelupPurchaseButton>();
  purchase->Button = buy->AddComponent<engine::Button>();
  buy->AddComponent<TutorialTarget>("UILevelup_BuyButton", TutorialTarget::RegisterBehaviour::OnEnable);
  purchase->_priceText = TextChild(*buy, "Price");
  purchase->_noGearSelected = Child(*buy, "NoGear", {280, 100});
  purchase->TransactionLocation = TransactionLocation::UpgradesCards;
  grid._purchaseButton = purchase;
}

RankingUpModuleView* BuildRankingUpModule(GameObject& popup) {
  GameObject* go = Child(popup, "RankingUp", {900, 500});
  auto* ranking = go->AddComponent<RankingUpModuleView>();
  ranking->AccessButton = AccessChild(popup, "RankingUpTab");
  ranking->_toActivate.emplace_back(go);
  ranking->_requirement._levelRequirementText = TextChild(*go, "Requirement");
  ranking->_purchaseRankup = PurchaseChild(*go, "Buy");
  ranking->_requirement._activateOnCanRankup.emplace_back(&ranking->_purchaseRankup->GetGameObject());
  ranking->_requirement._activateOnCantRankup.emplace_back(&ranking->_requirement._levelRequirementText->GetGameObject());
  GameObject* stars = Child(*go, "Stars", {600, 100});
  ranking->_deactivateOnMaxRank.emplace_back(stars);
  ranking->_rootCurrentRankStar = &Child(*stars, "Current", {300, 40})->GetTransform();
  ranking->_rootRankUpStar = &Child(*stars, "Next", {300, 40})->GetTransform();
  GameObject* maxRank = Child(*go, "MaxRank", {600, 100});
  TextChild(*maxRank, "Text");
  maxRank->SetActive(false);
  ranking->_activateOnMaxRank.emplace_back(maxRank);
  go->SetActive(false);
  return ranking;
}

GearPreview* PreviewChild(GameObject& parent) {
  GameObject* previewObject = Child(parent, "Preview", kCardSize);
  auto* preview = previewObject->AddComponent<GearPreview>();
  preview->_gearView = CardChild(*previewObject);
  preview->_rarity = TextChild(*previewObject, "Rarity");
  return preview;
}

}  // namespace

// The sacrifice screen: the preview card, the level-up grid with its buy and
// auto-select buttons, and the rank-up module with the gear and its next rank.
void BuildUpgradeScreen(GameObject& go) {
  auto* screen = go.AddComponent<UI::UpgradeScreen>();
  screen->_close = ButtonChild(go, "Close");
  screen->_preview = PreviewChild(go);

  GameObject* levelupObject = Child(go, "Levelup", {1080, 1300});
  auto* levelup = levelupObject->AddComponent<UI::LevelupModule>();
  levelup->AccessButton = AccessChild(go, "LevelupTab");
  levelup->_toActivate.emplace_back(levelupObject);
  levelup->_rootSelectAmount = Child(*levelupObject, "SelectHint", {600, 80});
  FillSelection(*levelup, *levelupObject, *levelup->_rootSelectAmount);
  levelup->_autoSelect = ButtonChild(*levelupObject, "AutoSelect");
  levelup->_cantLevelup.emplace_back(Child(*levelupObject, "CannotLevelup", {600, 80}));
  FillGrid(*levelup, *levelupObject, {1080, 1000});

  GameObject* rankupObject = Child(go, "Rankup", {1080, 1300});
  auto* rankup = rankupObject->AddComponent<UI::RankupModule>();
  rankup->AccessButton = AccessChild(go, "RankupTab");
  rankup->_toActivate.emplace_back(rankupObject);
  rankup->_requirement._levelRequirementText = TextChild(*rankupObject, "Requirement");
  rankup->_purchaseRankup = PurchaseChild(*rankupObject, "Buy");
  rankup->_requirement._activateOnCanRankup.emplace_back(&rankup->_purchaseRankup->GetGameObject());
  rankup->_requirement._activateOnCantRankup.emplace_back(&rankup->_requirement._levelRequirementText->GetGameObject());
  rankup->_gearView = CardChild(*rankupObject);
  rankup->_gearViewEvolved = CardChild(*rankupObject);
  GameObject* maxRank = Child(*rankupObject, "MaxRank", kCardSize);
  rankup->_maxRankGearView = CardChild(*maxRank);
  rankup->_activateOnMaxRank.emplace_back(maxRank);
  levelupObject->SetActive(false);
  rankupObject->SetActive(false);
  screen->_modules = {levelup, rankup};
  screen->_default = levelup;
}

void BuildLevelupScreen(GameObject& go) {
  RectOf(go).SetSizeDelta({1080, 1920});
  auto* screen = go.AddComponent<GearLevelupScreen>();
  screen->_close = ButtonChild(go, "Close");
  screen->_gearPreview = PreviewChild(go);
  GameObject* hint = Child(go, "SelectAmount", {600, 80});
  FillSelection(*screen, go, *hint);
  FillGrid(*screen, go, {1080, 1200});
}

void BuildRankupScreen(GameObject& go) {
  RectOf(go).SetSizeDelta({1080, 1920});
  auto* screen = go.AddComponent<GearRankupScreen>();
  screen->_close = ButtonChild(go, "Close");
  screen->_requirement._levelRequirementText = TextChild(go, "Requirement");
  screen->_purchaseRankup = PurchaseChild(go, "Buy");
  screen->_requirement._activateOnCanRankup.emplace_back(&screen->_purchaseRankup->GetGameObject());
  screen->_requirement._activateOnCantRankup.emplace_back(&screen->_requirement._levelRequirementText->GetGameObject());
  screen->_gearView = CardChild(go);
  screen->_gearViewEvolved = CardChild(go);
  GameObject* levels = Child(go, "Levels", {400, 60});
  auto* upgradeLevel = levels->AddComponent<MaxLevelView>();
  upgradeLevel->_currentLevel = TextChild(*levels, "Current");
  upgradeLevel->_maxLevel = TextChild(*levels, "Max");
  screen->_upgradeLevel = upgradeLevel;
  GameObject* stats = Child(go, "Stats", {900, 400});
  for (const char* name : {"Stat0", "Stat1", "Stat2", "Stat3"}) {
    GameObject* rowObject = Child(*stats, name, {900, 80});
    auto* row = rowObject->AddComponent<StatRankupView>();
    row->Root = &RectOf(*rowObject);
    row->_icon = Child(*rowObject, "Icon", {60, 60})->AddComponent<engine::Image>();
    row->_name = TextChild(*rowObject, "Name");
    row->_value = TextChild(*rowObject, "Value");
    row->_upgradeValue = TextChild(*rowObject, "UpgradeValue");
    rowObject->SetActive(false);
    screen->_statRankupViews.emplace_back(row);
  }
}

void BuildUpgradePopup(GameObject& go) {
  RectOf(go).SetSizeDelta({900, 1400});
  go.AddComponent<engine::Image>();
  auto* popup = go.AddComponent<GearUpgradePopup>();
  popup->_close = ButtonChild(go, "Close");
  popup->_nextGear = ButtonChild(go, "Next");
  popup->_prevGear = ButtonChild(go, "Previous");
  GameObject* preview = Child(go, "Preview", kCardSize);
  auto* view = preview->AddComponent<UpgradeGearView>();
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    view->_view = engine::Instantiate<GearView>(*card, &preview->GetTransform());
  popup->_view = view;
  GameObject* moduleObject = Child(go, "LevelingUp", {900, 500});
  auto* leveling = moduleObject->AddComponent<LevelingUpModuleView>();
  leveling->AccessButton = AccessChild(go, "LevelingUpTab");
  leveling->_toActivate.emplace_back(moduleObject);
  GameObject* sliderObject = Child(*moduleObject, "Slider", {600, 60});
  leveling->_slider = sliderObject->AddComponent<engine::Slider>();
  leveling->_minusBtn = ButtonChild(*moduleObject, "Minus");
  leveling->_plusBtn = ButtonChild(*moduleObject, "Plus");
  leveling->_levelupAmount = TextChild(*moduleObject, "Amount");
  leveling->_purchaseLevelup = PurchaseChild(*moduleObject, "Buy");
  // The level-up tutorial's buy button, whichever front end is on.
  leveling->_purchaseLevelup->GetGameObject().AddComponent<TutorialTarget>("UILevelup_BuyButton",
                                                                          TutorialTarget::RegisterBehaviour::OnEnable);
  leveling->_activateOnCanLevelup.emplace_back(&leveling->_purchaseLevelup->GetGameObject());
  GameObject* cannot = Child(*moduleObject, "CannotLevelup", {600, 100});
  leveling->_activateOnCantLevelup.emplace_back(cannot);
  popup->_modules.emplace_back(leveling);
  popup->_modules.emplace_back(BuildRankingUpModule(go));
  popup->_default = leveling;
}

void BuildBreakPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({800, 900});
  go.AddComponent<engine::Image>();
  auto* popup = go.AddComponent<BreakGearPopup>();
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    popup->_gearView = engine::Instantiate<GearView>(*card, &go.GetTransform());
  popup->_refundQuestion = TextChild(go, "Question");
  popup->_refundInfo = TextChild(go, "Info");
  popup->_refund = TextChild(go, "Refund");
  popup->_cancel = ButtonChild(go, "Cancel");
  popup->_break = ButtonChild(go, "Break");
}

}  // namespace Items::CollectionTemplates::Parts
