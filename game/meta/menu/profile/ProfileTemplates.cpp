/*
 * Builds the object trees of the profile popup, its item button, the peek popup and the menu
 * entry. Each build function adds the view component to the root, creates the children and stores
 * them in the view's public fields, through which the view later reaches them. ItemButton,
 * ProfilePopup and PeekPopup wrap these functions as named prefabs, while AddOpener works directly
 * on an object the caller already has.
 */
#include "game/meta/menu/profile/ProfileTemplates.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/menu/profile/PlayerProfilePeekPopup.h"
#include "game/meta/menu/profile/PlayerProfilePopup.h"
#include "game/meta/menu/profile/PlayerProfilePopupOpener.h"
#include "game/ui/screens/TemplateParts.h"

namespace ProfileTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::At;
using TemplateParts::RectOf;
using TemplateParts::TextIn;
using TemplateParts::UiPrefab;

constexpr Vector2 kPopupSize{TemplateParts::kPopupWidth, 1650};
constexpr Vector2 kItemSize{180, 180};
// Four items and three gaps take 4 * 180 + 3 * 20 = 780, so four rows fill the height exactly and
// four columns leave 120 of the width over.
constexpr Vector2 kGridSize{900, 780};
constexpr int32_t kGridColumns = 4;
constexpr float kGridSpacing = 20;

// An image of `sprite`: what it shows until the view fills it, when it does.
engine::Image* ImageAt(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                       const char* sprite = "") {
  // The object holds the component; callers only keep the pointer to it.
  engine::Image* image = At(parent, name, position, size)->AddComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

// A left-aligned line of the profile's details.
engine::Text* Detail(GameObject& parent, const char* name, Vector2 position, Vector2 size, float fontSize) {
  engine::Text* text = TextIn(parent, name, position, size, fontSize);
  text->alignment = engine::Text::Alignment::Left;
  return text;
}

void BuildItemButton(GameObject& go) {
  RectOf(go).SetSizeDelta(kItemSize);
  auto* item = go.AddComponent<PlayerProfileItemButton>();
  go.AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.3f, 1};
  item->_button = go.AddComponent<engine::Button>();
  item->_icon = ImageAt(go, "Icon", {0, 0}, {150, 150});
  // Lets a tap on the icon reach the button on the root.
  item->_icon->raycastTarget = false;
  GameObject* selected = At(go, "Selected", {0, -78}, {165, 18});
  selected->AddComponent<engine::Image>()->color = {0.3f, 0.85f, 0.4f, 1};
  item->_selectedIndicator.push_back(selected);
  GameObject* locked = At(go, "Locked", {0, 0}, {72, 72});
  locked->AddComponent<engine::Image>()->sprite = "icon_lock";
  item->_lockedIndicator = locked;
  // 72 plus half of 36 is 90, half the item's 180, so the mark sits flush in the item's corner.
  GameObject* unseen = At(go, "Unseen", {72, 72}, {36, 36});
  unseen->AddComponent<engine::Image>()->color = {0.95f, 0.25f, 0.2f, 1};
  item->_unseenIndicator = unseen;
}

void BuildProfilePopup(GameObject& go) {
  RectOf(go).SetSizeDelta(kPopupSize);
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<PlayerProfilePopup>();
  // Frame and avatar share one position and must move together: 255 against 210 leaves the frame
  // reaching 22.5 past the avatar on each side.
  popup->_frameImage = ImageAt(go, "Frame", {-330, 630}, {255, 255}, kDefaultFrame);
  popup->_avatarImage = ImageAt(go, "Avatar", {-330, 630}, {210, 210}, kDefaultAvatar);
  // Centred on the avatar's lower right corner: -330 + 105 = -225 and 630 - 105 = 525.
  popup->_countryFlag = ImageAt(go, "Flag", {-225, 525}, {72, 48}, kNoFlag);
  GameObject* field = At(go, "Username", {120, 690}, {480, 90});
  field->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.26f, 1};
  auto* input = field->AddComponent<engine::InputField>();
  input->textComponent = TemplateParts::FillingText(*field, "Text", TemplateParts::kBodyFont);
  input->textComponent->richText = false;  // the name is shown as typed
  popup->_usernameInputField = input;
  popup->_usernameErrorText = Detail(go, "UsernameError", {120, 615}, {480, 50}, 30);
  popup->_usernameErrorText->color = {0.95f, 0.35f, 0.3f, 1};
  popup->_deckPowerText = Detail(go, "DeckPower", {120, 540}, {480, 55}, 38);
  popup->_chapterText = Detail(go, "Chapter", {120, 470}, {480, 55}, 38);
  // One row per tab. The pointers lead to the popup's own fields, so a single loop can fill the
  // button, indicators and panel of all three tabs; a further tab needs its fields in the popup
  // and a row here.
  struct Tab {
    const char* name;
    const char* key;
    float x;
    engine::Ref<engine::Button>* button;
    std::vector<engine::Ref<GameObject>>* indicators;
    engine::Ref<GameObject>* panel;
  };
  const Tab tabs[] = {
      {"AvatarTab", "l_avatars", -330, &popup->_avatarTabButton, &popup->_avatarTabActiveIndicators,
       &popup->_avatarPanel},
      {"FrameTab", "l_frames", 0, &popup->_frameTabButton, &popup->_frameTabActiveIndicators, &popup->_framePanel},
      {"BadgeTab", "l_badges", 330, &popup->_badgeTabButton, &popup->_badgeTabActiveIndicators, &popup->_badgePanel},
  };
  for (const Tab& tab : tabs) {
    *tab.button = TemplateParts::LabelledButton(go, tab.name, {tab.x, 340}, {300, 105}, tab.key);
    // A child of the button, placed just below its edge: the button reaches 52.5 down from its
    // middle, and the marker starts at 62 - 6 = 56.
    GameObject* active = At((*tab.button)->GetGameObject(), "Active", {0, -62}, {300, 12});
    active->AddComponent<engine::Image>()->color = {0.95f, 0.78f, 0.2f, 1};
    tab.indicators->push_back(active);
    // The panel behind the tab's part of the grid (its title and art).
    *tab.panel = At(go, "Panel", {0, 245}, {900, 60});
  }
  // Filled in by LabelledButton, so that the popup can keep the label and write the current sort
  // order into it.
  engine::Text* sortLabel = nullptr;
  popup->_sortToggleButton = TemplateParts::LabelledButton(go, "Sort", {300, 245}, {300, 80}, "", &sortLabel, 34);
  popup->_sortOrderText = sortLabel;
  GameObject* viewport = At(go, "Grid", {0, -190}, kGridSize);
  auto* scroll = TemplateParts::VerticalScrollView(*viewport, {kGridSize.x, kItemSize.y});
  // The items in rows of four; the content grows with its rows, so the view
  // scrolls down to the last one.
  GameObject& content = scroll->content->GetGameObject();
  auto* grid = content.AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kItemSize;
  grid->spacing = {kGridSpacing, kGridSpacing};
  grid->constraintCount = kGridColumns;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  // Takes the height from the grid's rows. Seventeen items make five rows, 5 * 180 + 4 * 20 = 980
  // high, which leaves 200 to scroll in a view of 780.
  content.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  // The popup's item buttons belong under this object, not under the viewport, or the grid would
  // not lay them out.
  popup->_content = &content;
  popup->_itemButtonPrefab = ItemButton();
  popup->_okButton = TemplateParts::LabelledButton(go, "Ok", {0, -720}, {300, 110}, "l_ok");
}

// Shows a profile without letting it be changed: plain texts in place of the input field, and no
// tabs or grid.
void BuildPeekPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({900, 960});
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<PlayerProfilePeekPopup>();
  popup->_frameImage = ImageAt(go, "Frame", {0, 270}, {285, 285}, kDefaultFrame);
  popup->_icon = ImageAt(go, "Avatar", {0, 270}, {240, 240}, kDefaultAvatar);
  popup->_countryFlag = ImageAt(go, "Flag", {120, 165}, {72, 48}, kNoFlag);
  popup->_nameText = TextIn(go, "Name", {0, 60}, {800, 70}, 48);
  // A name containing markup is shown as its plain characters and cannot restyle the text.
  popup->_nameText->richText = false;
  popup->_powerText = TextIn(go, "Power", {0, -45}, {800, 60}, 38);
  popup->_chapterText = TextIn(go, "Chapter", {0, -135}, {800, 60}, 38);
  popup->_okButton = TemplateParts::LabelledButton(go, "Ok", {0, -345}, {300, 110}, "l_ok");
}

}  // namespace

engine::Prefab ItemButton() { return UiPrefab("PlayerProfileItemButton", BuildItemButton); }
PopupTemplate ProfilePopup() {
  return PopupTemplate::Of<PlayerProfilePopup>(UiPrefab("PlayerProfilePopup", BuildProfilePopup));
}
// The opener, its button and the notifier all go on `entry` itself, so the whole entry opens the
// popup; the avatar, the texts and the dot are children.
void AddOpener(GameObject& entry) {
  auto* opener = entry.AddComponent<PlayerProfilePopupOpener>();
  opener->_button = entry.AddComponent<engine::Button>();
  engine::Image* avatar = ImageAt(entry, "Avatar", {-130, 0}, {120, 120}, kDefaultAvatar);
  // The children take no taps, here and below, so that none of them covers the entry's button.
  avatar->raycastTarget = false;
  opener->_avatarIcon = avatar;
  opener->_usernameText = Detail(entry, "Name", {70, 30}, {240, 55}, 38);
  opener->_usernameText->richText = false;
  opener->_usernameText->raycastTarget = false;
  opener->_deckPowerText = Detail(entry, "DeckPower", {70, -35}, {240, 50}, 30);
  opener->_deckPowerText->raycastTarget = false;
  // The notifier sits on the entry and the dot is a separate child, so the dot can be hidden while
  // the notifier stays enabled and keeps its subscriptions.
  auto* notifier = entry.AddComponent<PlayerProfileTabNotifier>();
  GameObject* badge = At(entry, "Notif", {175, 50}, {36, 36});
  engine::Image* dot = badge->AddComponent<engine::Image>();
  dot->color = {0.95f, 0.25f, 0.2f, 1};
  dot->raycastTarget = false;
  notifier->_notif = badge;
  // Lets the opener refresh the badge each time the entry is enabled.
  opener->_tabNotifier = notifier;
}

PopupTemplate PeekPopup() {
  return PopupTemplate::Of<PlayerProfilePeekPopup>(UiPrefab("PlayerProfilePeekPopup", BuildPeekPopup));
}

}  // namespace ProfileTemplates
