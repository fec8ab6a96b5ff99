/*
 * Builds the line and popup templates in code, creating the child objects and linking them to the
 * fields that LeaderboardLineEntry and LeaderboardPopup use at run time. The line template serves
 * twice: as the prefab of the scrolled list and, instantiated inside the popup, as the player's
 * own line at the bottom. Sizes and positions are set by hand, so moving one part means checking
 * its neighbours.
 */
#include "game/meta/menu/leaderboards/LeaderboardTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"
#include "game/meta/menu/profile/ProfileTemplates.h"
#include "game/ui/screens/TemplateParts.h"

namespace LeaderboardTemplates {

namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::At;
using TemplateParts::RectOf;
using TemplateParts::TextIn;
using TemplateParts::UiPrefab;

constexpr Vector2 kPopupSize{TemplateParts::kPopupWidth, 1650};
constexpr Vector2 kLineSize{900, 140};
constexpr Vector2 kListSize{920, 870};
// Gold, silver, bronze, then every other place.
const engine::Color kHalftones[] = {{0.95f, 0.78f, 0.2f, 1}, {0.75f, 0.78f, 0.82f, 1}, {0.8f, 0.5f, 0.25f, 1},
                                    {0.3f, 0.3f, 0.36f, 1}};
// The places past the third have no medal: their entry's image draws nothing.
const char* const kMedalSprites[] = {"medal_gold", "medal_silver", "medal_bronze", ""};
// What a line or a podium place shows until its player's data fills it in.
constexpr const char* kStatIcon = "Skull";

void BuildLine(GameObject& go) {
  RectOf(go).SetSizeDelta(kLineSize);
  auto* line = go.AddComponent<LeaderboardLineEntry>();
  line->_halftoneImage = go.AddComponent<engine::Image>();
  // Starts with the halftone of the places past the third, until SetPosition picks another.
  line->_halftoneImage->color = kHalftones[std::size(kHalftones) - 1];
  // Sprite i and halftone i form medal entry i, so both arrays need the same length and order. The
  // medals share one position, since SetPosition leaves a single one active.
  for (size_t i = 0; i < std::size(kHalftones); ++i) {
    GameObject* medal = At(go, "Medal", {-400, 0}, {100, 100});
    auto* image = medal->AddComponent<engine::Image>();
    image->sprite = kMedalSprites[i];
    // SetPosition switches the game object and not this flag, so an image disabled here stays
    // undrawn even when its entry is picked.
    image->SetEnabled(!image->sprite.empty());
    line->_medalsAndColors.push_back({image, kHalftones[i]});
  }
  line->_button = go.AddComponent<engine::Button>();
  line->_avatarImage = At(go, "Avatar", {-275, 0}, {100, 100})->AddComponent<engine::Image>();
  line->_avatarImage->sprite = ProfileTemplates::kDefaultAvatar;
  line->_countryFlagImage = At(go, "Flag", {-215, -42}, {54, 36})->AddComponent<engine::Image>();
  line->_countryFlagImage->sprite = ProfileTemplates::kNoFlag;
  // Has the same position and width as the medals, so number and medal share one spot.
  line->_rankText = TextIn(go, "Rank", {-400, 0}, {100, 70}, 40);
  line->_playerNameText = TextIn(go, "Name", {-20, 0}, {330, 70}, 38);
  line->_playerNameText->alignment = engine::Text::Alignment::Left;
  line->_playerScoreText = TextIn(go, "Score", {280, 18}, {220, 50}, 36);
  line->_statText = TextIn(go, "Stat", {280, -30}, {220, 45}, 30);
  line->_statIconImage = At(go, "StatIcon", {415, 0}, {60, 60})->AddComponent<engine::Image>();
  line->_statIconImage->sprite = kStatIcon;
}

void BuildPopup(GameObject& go) {
  RectOf(go).SetSizeDelta(kPopupSize);
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<LeaderboardPopup>();
  // The podium: first in the middle and highest, second on the left, third on the right.
  const float podiumX[] = {0, -330, 330};
  // Taking positions as centres, the third place reaches down to 480 - 135 = 345, exactly the top
  // of the viewport at -90 + 435. Lowering it or growing the list would make them overlap.
  const float podiumY[] = {585, 510, 480};
  // The order of pushing matters: FillPodium puts the first entry of the list into slot 0.
  for (size_t i = 0; i < 3; ++i) {
    GameObject* place = At(go, "Podium", {podiumX[i], podiumY[i]}, {300, 270});
    LeaderboardPopup::PodiumSlot slot;
    slot.Icon = At(*place, "Avatar", {0, 45}, {150, 150})->AddComponent<engine::Image>();
    slot.Icon->sprite = ProfileTemplates::kDefaultAvatar;
    slot.NameText = TextIn(*place, "Name", {0, -60}, {290, 55}, 34);
    slot.ValueText = TextIn(*place, "Value", {-30, -110}, {220, 45}, TemplateParts::kSmallFont);
    slot.StatIcon = At(*place, "StatIcon", {110, -110}, {48, 48})->AddComponent<engine::Image>();
    slot.StatIcon->sprite = kStatIcon;
    popup->_podiumSlots.push_back(slot);
  }
  GameObject* viewport = At(go, "Viewport", {0, -90}, kListSize);
  auto* scroll = TemplateParts::VerticalScrollView(*viewport, {kListSize.x, kLineSize.y});
  auto* layout = viewport->AddComponent<ScrollVerticalLayout>();
  layout->_scrollRect = scroll;
  layout->_cellSize = kLineSize;
  // With the line height of 140, lines repeat every 152 units.
  layout->_spacing = 12;
  layout->_childAlignement = engine::TextAnchor::UpperCenter;
  // Six lines fit the view: a window of 5 either side of the centre, in 12 pooled lines.
  layout->_preWarm = 12;
  // Five on each side and the centre line make 11, within the 12 pooled; a wider window calls for
  // a larger pool.
  layout->_toShow = {5, 5};
  popup->_scrollLayout = layout;
  // Set before the bottom line, which is instantiated from it; a change in BuildLine therefore
  // reaches both the list and the own line.
  popup->_lineEntryPrefab = Line();
  GameObject* bottom = engine::Instantiate(popup->_lineEntryPrefab, &go.GetTransform());
  // The line spans -550 to -690, between the viewport's lower edge at -525 and the button's upper
  // edge at -705.
  RectOf(*bottom).SetAnchoredPosition({0, -620});
  popup->_bottomLine = bottom->GetComponent<LeaderboardLineEntry>();
  popup->_okButton = TemplateParts::LabelledButton(go, "Ok", {0, -755}, {300, 100}, "l_ok");
}

}  // namespace

engine::Prefab Line() { return UiPrefab("LeaderboardLine", BuildLine); }
// Inside this namespace, Popup names this function and hides the global class of that name.
PopupTemplate Popup() { return PopupTemplate::Of<LeaderboardPopup>(UiPrefab("LeaderboardPopup", BuildPopup)); }

}  // namespace LeaderboardTemplates
