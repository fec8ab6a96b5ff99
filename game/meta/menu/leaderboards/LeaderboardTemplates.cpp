#include "game/meta/menu/leaderboards/LeaderboardTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"
#include "game/ui/screens/TemplateParts.h"

namespace LeaderboardTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;

constexpr Vector2 kPopupSize{680, 1100};
constexpr Vector2 kLineSize{640, 96};
constexpr Vector2 kListSize{660, 600};
// Gold, silver, bronze, then every other place.
const engine::Color kHalftones[] = {{0.95f, 0.78f, 0.2f, 1}, {0.75f, 0.78f, 0.82f, 1}, {0.8f, 0.5f, 0.25f, 1},
                                    {0.3f, 0.3f, 0.36f, 1}};
const char* const kMedalSprites[] = {"medal_gold", "medal_silver", "medal_bronze", ""};

void BuildLine(GameObject& go) {
  RectOf(go).SetSizeDelta(kLineSize);
  auto* line = go.AddComponent<LeaderboardLineEntry>();
  line->_halftoneImage = go.AddComponent<engine::Image>();
  for (size_t i = 0; i < std::size(kHalftones); ++i) {
    GameObject* medal = At(go, "Medal", {-280, 0}, {72, 72});
    auto* image = medal->AddComponent<engine::Image>();
    image->sprite = kMedalSprites[i];
    line->_medalsAndColors.push_back({image, kHalftones[i]});
  }
  line->_button = go.AddComponent<engine::Button>();
  line->_avatarImage = At(go, "Avatar", {-190, 0}, {72, 72})->AddComponent<engine::Image>();
  line->_countryFlagImage = At(go, "Flag", {-150, -28}, {36, 24})->AddComponent<engine::Image>();
  line->_rankText = TextChild(go, "Rank");
  RectOf(line->_rankText->GetGameObject()).SetAnchoredPosition({-280, 0});
  line->_playerNameText = TextChild(go, "Name");
  RectOf(line->_playerNameText->GetGameObject()).SetAnchoredPosition({-60, 0});
  line->_playerScoreText = TextChild(go, "Score");
  RectOf(line->_playerScoreText->GetGameObject()).SetAnchoredPosition({200, 12});
  line->_statText = TextChild(go, "Stat");
  RectOf(line->_statText->GetGameObject()).SetAnchoredPosition({200, -24});
  line->_statIconImage = At(go, "StatIcon", {280, 0}, {48, 48})->AddComponent<engine::Image>();
}

void BuildPopup(GameObject& go) {
  RectOf(go).SetSizeDelta(kPopupSize);
  go.AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
  auto* popup = go.AddComponent<LeaderboardPopup>();
  // The podium: second, first, third from left to right.
  const float podiumX[] = {0, -220, 220};
  const float podiumY[] = {390, 340, 320};
  for (size_t i = 0; i < 3; ++i) {
    GameObject* place = At(go, "Podium", {podiumX[i], podiumY[i]}, {200, 180});
    LeaderboardPopup::PodiumSlot slot;
    slot.Icon = At(*place, "Avatar", {0, 30}, {100, 100})->AddComponent<engine::Image>();
    slot.NameText = TextChild(*place, "Name");
    RectOf(slot.NameText->GetGameObject()).SetAnchoredPosition({0, -40});
    slot.ValueText = TextChild(*place, "Value");
    RectOf(slot.ValueText->GetGameObject()).SetAnchoredPosition({-20, -75});
    slot.StatIcon = At(*place, "StatIcon", {50, -75}, {36, 36})->AddComponent<engine::Image>();
    popup->_podiumSlots.push_back(slot);
  }
  GameObject* viewport = At(go, "Viewport", {0, -60}, kListSize);
  auto* scroll = TemplateParts::VerticalScrollView(*viewport, {kListSize.x, kLineSize.y});
  auto* layout = viewport->AddComponent<ScrollVerticalLayout>();
  layout->_scrollRect = scroll;
  layout->_cellSize = kLineSize;
  layout->_spacing = 8;
  layout->_childAlignement = engine::TextAnchor::UpperCenter;
  // Six lines fit the view: a window of 5 either side of the centre, in 12 pooled lines.
  layout->_preWarm = 12;
  layout->_toShow = {5, 5};
  popup->_scrollLayout = layout;
  popup->_lineEntryPrefab = Line();
  GameObject* bottom = engine::Instantiate(popup->_lineEntryPrefab, &go.GetTransform());
  RectOf(*bottom).SetAnchoredPosition({0, -420});
  popup->_bottomLine = bottom->GetComponent<LeaderboardLineEntry>();
  popup->_okButton = ButtonChild(go, "Ok");
  RectOf(popup->_okButton->GetGameObject()).SetAnchoredPosition({0, -500});
}

}  // namespace

engine::Prefab Line() { return UiPrefab("LeaderboardLine", BuildLine); }
PopupTemplate Popup() { return PopupTemplate::Of<LeaderboardPopup>(UiPrefab("LeaderboardPopup", BuildPopup)); }

}  // namespace LeaderboardTemplates
