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
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/core/localization/Translator.h"
#include "game/ui/screens/TemplateParts.h"

namespace Items::CollectionTemplates::Parts {

namespace {

using engine::GameObject;
using engine::RectTransform;
using TemplateParts::At;
using TemplateParts::Child;
using TemplateParts::TextChild;

// The sacrifice grid's parts: its scrolling grid of cards and the region a
// selected card is scrolled into.
void FillGrid(UI::SacrificeGrid& grid, GameObject& parent, engine::Vector2 size) {
  // One ScrollGrid supplies both the scroll rect and the cell grid. Callers move the whole list
  // afterwards through _scrollRect, so that field has to be set here.
  ScrollGrid* cells = GearGridChild(parent, size);
  grid._scrollRect = cells->_scrollRect;
  grid._scrollGrid = cells;
  // The region is as wide as the grid but only 80% of its height: a 1080 by 1000 grid gets one of
  // 1080 by 800.
  grid._autoScrollRect = &RectOf(*Child(parent, "AutoScrollRect", {size.x, size.y * 0.8f}));
  // Without a registered card template the prefab field keeps its default value and the rest of
  // the grid is still built.
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) grid._gearViewPrefab = *card;
}

// The selected-amount text and the buy button that says when nothing is selected.
void FillSelection(UI::SacrificeGrid& grid, GameObject& parent, GameObject& textParent, engine::Vector2 buyAt) {
  // The amount goes under textParent rather than parent, so hiding that hint object hides the
  // amount with it, while the buy button stays under parent.
  grid._currentlySelectedAmount = TextChild(textParent, "Text");
  grid._currentlySelectedAmount->fontSize = TemplateParts::kSmallFont;
  GameObject* buy = At(parent, "Buy", buyAt, {260, 100});
  buy->AddComponent<engine::Image>()->color = TemplateParts::kButtonColor;
  auto* purchase = buy->AddComponent<UI::LevelupPurchaseButton>();
  purchase->Button = buy->AddComponent<engine::Button>();
  // The GXP popup's level-up button carries the same id, so a tutorial finds the buy button by one
  // name in either front end. Renaming it means changing both places.
  buy->AddComponent<TutorialTarget>("UILevelup_BuyButton", TutorialTarget::RegisterBehaviour::OnEnable);
  purchase->_priceText = TextChild(*buy, "Price");
  // This child has the button's full size and so covers its whole face, the price included, while
  // it is shown.
  purchase->_noGearSelected = Child(*buy, "NoGear", {260, 100});
  purchase->TransactionLocation = TransactionLocation::UpgradesCards;
  grid._purchaseButton = purchase;
}

// A purchase child of `parent` at `position`.
PurchaseButton* PurchaseAt(GameObject& parent, const char* name, engine::Vector2 position) {
  PurchaseButton* buy = PurchaseChild(parent, name);
  RectOf(buy->GetGameObject()).SetAnchoredPosition(position);
  return buy;
}

// A card of the gear at `position`.
GearView* CardAt(GameObject& parent, engine::Vector2 position) {
  GearView* card = CardChild(parent);
  // CardChild may return null, so the position is set only on a real card and callers can receive
  // null too.
  if (card) RectOf(card->GetGameObject()).SetAnchoredPosition(position);
  return card;
}

// The way back from an upgrade screen, in its top left corner.
engine::Button* CloseButton(GameObject& screen) {
  // Positions count from the screen's centre, so half the size leads to the corner. For a width of
  // 1080, x is 130 - 540 = -410, and the 220 wide button starts 20 units from the left edge. The
  // screen's size must therefore be set before this call.
  const engine::Vector2 size = RectOf(screen).SizeDelta();
  return TemplateParts::LabelledButton(screen, "Close", {130 - size.x / 2, size.y / 2 - 80}, {220, 100}, "l_back");
}

// Builds the popup's rank-up tab and the panel it opens. The tab button is a child of the popup,
// not of the panel, so it can still be tapped while the panel is hidden. The returned module is
// not registered here; the caller adds it to the popup's list.
RankingUpModuleView* BuildRankingUpModule(GameObject& popup) {
  GameObject* go = At(popup, "RankingUp", {0, -300}, {900, 700});
  auto* ranking = go->AddComponent<RankingUpModuleView>();
  ranking->AccessButton = AccessChild(popup, "RankingUpTab", "l_rank_up");
  RectOf(ranking->AccessButton->GetGameObject()).SetAnchoredPosition({200, 130});
  ranking->_toActivate.emplace_back(go);
  ranking->_requirement._levelRequirementText = TemplateParts::TextIn(*go, "Requirement", {0, 250}, {860, 70}, 36);
  ranking->_purchaseRankup = PurchaseAt(*go, "Buy", {0, -50});
  // The buy button and the requirement text go into opposite lists of the requirement, so exactly
  // one of them shows once Show has run.
  ranking->_requirement._activateOnCanRankup.emplace_back(&ranking->_purchaseRankup->GetGameObject());
  ranking->_requirement._activateOnCantRankup.emplace_back(&ranking->_requirement._levelRequirementText->GetGameObject());
  GameObject* stars = At(*go, "Stars", {0, 120}, {600, 100});
  ranking->_deactivateOnMaxRank.emplace_back(stars);
  // The two star roots start empty and split the row evenly: each is 300 wide and centred at -150
  // or 150, so together they fill the 600 wide parent without overlapping.
  ranking->_rootCurrentRankStar = &At(*stars, "Current", {-150, 0}, {300, 40})->GetTransform();
  ranking->_rootRankUpStar = &At(*stars, "Next", {150, 0}, {300, 40})->GetTransform();
  // The message takes the same place and size as the star row. The row is in _deactivateOnMaxRank
  // and the message in _activateOnMaxRank, so they swap; putting both in one list would draw them
  // over each other.
  GameObject* maxRank = At(*go, "MaxRank", {0, 120}, {600, 100});
  TextChild(*maxRank, "Text")->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key =
      "l_max_rank_reached";
  maxRank->SetActive(false);
  ranking->_activateOnMaxRank.emplace_back(maxRank);
  // The panel is built hidden, and its entry in _toActivate is the module's handle for showing it
  // again.
  go->SetActive(false);
  return ranking;
}

// Builds a card with its rarity text as a sibling inside one holder, so moving the holder moves
// both. The text sits 180 units below the card's centre.
GearPreview* PreviewChild(GameObject& parent, engine::Vector2 position) {
  GameObject* previewObject = At(parent, "Preview", position, kCardSize);
  auto* preview = previewObject->AddComponent<GearPreview>();
  preview->_gearView = CardChild(*previewObject);
  preview->_rarity = TemplateParts::TextIn(*previewObject, "Rarity", {0, -180}, {300, 50}, TemplateParts::kSmallFont);
  return preview;
}

}  // namespace

// The sacrifice screen: the preview card, the level-up grid with its buy and
// auto-select buttons, and the rank-up module with the gear and its next rank.
void BuildUpgradeScreen(GameObject& go) {
  // The two modules share one area and are switched by their tabs, while the close button and the
  // preview stay on the screen itself and remain visible for both.
  auto* screen = go.AddComponent<UI::UpgradeScreen>();
  screen->_close = CloseButton(go);
  screen->_preview = PreviewChild(go, {0, 600});

  // Each module takes the screen under the tabs.
  constexpr engine::Vector2 kModuleAt{0, -270}, kModuleSize{1080, 1140};
  GameObject* levelupObject = At(go, "Levelup", kModuleAt, kModuleSize);
  auto* levelup = levelupObject->AddComponent<UI::LevelupModule>();
  levelup->AccessButton = AccessChild(go, "LevelupTab", "l_level");
  // The tab belongs to the screen, so hiding the module leaves it in place. The module area is
  // 1140 high around y -270, so its top edge is at 300, and the tab's centre at 340 lies above it.
  RectOf(levelup->AccessButton->GetGameObject()).SetAnchoredPosition({-200, 340});
  levelup->_toActivate.emplace_back(levelupObject);
  // The hint, the auto-select button and the buy button form one row: they span x -510 to 10, 20
  // to 260 and 270 to 530, leaving 10 units between neighbours. Widening one means moving the
  // others.
  levelup->_rootSelectAmount = At(*levelupObject, "SelectHint", {-250, 500}, {520, 100});
  // The hint object must exist before this call, which dereferences it to put the amount text
  // inside.
  FillSelection(*levelup, *levelupObject, *levelup->_rootSelectAmount, {400, 500});
  levelup->_autoSelect = TemplateParts::LabelledButton(*levelupObject, "AutoSelect", {140, 500}, {240, 90}, "l_auto");
  // This notice occupies the same spot as the selection hint, so the two are alternatives and
  // should not be visible together.
  levelup->_cantLevelup.emplace_back(At(*levelupObject, "CannotLevelup", {-250, 500}, {520, 80}));
  FillGrid(*levelup, *levelupObject, {1080, 1000});
  // FillGrid has to run first, since it sets _scrollRect. Shifted by -60, the 1000 high list spans
  // y -560 to 440, just under the button row, whose lowest edge is at 450.
  RectOf(levelup->_scrollRect->GetGameObject()).SetAnchoredPosition({0, -60});

  GameObject* rankupObject = At(go, "Rankup", kModuleAt, kModuleSize);
  auto* rankup = rankupObject->AddComponent<UI::RankupModule>();
  rankup->AccessButton = AccessChild(go, "RankupTab", "l_rank_up");
  RectOf(rankup->AccessButton->GetGameObject()).SetAnchoredPosition({200, 340});
  rankup->_toActivate.emplace_back(rankupObject);
  rankup->_requirement._levelRequirementText =
      TemplateParts::TextIn(*rankupObject, "Requirement", {0, 450}, {900, 70}, 36);
  rankup->_purchaseRankup = PurchaseAt(*rankupObject, "Buy", {0, 330});
  // As in the popup's rank-up module, the purchase and the text sit in opposite lists, so the
  // level check swaps them.
  rankup->_requirement._activateOnCanRankup.emplace_back(&rankup->_purchaseRankup->GetGameObject());
  rankup->_requirement._activateOnCantRankup.emplace_back(&rankup->_requirement._levelRequirementText->GetGameObject());
  rankup->_gearView = CardAt(*rankupObject, {-250, 0});
  rankup->_gearViewEvolved = CardAt(*rankupObject, {250, 0});
  // The single card for a gear at its last rank is wrapped in its own object, so one entry in
  // _activateOnMaxRank switches it whole. It is centred between the current and the next-rank
  // card.
  GameObject* maxRank = At(*rankupObject, "MaxRank", {0, 0}, kCardSize);
  rankup->_maxRankGearView = CardChild(*maxRank);
  rankup->_activateOnMaxRank.emplace_back(maxRank);
  // Both panels are hidden only after they are fully built; each is listed in its own module's
  // _toActivate. _default names the level-up module as the one to start with.
  levelupObject->SetActive(false);
  rankupObject->SetActive(false);
  screen->_modules = {levelup, rankup};
  screen->_default = levelup;
}

// Builds the level-up screen without tabs. The screen object is itself the sacrifice grid, so the
// helpers that fill the level-up module fill it directly. The size is set first because the close
// button's position is computed from it.
void BuildLevelupScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kTabScreenSize);
  auto* screen = go.AddComponent<GearLevelupScreen>();
  screen->_close = CloseButton(go);
  screen->_gearPreview = PreviewChild(go, {0, 560});
  GameObject* hint = At(go, "SelectAmount", {-250, 300}, {520, 100});
  FillSelection(*screen, go, *hint, {400, 300});
  FillGrid(*screen, go, {1080, 1100});
  RectOf(screen->_scrollRect->GetGameObject()).SetAnchoredPosition({0, -290});
}

// Builds the rank-up screen without tabs: the gear beside its next rank, the change of maximum
// level and the stat rows. As on the level-up screen, the size must come before the close button.
void BuildRankupScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kTabScreenSize);
  auto* screen = go.AddComponent<GearRankupScreen>();
  screen->_close = CloseButton(go);
  screen->_requirement._levelRequirementText = TemplateParts::TextIn(go, "Requirement", {0, 620}, {900, 70}, 36);
  screen->_purchaseRankup = PurchaseAt(go, "Buy", {0, 500});
  screen->_requirement._activateOnCanRankup.emplace_back(&screen->_purchaseRankup->GetGameObject());
  screen->_requirement._activateOnCantRankup.emplace_back(&screen->_requirement._levelRequirementText->GetGameObject());
  screen->_gearView = CardAt(go, {-250, 200});
  screen->_gearViewEvolved = CardAt(go, {250, 200});
  GameObject* levels = At(go, "Levels", {0, -20}, {400, 60});
  auto* upgradeLevel = levels->AddComponent<MaxLevelView>();
  upgradeLevel->_currentLevel = TemplateParts::TextIn(*levels, "Current", {-100, 0}, {200, 60}, 38);
  upgradeLevel->_maxLevel = TemplateParts::TextIn(*levels, "Max", {100, 0}, {200, 60}, 38);
  screen->_upgradeLevel = upgradeLevel;
  GameObject* stats = At(go, "Stats", {0, -380}, {900, 400});
  // Rows are placed from the top at y 150, 50, -50 and -150. Each is 80 high, so 20 units separate
  // them and the block spans 190 to -190 within its 400 high parent. A fifth row would fall
  // outside it.
  float y = 150;
  for (const char* name : {"Stat0", "Stat1", "Stat2", "Stat3"}) {
    GameObject* rowObject = At(*stats, name, {0, y}, {900, 80});
    y -= 100;
    auto* row = rowObject->AddComponent<StatRankupView>();
    row->Root = &RectOf(*rowObject);
    // The columns run from left to right without overlapping: icon -440 to -380, name -360 to 40,
    // current value 50 to 250, upgraded value 250 to 430, inside a row reaching 450 on each side.
    row->_icon = At(*rowObject, "Icon", {-410, 0}, {60, 60})->AddComponent<engine::Image>();
    row->_name = TemplateParts::TextIn(*rowObject, "Name", {-160, 0}, {400, 60}, 36);
    row->_name->alignment = engine::Text::Alignment::Left;
    row->_value = TemplateParts::TextIn(*rowObject, "Value", {150, 0}, {200, 60}, 36);
    row->_upgradeValue = TemplateParts::TextIn(*rowObject, "UpgradeValue", {340, 0}, {180, 60}, 36);
    // Rows start hidden, so one that is never filled shows no placeholder text. The list order
    // below is the display order from top to bottom.
    rowObject->SetActive(false);
    screen->_statRankupViews.emplace_back(row);
  }
}

void BuildUpgradePopup(GameObject& go) {
  RectOf(go).SetSizeDelta({900, 1400});
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<GearUpgradePopup>();
  popup->_close = TemplateParts::LabelledButton(go, "Close", {340, 630}, {180, 90}, "l_close");
  // LabelledButton hands back the new label through this pointer and the next call overwrites it,
  // so each SetText has to follow its own button directly.
  engine::Text* arrow = nullptr;
  popup->_nextGear = TemplateParts::LabelledButton(go, "Next", {380, 380}, {90, 150}, "", &arrow, 50);
  arrow->SetText(">");
  popup->_prevGear = TemplateParts::LabelledButton(go, "Previous", {-380, 380}, {90, 150}, "", &arrow, 50);
  arrow->SetText("<");
  GameObject* preview = At(go, "Preview", {0, 380}, kCardSize);
  auto* view = preview->AddComponent<UpgradeGearView>();
  // When the card template is not registered, _view stays empty and the popup is still built
  // around it.
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    view->_view = engine::Instantiate<GearView>(*card, &preview->GetTransform());
  popup->_view = view;
  GameObject* moduleObject = At(go, "LevelingUp", {0, -300}, {900, 700});
  auto* leveling = moduleObject->AddComponent<LevelingUpModuleView>();
  leveling->AccessButton = AccessChild(go, "LevelingUpTab", "l_level");
  RectOf(leveling->AccessButton->GetGameObject()).SetAnchoredPosition({-200, 130});
  leveling->_toActivate.emplace_back(moduleObject);
  // The slider spans x -300 to 300 and the minus and plus buttons begin at 335 on either side,
  // which leaves 35 units between them.
  GameObject* sliderObject = At(*moduleObject, "Slider", {0, 200}, {600, 60});
  sliderObject->AddComponent<engine::Image>()->color = {0.3f, 0.3f, 0.36f, 1};
  leveling->_slider = sliderObject->AddComponent<engine::Slider>();
  leveling->_minusBtn = TemplateParts::LabelledButton(*moduleObject, "Minus", {-380, 200}, {90, 90}, "", &arrow, 50);
  arrow->SetText("-");
  leveling->_plusBtn = TemplateParts::LabelledButton(*moduleObject, "Plus", {380, 200}, {90, 90}, "", &arrow, 50);
  arrow->SetText("+");
  leveling->_levelupAmount = TemplateParts::TextIn(*moduleObject, "Amount", {0, 100}, {600, 60}, TemplateParts::kBodyFont);
  leveling->_purchaseLevelup = PurchaseAt(*moduleObject, "Buy", {0, -50});
  // The level-up tutorial's buy button, whichever front end is on.
  leveling->_purchaseLevelup->GetGameObject().AddComponent<TutorialTarget>("UILevelup_BuyButton",
                                                                          TutorialTarget::RegisterBehaviour::OnEnable);
  // The buy button and the notice below share the position {0, -50} and belong to opposite lists,
  // so whether a level-up is possible decides which one is seen.
  leveling->_activateOnCanLevelup.emplace_back(&leveling->_purchaseLevelup->GetGameObject());
  GameObject* cannot = At(*moduleObject, "CannotLevelup", {0, -50}, {600, 100});
  leveling->_activateOnCantLevelup.emplace_back(cannot);
  popup->_modules.emplace_back(leveling);
  // The builder attaches both the panel and its tab to the popup, at x 200 opposite the level-up
  // tab at -200, so only the registration is left to do here.
  popup->_modules.emplace_back(BuildRankingUpModule(go));
  popup->_default = leveling;
}

// Builds the confirmation for breaking a gear: the card, three lines of text 80 units apart, and
// the two answers. The buttons span x -330 to -30 and 30 to 330, so 60 units keep cancel and break
// apart.
void BuildBreakPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({800, 900});
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<BreakGearPopup>();
  popup->_gearView = CardAt(go, {0, 220});
  popup->_refundQuestion = TemplateParts::TextIn(go, "Question", {0, 0}, {740, 70}, TemplateParts::kBodyFont);
  popup->_refundInfo = TemplateParts::TextIn(go, "Info", {0, -80}, {740, 70}, TemplateParts::kSmallFont);
  // The explanation may be longer than one line of its 740 wide box, so it wraps instead of
  // running on.
  popup->_refundInfo->wordWrap = true;
  popup->_refund = TemplateParts::TextIn(go, "Refund", {0, -160}, {740, 60}, 38);
  popup->_cancel = TemplateParts::LabelledButton(go, "Cancel", {-180, -340}, {300, 100}, "l_cancel");
  popup->_break = TemplateParts::LabelledButton(go, "Break", {180, -340}, {300, 100}, "l_break");
}

}  // namespace Items::CollectionTemplates::Parts
