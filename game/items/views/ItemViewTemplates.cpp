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
constexpr engine::Vector3 kRewardScaleFrom{0.3f, 0.3f, 1};

using engine::GameObject;

using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

// An item's cell: its rarity's background with its icon inside.
ItemView* ItemViewChild(GameObject& parent, engine::Vector2 position, float side) {
  GameObject* go = TemplateParts::At(parent, "Item", position, {side, side});
  auto* view = go->AddComponent<ItemView>();
  view->_root = &static_cast<engine::RectTransform&>(go->GetTransform());
  view->_background = go->AddComponent<engine::Image>();
  GameObject* icon = Child(*go, "Icon");
  TemplateParts::Stretch(*icon, side / 10);
  view->_icon = icon->AddComponent<engine::Image>();
  return view;
}

// The band along a reward cell's foot that its amount takes.
constexpr float kAmountBand = 44;

void RegisterRewardView(const RewardViewEntry& entry) {
  engine::Templates::Register(entry.Path, UiPrefab(entry.Path.substr(entry.Path.rfind('/') + 1), [entry](GameObject& go) {
    static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta({entry.Width, entry.Height});
    auto* view = go.AddComponent<RewardView>();
    view->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    // The item over the amount, both following the cell's size when a view resizes it.
    const float side = std::min(entry.Width, entry.Height - kAmountBand);
    view->_itemView = ItemViewChild(go, {0, 0}, side);
    engine::RectTransform& item = TemplateParts::RectOf(view->_itemView->GetGameObject());
    item.SetAnchors({0, 0}, {1, 1});
    item.SetSizeDelta({0, -kAmountBand});
    item.SetAnchoredPosition({0, kAmountBand / 2});
    view->_amount = TemplateParts::TextChild(go, "Amount");
    view->_amount->fontSize = 30;
    engine::RectTransform& amount = TemplateParts::RectOf(view->_amount->GetGameObject());
    amount.SetAnchors({0, 0}, {1, 0});
    amount.SetPivot({0.5f, 0});
    amount.SetSizeDelta({0, kAmountBand});
    amount.SetAnchoredPosition({0, 0});
    view->_amountFormating = entry.AmountFormat;
    view->_decimals = entry.Decimals;
    if (entry.Badge) {
      GameObject* badge = TemplateParts::Child(go, "Multiplier", {40, 40});
      TemplateParts::RectOf(*badge).SetAnchors({1, 1}, {1, 1});
      TemplateParts::RectOf(*badge).SetAnchoredPosition({-20, -20});
      view->_isMultiplayable = badge;
    }
  }));
}

template <class View>
void RegisterOption(const char* type) {
  engine::Templates::Register(std::string("Views/GetMore/") + type, UiPrefab(type, [](GameObject& go) {
    static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta({600, 120});
    go.AddComponent<View>()->_actionButton = ButtonChild(go, "Action");
  }));
}

void RegisterPopups() {
  engine::Templates::Register("Views/PopUps/RewardPopup", UiPrefab("RewardPopup", [](GameObject& go) {
    auto* popup = go.AddComponent<RewardPopup>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    popup->_rewardContainer = &Child(go, "Rewards", {900, 400})->GetTransform();
    popup->_closeBtn = ButtonChild(go, "Close");
    popup->_closeBtn->GetGameObject().SetActive(false);
    popup->_closeBtnActivateDelay = kCloseButtonDelay;
    popup->_rewardApparitionDelay = kRewardApparitionDelay;
    popup->_rewardAnimScaleFrom = kRewardScaleFrom;
  }));
  engine::Templates::Register("Views/PopUps/RewardsPopup", UiPrefab("RewardsPopup", [](GameObject& go) {
    auto* popup = go.AddComponent<RewardsPopup>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    popup->_gridRoot = &Child(go, "Grid", {900, 600})->GetTransform();
    popup->_itemViewPrefab = UiPrefab("RewardLine", [](GameObject& line) {
      auto* setter = line.AddComponent<TextAndImageSetter>();
      setter->_image = Child(line, "Icon")->AddComponent<engine::Image>();
      setter->_text = TextChild(line, "Amount");
    });
  }));
  engine::Templates::Register("Views/PopUps/ChestRewardPopup", UiPrefab("ChestRewardPopup", [](GameObject& go) {
    auto* popup = go.AddComponent<ChestRewardPopup>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    popup->_container = &Child(go, "Drops", {900, 400})->GetTransform();
  }));
  engine::Templates::Register("Views/PopUps/ChapterRewardsPopupController",
                              UiPrefab("ChapterRewardsPopupController", [](GameObject& go) {
                                auto* popup = go.AddComponent<ChapterRewardsPopupController>();
                                popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
                                popup->_collectButton = ButtonChild(go, "Collect");
                              }));
  engine::Templates::Register("Views/PopUps/GetCurrencyPopup", UiPrefab("GetCurrencyPopup", [](GameObject& go) {
    auto* popup = go.AddComponent<GetCurrencyPopup>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    popup->_settings = GetItemSO::LoadAsset();
    popup->_goBack = ButtonChild(go, "Back");
    popup->_optionsRoot = &Child(go, "Options", {700, 500})->GetTransform();
    popup->_itemView = ItemViewChild(go, {0, 300}, 240);
    popup->_notEnough = TextChild(go, "NotEnough");
    popup->_diamondShortcut = ButtonChild(go, "DiamondShortcut");
    GameObject* conversion = Child(go, "Conversion", {700, 200});
    popup->_conversionObjects.emplace_back(conversion);
    popup->_getMoreWith = TextChild(*conversion, "GetMoreWith");
    popup->_owned = TextChild(*conversion, "Owned");
    popup->_getWith = ButtonChild(*conversion, "GetWith");
    popup->_getWithText = TextChild(popup->_getWith->GetGameObject(), "Price");
  }));
}

template <class P>
void AddPopup(PopupDictionnarySO& dictionary, const char* type) {
  if (const engine::Prefab* prefab = engine::Templates::Find(std::string("Views/PopUps/") + type))
    dictionary.Popups.push_back(PopupTemplate::Of<P>(*prefab));
}

}  // namespace

namespace ItemViewTemplates {

bool RegisterAll(const std::string& resourcePath) {
  RegisterOption<CompleteLevelOptionView>("CompleteLevelOptionView");
  RegisterOption<QuestOptionView>("QuestOptionView");
  RegisterOption<ShopItemOptionView>("ShopItemOptionView");
  engine::Templates::Register("Views/GetMore/ConvertOptionView", UiPrefab("ConvertOptionView", [](GameObject& go) {
    static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta({600, 120});
    auto* view = go.AddComponent<ConvertOptionView>();
    view->_purchaseButton = ButtonChild(go, "Purchase");
    view->_text = TextChild(view->_purchaseButton->GetGameObject(), "Price");
  }));
  RegisterPopups();

  TemplatesAsset asset = ItemAssets::Read<TemplatesAsset>(resourcePath);
  if (asset.RewardViews.empty()) return false;
  for (const RewardViewEntry& entry : asset.RewardViews) RegisterRewardView(entry);
  for (const RarityFrameEntry& entry : asset.RarityFrames)
    engine::Templates::Register(entry.Path, UiPrefab("RewardBG", [sprite = entry.Sprite](GameObject& go) {
      go.AddComponent<engine::Image>()->sprite = sprite;
    }));
  return true;
}

void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<RewardPopup>(dictionary, "RewardPopup");
  AddPopup<RewardsPopup>(dictionary, "RewardsPopup");
  AddPopup<ChestRewardPopup>(dictionary, "ChestRewardPopup");
  AddPopup<GetCurrencyPopup>(dictionary, "GetCurrencyPopup");
  AddPopup<ChapterRewardsPopupController>(dictionary, "ChapterRewardsPopupController");
}

}  // namespace ItemViewTemplates
