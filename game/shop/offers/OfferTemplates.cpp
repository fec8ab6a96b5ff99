#include "game/shop/offers/OfferTemplates.h"

#include <string>

#include "engine/json/Json.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/meta/menu/locks/LockedTabButtonController.h"
#include "game/shop/offers/OfferPackButton.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/ui/screens/TemplateParts.h"

namespace OfferTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;
using TemplateParts::Fill;

// Enough panels for the longest pack (three days).
constexpr int32_t kDayPanels = 3;

IapOfferDailyView* DayPanel(GameObject& view, int32_t day) {
  GameObject* go = At(view, "Day", {0, 170 - 150.0f * static_cast<float>(day)}, {600, 130});
  auto* panel = go->AddComponent<IapOfferDailyView>();
  panel->_background = Fill(*go, panel->_backgroundDefaultColor);
  GameObject* title = At(*go, "Title", {-230, 0}, {120, 110});
  panel->_titleBackground = Fill(*title, panel->_titleBackgroundDefaultColor);
  TextChild(*title, "Day")->SetText("Day " + std::to_string(day + 1));
  GameObject* rewards = At(*go, "Rewards", {60, 0}, {440, 120});
  rewards->AddComponent<engine::HorizontalLayoutGroup>();
  panel->_rewardContainer = &rewards->GetTransform();
  panel->_toDisableOnClaimed = rewards;
  panel->_claimedTxt = TextChild(*go, "Claimed");
  panel->_claimedTxt->GetGameObject().SetActive(false);
  return panel;
}

IapOfferView* PackView(GameObject& popup) {
  GameObject* go = At(popup, "Pack", {0, -20}, {640, 640});
  auto* view = go->AddComponent<IapOfferView>();
  for (int32_t day = 0; day < kDayPanels; ++day) view->_dailyViews.emplace_back(DayPanel(*go, day));
  GameObject* purchase = At(*go, "Purchase", {0, -260}, {300, 100});
  Fill(*purchase, {0.25f, 0.6f, 0.3f, 1});
  view->_purchaseButton = purchase->AddComponent<engine::Button>();
  auto* store = purchase->AddComponent<IapOfferIAPController>();
  store->costDisplayText = TextChild(*purchase, "Price");
  view->_iapController = store;
  GameObject* claim = At(*go, "Claim", {0, -260}, {300, 100});
  Fill(*claim, {0.9f, 0.65f, 0.15f, 1});
  view->_claimButton = claim->AddComponent<engine::Button>();
  view->_claimButtonText = TextChild(*claim, "Label");
  view->_claimNotification = At(*claim, "Notification", {140, 40}, {30, 30});
  Fill(*view->_claimNotification, {0.9f, 0.15f, 0.15f, 1});
  view->_claimButtonShine = Child(*claim, "Shine", {300, 100});
  view->_timerText = TextChild(*At(*go, "Cooldown", {0, -200}, {300, 40}), "Text");
  view->_stockKey = "l_offer_stock";
  view->_stockText = TextChild(*At(*go, "Stock", {220, 280}, {200, 40}), "Text");
  return view;
}

// A popup of the given packs, one tab each; with one pack, no tab buttons.
template <class P>
PopupTemplate PackPopup(const char* name, std::vector<OfferType> types) {
  return PopupTemplate::Of<P>(UiPrefab(name, [name, types](GameObject& go) {
    RectOf(go).SetSizeDelta({700, 1000});
    Fill(go, {0.12f, 0.12f, 0.16f, 1});
    auto* popup = go.AddComponent<P>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    TextChild(*At(go, "Title", {0, 450}, {600, 60}), "Text")->SetText(name);
    GameObject* countdown = At(go, "Countdown", {0, 390}, {300, 50});
    for (size_t i = 0; i < types.size(); ++i) {
      OfferPackTab tab;
      tab.OfferType = types[i];
      tab.View = PackView(go);
      tab.CountdownText = TextChild(*countdown, "Text");
      tab.CountdownContainer = countdown;
      if (types.size() > 1) {
        const float x = (static_cast<float>(i) - static_cast<float>(types.size() - 1) / 2) * 200;
        GameObject* select = At(go, "Tab", {x, 330}, {180, 60});
        Fill(*select, {0.3f, 0.3f, 0.4f, 1});
        tab.SelectButton = select->AddComponent<engine::Button>();
        TextChild(*select, "Label")->SetText(std::string(engine::json::EnumToString(types[i])));
        tab.SelectedElement = Child(*select, "Selected", {180, 8});
        Fill(*tab.SelectedElement, {1, 0.85f, 0.2f, 1});
        tab.NotificationElement = At(*select, "Notification", {80, 25}, {24, 24});
        Fill(*tab.NotificationElement, {0.9f, 0.15f, 0.15f, 1});
        tab.ShineElement = Child(*select, "Shine", {180, 60});
      }
      popup->_tabs.push_back(std::move(tab));
    }
  }));
}

}  // namespace

std::vector<PopupTemplate> Popups() {
  using enum OfferType;
  return {PackPopup<GearsPackPopup>("GearsPackPopup", {GearPack1, GearPack2}),
          PackPopup<StarterPackPopup>("StarterPackPopup", {StarterPack}),
          PackPopup<RevampStarterPackPopup>("RevampStarterPackPopup", {STARTER_SHADE, STARTER_JIRO}),
          PackPopup<Rank1PackPopup>("Rank1PackPopup", {RankPack1}),
          PackPopup<Rank2PackPopup>("Rank2PackPopup", {RankPack2}),
          PackPopup<Rank3PackPopup>("Rank3PackPopup", {RankPack3}),
          PackPopup<SummonPackPopup>("SummonPackPopup", {SummonPack1, SummonPack2, SummonPack3}),
          PackPopup<RankPyramidPopup>("RankPyramidPopup", {RANK_PYRAMID_1, RANK_PYRAMID_2, RANK_PYRAMID_3}),
          PackPopup<SummonPyramidPopup>("SummonPyramidPopup", {SUMMON_PYRAMID_1, SUMMON_PYRAMID_2, SUMMON_PYRAMID_3})};
}

OfferPackButton* AddButton(GameObject& parent, Vector2 position, std::vector<OfferType> types, bool calendarBased) {
  GameObject* go = At(parent, "OfferPackButton", position, {90, 90});
  Fill(*go, {0.85f, 0.45f, 0.2f, 1});
  auto* button = go->AddComponent<OfferPackButton>();
  button->_button = go->AddComponent<engine::Button>();
  button->_offerTypes = std::move(types);
  button->_isCalendarBasedOffer = calendarBased;
  auto* lock = go->AddComponent<LockedTabButtonController>();
  lock->button = button->_button;
  lock->unlockedParent = Child(*go, "Unlocked", {90, 90});
  lock->lockedParent = Child(*go, "Locked", {90, 90});
  button->_lockedTabButtonController = lock;
  GameObject* pill = At(*go, "Notification", {38, 38}, {24, 24});
  Fill(*pill, {0.9f, 0.15f, 0.15f, 1});
  button->_notificationPill = pill;
  GameObject* timer = At(*go, "Timer", {0, -58}, {110, 26});
  button->_timerContainer = timer;
  button->_countdownText = TextChild(*timer, "Text");
  return button;
}

}  // namespace OfferTemplates
