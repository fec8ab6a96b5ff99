/*
 * Registers prefabs for reward cells, rarity frames, get-more options and popups, each as a path
 * with a builder that puts the objects together in code. RegisterAll registers the options and
 * popups first, then reads the JSON asset for the cells and frames. AddPopups later looks the
 * popups up by path, so it has to run after RegisterAll. The builders set the public fields of the
 * view components, which stand in for references wired in an editor.
 */
#include "game/items/views/ItemViewTemplates.h"

#include <algorithm>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemAssets.h"
#include "game/items/chapters/ChapterRewardsPopUpSequenceItem.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/core/localization/Translator.h"
#include "game/items/getmore/CurrencyShopShortcut.h"
#include "game/items/getmore/GetCurrencyPopup.h"
#include "game/items/getmore/OptionViews.h"
#include "game/items/views/RewardPopup.h"
#include "game/items/views/RewardView.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

struct RewardViewEntry {
  std::string Path;
  float Width = 140;
  float Height = 160;
  std::string AmountFormat = "{0}";
  int32_t Decimals = 1;
  bool Badge = false;
  // Ties the asset's keys to the members; a new member needs its entry here to be read.
  static constexpr auto Fields() {
    using engine::json::Field;
    using E = RewardViewEntry;
    return std::tuple{Field("Path", &E::Path),         Field("Width", &E::Width),
                      Field("Height", &E::Height),     Field("AmountFormat", &E::AmountFormat),
                      Field("Decimals", &E::Decimals), Field("Badge", &E::Badge)};
  }
};

struct RarityFrameEntry {
  std::string Path;
  std::string Sprite;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("Path", &RarityFrameEntry::Path),
                      engine::json::Field("Sprite", &RarityFrameEntry::Sprite)};
  }
};

struct TemplatesAsset {
  std::vector<RewardViewEntry> RewardViews;
  std::vector<RarityFrameEntry> RarityFrames;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("RewardViews", &TemplatesAsset::RewardViews),
                      engine::json::Field("RarityFrames", &TemplatesAsset::RarityFrames)};
  }
};

// Designer values of the popups: seconds of real time and the scale a new
// reward grows from.
constexpr float kCloseButtonDelay = 1.0f;
constexpr float kRewardApparitionDelay = 0.15f;
// Grows in x and y only; z stays at 1.
constexpr engine::Vector3 kRewardScaleFrom{0.3f, 0.3f, 1};

using engine::GameObject;

using TemplateParts::At;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::LabelledButton;
using TemplateParts::TextChild;
using TemplateParts::TextIn;
using TemplateParts::UiPrefab;

// An item's cell: its icon on a tile, under the rarity's frame when the
// item has a rarity.
ItemView* ItemViewChild(GameObject& parent, engine::Vector2 position, float side) {
  GameObject* go = TemplateParts::At(parent, "Item", position, {side, side});
  auto* view = go->AddComponent<ItemView>();
  view->_root = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->_background = TemplateParts::Fill(*go, TemplateParts::kCellColor);
  GameObject* icon = Child(*go, "Icon");
  // The inset is a tenth of the side given here, 20 for a cell of 200. It is worked out once and
  // does not follow a later resize of the cell.
  TemplateParts::Stretch(*icon, side / 10);
  view->_icon = icon->AddComponent<engine::Image>();
  return view;
}

// A way of getting a missing item, in the get-more popup's list.
constexpr engine::Vector2 kOptionSize{640, 120};

// The band along a reward cell's foot that its amount takes.
constexpr float kAmountBand = 44;

void RegisterRewardView(const RewardViewEntry& entry) {
  // The object is named after the last part of the path: "A/B/Coin" gives "Coin". Without a slash,
  // rfind returns npos, adding 1 wraps to 0 and the whole path is the name. The entry is captured
  // by copy because the asset it comes from is a local of RegisterAll.
  engine::Templates::Register(entry.Path, UiPrefab(entry.Path.substr(entry.Path.rfind('/') + 1), [entry](GameObject& go) {
    static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta({entry.Width, entry.Height});
    auto* view = go.AddComponent<RewardView>();
    view->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    // The item over the amount, both following the cell's size when a view
    // resizes it. A rarity's frame stretches the item over its parent: the
    // item's own area, which leaves the amount's band clear.
    GameObject* area = TemplateParts::Stretched(go, "ItemArea");
    engine::RectTransform& areaRect = TemplateParts::RectOf(*area);
    // Under stretched anchors the size is relative to the parent: a cell 160 high leaves 160 - 44
    // = 116 for the item. Moving the area up by half the band, 22, keeps its top on the cell's top
    // and frees the whole 44 at the foot.
    areaRect.SetSizeDelta({0, -kAmountBand});
    areaRect.SetAnchoredPosition({0, kAmountBand / 2});
    // The largest square that fits the area: with the default 140 by 160 it is min(140, 116) =
    // 116.
    view->_itemView = ItemViewChild(*area, {0, 0}, std::min(entry.Width, entry.Height - kAmountBand));
    // Replaces the fixed size just given, so the item follows its area; the side computed above
    // then matters only for the icon's inset.
    TemplateParts::Stretch(view->_itemView->GetGameObject());
    view->_amount = TemplateParts::TextChild(go, "Amount");
    view->_amount->fontSize = 30;
    engine::RectTransform& amount = TemplateParts::RectOf(view->_amount->GetGameObject());
    // Anchored along the bottom edge with the pivot at its foot, so the width follows the cell
    // while the height stays at the band's 44.
    amount.SetAnchors({0, 0}, {1, 0});
    amount.SetPivot({0.5f, 0});
    amount.SetSizeDelta({0, kAmountBand});
    amount.SetAnchoredPosition({0, 0});
    view->_amountFormating = entry.AmountFormat;
    view->_decimals = entry.Decimals;
    if (entry.Badge) {
      GameObject* badge = TemplateParts::Child(go, "Multiplier", {40, 40});
      // Pinned to the top right corner. The badge is 40 wide, so an offset of 20 inwards on both
      // axes lays its outer edges on the cell's edges.
      TemplateParts::RectOf(*badge).SetAnchors({1, 1}, {1, 1});
      TemplateParts::RectOf(*badge).SetAnchoredPosition({-20, -20});
      view->_isMultiplayable = badge;
    }
  }));
}

// A way of getting a missing item: a button across the cell saying where it leads.
template <class View>
void RegisterOption(const char* type, const char* key) {
  // The builder keeps the key as a bare pointer, so callers must pass text that outlives the
  // prefab, such as the string literals in RegisterAll. The type is copied into the path and must
  // match the name the options are looked up by.
  engine::Templates::Register(std::string("Views/GetMore/") + type, UiPrefab(type, [key](GameObject& go) {
    static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta(kOptionSize);
    engine::Button* action = LabelledButton(go, "Action", {0, 0}, kOptionSize, key);
    // Any View used here must be a component with an _actionButton field.
    go.AddComponent<View>()->_actionButton = action;
  }));
}

// A popup's panel of `size`, fading with its canvas group.
template <class P>
P* PopupPanel(GameObject& go, engine::Vector2 size) {
  // P must be a component with a _canvasGroup field. The caller adds the contents afterwards, as
  // children placed relative to this panel.
  TemplateParts::RectOf(go).SetSizeDelta(size);
  TemplateParts::Fill(go, TemplateParts::kPanelColor);
  auto* popup = go.AddComponent<P>();
  popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  return popup;
}

// A title along a panel's top, the translation of `key`.
void Title(GameObject& panel, const char* key, float y) {
  engine::Text* title = TextIn(panel, "Title", {0, y}, {TemplateParts::kPopupWidth - 60, 90}, TemplateParts::kTitleFont);
  // The text is left to the translator, which gets only the key.
  title->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = key;
}

// A centred row of reward cells.
GameObject* RewardRow(GameObject& panel, const char* name, float y) {
  GameObject* row = At(panel, name, {0, y}, {TemplateParts::kPopupWidth - 60, 260});
  TemplateParts::CentredRow(*row, 20);
  return row;
}

void BuildRewardPopup(GameObject& go) {
  auto* popup = PopupPanel<RewardPopup>(go, {TemplateParts::kPopupWidth, 760});
  Title(go, "l_rewards", 290);
  popup->_rewardContainer = &RewardRow(go, "Rewards", 40)->GetTransform();
  popup->_closeBtn = LabelledButton(go, "Close", {0, -270}, {360, TemplateParts::kButtonHeight}, "Q_Claim_btn");
  // Inactive from the start, so that no tap can close the popup before the button is activated;
  // the delay for that is handed over on the next line.
  popup->_closeBtn->GetGameObject().SetActive(false);
  popup->_closeBtnActivateDelay = kCloseButtonDelay;
  popup->_rewardApparitionDelay = kRewardApparitionDelay;
  popup->_rewardAnimScaleFrom = kRewardScaleFrom;
}

// Closed by a tap on its backdrop.
void BuildChestRewardPopup(GameObject& go) {
  auto* popup = PopupPanel<ChestRewardPopup>(go, {TemplateParts::kPopupWidth, 700});
  Title(go, "l_chapter_chest", 260);
  popup->_container = &RewardRow(go, "Drops", 20)->GetTransform();
  TextIn(go, "Hint", {0, -270}, {TemplateParts::kPopupWidth - 60, 60}, TemplateParts::kSmallFont)
      ->GetGameObject()
      .AddComponent<Orvane::Distribution::Translator>()
      ->key = "l_tap_to_close";
}

// The missing currency at the top, the ways of getting it under it, and the
// diamonds it can be bought with at the bottom.
void BuildGetCurrencyPopup(GameObject& go) {
  auto* popup = PopupPanel<GetCurrencyPopup>(go, {TemplateParts::kPopupWidth, 1340});
  popup->_settings = GetItemSO::LoadAsset();
  popup->_itemView = ItemViewChild(go, {0, 500}, 200);
  popup->_notEnough = TextIn(go, "NotEnough", {0, 340}, {TemplateParts::kPopupWidth - 60, 80}, TemplateParts::kTitleFont);
  // Room for three options: 3 * 120 plus two gaps of 20 make 400 of the 440. A fourth would need
  // 540 and run over the neighbouring parts.
  GameObject* options = At(go, "Options", {0, 50}, {kOptionSize.x, 440});
  TemplateParts::CentredColumn(*options, 20);
  popup->_optionsRoot = &options->GetTransform();
  GameObject* conversion = At(go, "Conversion", {0, -310}, {TemplateParts::kPopupWidth - 60, 200});
  // The texts and the button created under this object are shown and hidden with it, so the popup
  // needs to list only the parent.
  popup->_conversionObjects.emplace_back(conversion);
  popup->_getMoreWith = TextIn(*conversion, "GetMoreWith", {0, 60}, {860, 60}, TemplateParts::kBodyFont);
  popup->_owned = TextIn(*conversion, "Owned", {-270, -40}, {280, 80}, TemplateParts::kBodyFont);
  engine::Text* price = nullptr;
  // The label starts empty and comes back through the last argument, so the popup can write the
  // price itself.
  popup->_getWith = LabelledButton(*conversion, "GetWith", {200, -40}, {420, TemplateParts::kButtonHeight}, "", &price);
  popup->_getWithText = price;
  // Beside the diamonds owned: the way to the diamonds' section of the shop.
  engine::Text* plus = nullptr;
  // A child of the panel, not of the conversion object, so hiding that object leaves the shortcut
  // as it is. Its y of -350 matches the row inside the conversion, -310 - 40. In x it spans -115
  // to -25, between the owned amount, which ends at -130, and the buy button, which starts at -10;
  // moving one of them means moving the others.
  popup->_diamondShortcut = LabelledButton(go, "DiamondShortcut", {-70, -350}, {90, 90}, "", &plus, 56);
  plus->SetText("+");
  auto* shortcut = popup->_diamondShortcut->GetGameObject().AddComponent<CurrencyShopShortcut>();
  shortcut->_button = popup->_diamondShortcut;
  // Looked up when the builder runs: without a currency service at that moment the shortcut's
  // currency is not set here.
  if (const auto* currencies = CurrencyServiceExtensions::Find()) shortcut->_currency = currencies->Get(ItemNames::Diamonds);
  popup->_goBack = LabelledButton(go, "Back", {0, -570}, {300, TemplateParts::kButtonHeight}, "l_back");
}

void RegisterPopups() {
  engine::Templates::Register("Views/PopUps/RewardPopup", UiPrefab("RewardPopup", BuildRewardPopup));
  engine::Templates::Register("Views/PopUps/RewardsPopup", UiPrefab("RewardsPopup", [](GameObject& go) {
    auto* popup = go.AddComponent<RewardsPopup>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    popup->_gridRoot = &Child(go, "Grid", {900, 600})->GetTransform();
    // The line prefab goes straight to the popup and is not registered under a path, so it cannot
    // be found through Templates.
    popup->_itemViewPrefab = UiPrefab("RewardLine", [](GameObject& line) {
      auto* setter = line.AddComponent<TextAndImageSetter>();
      setter->_image = Child(line, "Icon")->AddComponent<engine::Image>();
      setter->_text = TextChild(line, "Amount");
    });
  }));
  engine::Templates::Register("Views/PopUps/ChestRewardPopup", UiPrefab("ChestRewardPopup", BuildChestRewardPopup));
  engine::Templates::Register("Views/PopUps/ChapterRewardsPopupController",
                              UiPrefab("ChapterRewardsPopupController", [](GameObject& go) {
                                auto* popup = go.AddComponent<ChapterRewardsPopupController>();
                                popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
                                popup->_collectButton = ButtonChild(go, "Collect");
                              }));
  engine::Templates::Register("Views/PopUps/GetCurrencyPopup", UiPrefab("GetCurrencyPopup", BuildGetCurrencyPopup));
}

template <class P>
void AddPopup(PopupDictionnarySO& dictionary, const char* type) {
  // A path without a template is skipped silently, so a misspelt type only shows as a popup absent
  // from the dictionary.
  if (const engine::Prefab* prefab = engine::Templates::Find(std::string("Views/PopUps/") + type))
    dictionary.Popups.push_back(PopupTemplate::Of<P>(*prefab));
}

}  // namespace

namespace ItemViewTemplates {

bool RegisterAll(const std::string& resourcePath) {
  RegisterOption<CompleteLevelOptionView>("CompleteLevelOptionView", "l_get_more_level");
  RegisterOption<QuestOptionView>("QuestOptionView", "l_get_more_quests");
  RegisterOption<ShopItemOptionView>("ShopItemOptionView", "l_get_more_shop");
  // Registered by hand because this view takes a purchase button and a price text where
  // RegisterOption fills an _actionButton.
  engine::Templates::Register("Views/GetMore/ConvertOptionView", UiPrefab("ConvertOptionView", [](GameObject& go) {
    static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta(kOptionSize);
    auto* view = go.AddComponent<ConvertOptionView>();
    engine::Text* price = nullptr;
    view->_purchaseButton = LabelledButton(go, "Purchase", {0, 0}, kOptionSize, "", &price);
    view->_text = price;
  }));
  RegisterPopups();

  TemplatesAsset asset = ItemAssets::Read<TemplatesAsset>(resourcePath);
  // The test looks at the cells alone: an asset that lists frames but no cells registers no frames
  // either.
  if (asset.RewardViews.empty()) return false;
  for (const RewardViewEntry& entry : asset.RewardViews) RegisterRewardView(entry);
  // The frames share one object name and differ by path and sprite. The sprite is copied into the
  // builder, which then does not depend on the local asset.
  for (const RarityFrameEntry& entry : asset.RarityFrames)
    engine::Templates::Register(entry.Path, UiPrefab("RewardBG", [sprite = entry.Sprite](GameObject& go) {
      go.AddComponent<engine::Image>()->sprite = sprite;
    }));
  return true;
}

// Each name must equal the last part of a path in RegisterPopups, and the template argument must
// be the component its builder adds.
void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<RewardPopup>(dictionary, "RewardPopup");
  AddPopup<RewardsPopup>(dictionary, "RewardsPopup");
  AddPopup<ChestRewardPopup>(dictionary, "ChestRewardPopup");
  AddPopup<GetCurrencyPopup>(dictionary, "GetCurrencyPopup");
  AddPopup<ChapterRewardsPopupController>(dictionary, "ChapterRewardsPopupController");
}

}  // namespace ItemViewTemplates
