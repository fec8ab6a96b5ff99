/*
 * Builds the offer popups' object trees in code and wires their parts into the fields the views
 * and popups read. Popups lists one template per popup type; each template's builder makes the
 * frame, then one PackView per pack, and each PackView makes its DayPanels. Parts a popup does not
 * need are left null, which OfferPackTabPopup allows for. The order of the packs in a list becomes
 * the order of the tabs.
 */
#include "game/shop/offers/OfferTemplates.h"

#include <string>

#include "engine/json/Json.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/localization/Translator.h"
#include "game/data/records/TransactionLocation.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/ui/screens/TemplateParts.h"

namespace OfferTemplates {

namespace {

using engine::Color;
using engine::GameObject;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;
using TemplateParts::Fill;

// Enough panels for the longest pack (three days).
constexpr int32_t kDayPanels = 3;

// Panels are stacked downward from the view's centre line: days 0, 1 and 2 sit at y 255, 30 and
// -195. The step of 225 against a height of 195 leaves a gap of 30.
IapOfferDailyView* DayPanel(GameObject& view, int32_t day) {
  GameObject* go = At(view, "Day", {0, 255 - 225.0f * static_cast<float>(day)}, {900, 195});
  auto* panel = go->AddComponent<IapOfferDailyView>();
  // The colours come from the component's own defaults, so a new panel starts in its unclaimed
  // look.
  panel->_background = Fill(*go, panel->_backgroundDefaultColor);
  GameObject* title = At(*go, "Title", {-345, 0}, {180, 165});
  panel->_titleBackground = Fill(*title, panel->_titleBackgroundDefaultColor);
  // Days count from 0 in code and from 1 on screen.
  TextChild(*title, "Day")->SetText("Day " + std::to_string(day + 1));
  GameObject* rewards = At(*go, "Rewards", {90, 0}, {660, 180});
  auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 15;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  // The row only places the reward views; it neither sets their size nor stretches them to fill
  // the width.
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  panel->_rewardContainer = &rewards->GetTransform();
  panel->_toDisableOnClaimed = rewards;
  // A child of the panel and not of the rewards row, so switching the row off does not take this
  // text with it.
  panel->_claimedTxt = TemplateParts::TextIn(*go, "Claimed", {90, 0}, {660, 70}, TemplateParts::kBodyFont);
  panel->_claimedTxt->GetGameObject().SetActive(false);
  return panel;
}

// Every pack gets all the day panels, however many reward sets it has, since the sets are not
// known here.
IapOfferView* PackView(GameObject& popup) {
  GameObject* go = At(popup, "Pack", {0, -30}, {960, 960});
  auto* view = go->AddComponent<IapOfferView>();
  for (int32_t day = 0; day < kDayPanels; ++day) view->_dailyViews.emplace_back(DayPanel(*go, day));
  GameObject* purchase = At(*go, "Purchase", {0, -390}, {450, 150});
  Fill(*purchase, {0.25f, 0.6f, 0.3f, 1});
  view->_purchaseButton = purchase->AddComponent<engine::Button>();
  // Sits on the same object as the purchase button, with the price text as that object's child.
  auto* store = purchase->AddComponent<IapOfferIAPController>();
  store->costDisplayText = TemplateParts::FillingText(*purchase, "Price", 50);
  view->_iapController = store;
  // Has the same place and size as the purchase button, so the two cover each other when both are
  // active.
  GameObject* claim = At(*go, "Claim", {0, -390}, {450, 150});
  Fill(*claim, {0.9f, 0.65f, 0.15f, 1});
  view->_claimButton = claim->AddComponent<engine::Button>();
  view->_claimButtonText = TemplateParts::FillingText(*claim, "Label", 50);
  view->_claimNotification = At(*claim, "Notification", {210, 60}, {45, 45});
  Fill(*view->_claimNotification, {0.9f, 0.15f, 0.15f, 1});
  view->_claimButtonShine = Child(*claim, "Shine", {450, 150});
  view->_timerText = TemplateParts::TextIn(*go, "Cooldown", {0, -290}, {450, 60}, TemplateParts::kSmallFont);
  view->_stockKey = "l_offer_stock";
  view->_stockText = TemplateParts::TextIn(*go, "Stock", {330, 420}, {300, 60}, TemplateParts::kSmallFont);
  return view;
}

// A popup of the given packs, one tab each; with one pack, no tab buttons.
template <class P>
PopupTemplate PackPopup(const char* name, const char* titleKey, std::vector<OfferType> types) {
  // The builder copies the list of types, so it can run after this function has returned. The
  // title key is copied only as a pointer, so it has to outlive the template, as a string literal
  // does.
  return PopupTemplate::Of<P>(UiPrefab(name, [titleKey, types](GameObject& go) {
    RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 1500});
    Fill(go, TemplateParts::kPanelColor);
    auto* popup = go.AddComponent<P>();
    popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
    // The title gets a translation key and no text of its own.
    TemplateParts::TextIn(go, "Title", {0, 675}, {900, 90}, 56)
        ->GetGameObject()
        .AddComponent<Orvane::Distribution::Translator>()
        ->key = titleKey;
    // One container serves all tabs; each tab adds its own text to it below.
    GameObject* countdown = At(go, "Countdown", {0, 585}, {450, 75});
    for (size_t i = 0; i < types.size(); ++i) {
      OfferPackTab tab;
      tab.OfferType = types[i];
      // The views of all packs lie on the same spot. KeepOpen stays false here, so OpenTab leaves
      // only the selected one active.
      tab.View = PackView(go);
      tab.CountdownText = TextChild(*countdown, "Text");
      tab.CountdownText->fontSize = TemplateParts::kSmallFont;
      tab.CountdownContainer = countdown;
      // A single pack has nothing to switch to, so its button, marker and badges stay null and the
      // popup skips them.
      if (types.size() > 1) {
        // Centres the buttons around x 0, 300 apart: three packs give -300, 0 and 300, two give
        // -150 and 150. Converting to float before halving matters, as 1 / 2 in integers would be
        // 0 and push the pair off centre.
        const float x = (static_cast<float>(i) - static_cast<float>(types.size() - 1) / 2) * 300;
        GameObject* select = At(go, "Tab", {x, 495}, {270, 90});
        Fill(*select, {0.3f, 0.3f, 0.4f, 1});
        tab.SelectButton = select->AddComponent<engine::Button>();
        // The label is the enum's own name, not a translated text.
        TemplateParts::FillingText(*select, "Label", 26)->SetText(std::string(engine::json::EnumToString(types[i])));
        tab.SelectedElement = At(*select, "Selected", {0, -40}, {270, 12});
        Fill(*tab.SelectedElement, {1, 0.85f, 0.2f, 1});
        tab.NotificationElement = At(*select, "Notification", {120, 38}, {36, 36});
        Fill(*tab.NotificationElement, {0.9f, 0.15f, 0.15f, 1});
        tab.ShineElement = Child(*select, "Shine", {270, 90});
      }
      // The tab's index is its place in this vector, and the popup selects tabs by it. The tab is
      // moved from, so this must stay the last step.
      popup->_tabs.push_back(std::move(tab));
    }
  }));
}

}  // namespace

std::vector<PopupTemplate> Popups() {
  using enum OfferType;
  // The first pack in each list is the tab that opens when none may show itself, so STARTER_SHADE
  // comes before STARTER_JIRO. The rank packs have a popup each, matching a rotation that offers
  // them one at a time, while the summon packs share one group there and one popup here. A new
  // pack needs an entry here to get a tab.
  return {PackPopup<GearsPackPopup>("GearsPackPopup", "offer_title_gears_pack", {GearPack1, GearPack2}),
          PackPopup<StarterPackPopup>("StarterPackPopup", "offer_title_starter_pack", {StarterPack}),
          PackPopup<RevampStarterPackPopup>("RevampStarterPackPopup", "offer_title_starter_packs",
                                            {STARTER_SHADE, STARTER_JIRO}),
          PackPopup<Rank1PackPopup>("Rank1PackPopup", "offer_title_rank_pack", {RankPack1}),
          PackPopup<Rank2PackPopup>("Rank2PackPopup", "offer_title_rank_pack", {RankPack2}),
          PackPopup<Rank3PackPopup>("Rank3PackPopup", "offer_title_rank_pack", {RankPack3}),
          PackPopup<SummonPackPopup>("SummonPackPopup", "offer_title_summon_pack", {SummonPack1, SummonPack2, SummonPack3}),
          PackPopup<RankPyramidPopup>("RankPyramidPopup", "offer_title_rank_pyramid",
                                      {RANK_PYRAMID_1, RANK_PYRAMID_2, RANK_PYRAMID_3}),
          PackPopup<SummonPyramidPopup>("SummonPyramidPopup", "offer_title_summon_pyramid",
                                        {SUMMON_PYRAMID_1, SUMMON_PYRAMID_2, SUMMON_PYRAMID_3})};
}

}  // namespace OfferTemplates
