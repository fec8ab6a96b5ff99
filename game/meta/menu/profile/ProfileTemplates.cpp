#include "game/meta/menu/profile/ProfileTemplates.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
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
using TemplateParts::ButtonAt;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextAt;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;

constexpr Vector2 kPopupSize{680, 1100};
constexpr Vector2 kItemSize{120, 120};
constexpr Vector2 kGridSize{640, 520};

engine::Image* ImageAt(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
  return At(parent, name, position, size)->AddComponent<engine::Image>();
}

void BuildItemButton(GameObject& go) {
  RectOf(go).SetSizeDelta(kItemSize);
  auto* item = go.AddComponent<PlayerProfileItemButton>();
  go.AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.3f, 1};
  item->_button = go.AddComponent<engine::Button>();
  item->_icon = ImageAt(go, "Icon", {0, 0}, {100, 100});
  item->_icon->raycastTarget = false;
  GameObject* selected = At(go, "Selected", {0, -52}, {110, 12});
  selected->AddComponent<engine::Image>()->color = {0.3f, 0.85f, 0.4f, 1};
  item->_selectedIndicator.push_back(selected);
  GameObject* locked = At(go, "Locked", {0, 0}, {48, 48});
  locked->AddComponent<engine::Image>()->sprite = "icon_lock";
  item->_lockedIndicator = locked;
  GameObject* unseen = At(go, "Unseen", {48, 48}, {24, 24});
  unseen->AddComponent<engine::Image>()->color = {0.95f, 0.25f, 0.2f, 1};
  item->_unseenIndicator = unseen;
}

void BuildProfilePopup(GameObject& go) {
  RectOf(go).SetSizeDelta(kPopupSize);
  go.AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
  auto* popup = go.AddComponent<PlayerProfilePopup>();
  popup->_frameImage = ImageAt(go, "Frame", {-220, 420}, {170, 170});
  popup->_avatarImage = ImageAt(go, "Avatar", {-220, 420}, {140, 140});
  popup->_countryFlag = ImageAt(go, "Flag", {-150, 350}, {48, 32});
  GameObject* field = At(go, "Username", {80, 460}, {320, 60});
  field->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.26f, 1};
  auto* input = field->AddComponent<engine::InputField>();
  input->textComponent = TextChild(*field, "Text");
  input->textComponent->richText = false;  // the name is shown as typed
  popup->_usernameInputField = input;
  popup->_usernameErrorText = TextAt(go, "UsernameError", {80, 410});
  popup->_usernameErrorText->color = {0.95f, 0.35f, 0.3f, 1};
  popup->_deckPowerText = TextAt(go, "DeckPower", {80, 360});
  popup->_chapterText = TextAt(go, "Chapter", {80, 310});
  struct Tab {
    const char* name;
    float x;
    engine::Ref<engine::Button>* button;
    std::vector<engine::Ref<GameObject>>* indicators;
    engine::Ref<GameObject>* panel;
  };
  const Tab tabs[] = {
      {"AvatarTab", -220, &popup->_avatarTabButton, &popup->_avatarTabActiveIndicators, &popup->_avatarPanel},
      {"FrameTab", 0, &popup->_frameTabButton, &popup->_frameTabActiveIndicators, &popup->_framePanel},
      {"BadgeTab", 220, &popup->_badgeTabButton, &popup->_badgeTabActiveIndicators, &popup->_badgePanel},
  };
  for (const Tab& tab : tabs) {
    *tab.button = ButtonAt(go, tab.name, {tab.x, 220});
    RectOf((*tab.button)->GetGameObject()).SetSizeDelta({200, 70});
    GameObject* active = At((*tab.button)->GetGameObject(), "Active", {0, -40}, {200, 8});
    active->AddComponent<engine::Image>()->color = {0.95f, 0.78f, 0.2f, 1};
    tab.indicators->push_back(active);
    // The panel behind the tab's part of the grid (its title and art).
    *tab.panel = At(go, "Panel", {0, 160}, {640, 40});
  }
  GameObject* viewport = At(go, "Grid", {0, -140}, kGridSize);
  auto* scroll = TemplateParts::VerticalScrollView(*viewport, {kGridSize.x, kItemSize.y});
  GameObject& content = scroll->content->GetGameObject();
  auto* layout = content.AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  popup->_content = &content;
  popup->_itemButtonPrefab = ItemButton();
  popup->_sortToggleButton = ButtonAt(go, "Sort", {220, 130});
  popup->_sortOrderText = TextChild(popup->_sortToggleButton->GetGameObject(), "Label");
  popup->_okButton = ButtonAt(go, "Ok", {0, -480});
}

void BuildPeekPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({600, 640});
  go.AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
  auto* popup = go.AddComponent<PlayerProfilePeekPopup>();
  popup->_frameImage = ImageAt(go, "Frame", {0, 180}, {190, 190});
  popup->_icon = ImageAt(go, "Avatar", {0, 180}, {160, 160});
  popup->_countryFlag = ImageAt(go, "Flag", {80, 110}, {48, 32});
  popup->_nameText = TextAt(go, "Name", {0, 40});
  popup->_nameText->richText = false;
  popup->_powerText = TextAt(go, "Power", {0, -30});
  popup->_chapterText = TextAt(go, "Chapter", {0, -90});
  popup->_okButton = ButtonAt(go, "Ok", {0, -230});
}

}  // namespace

engine::Prefab ItemButton() { return UiPrefab("PlayerProfileItemButton", BuildItemButton); }
PopupTemplate ProfilePopup() {
  return PopupTemplate::Of<PlayerProfilePopup>(UiPrefab("PlayerProfilePopup", BuildProfilePopup));
}
void AddOpener(GameObject& entry) {
  auto* opener = entry.AddComponent<PlayerProfilePopupOpener>();
  opener->_button = entry.AddComponent<engine::Button>();
  engine::Image* avatar = ImageAt(entry, "Avatar", {-70, 0}, {80, 80});
  avatar->raycastTarget = false;
  opener->_avatarIcon = avatar;
  opener->_usernameText = TextAt(entry, "Name", {40, 18});
  opener->_usernameText->richText = false;
  opener->_deckPowerText = TextAt(entry, "DeckPower", {40, -22});
  auto* notifier = entry.AddComponent<PlayerProfileTabNotifier>();
  GameObject* badge = At(entry, "Notif", {100, 40}, {28, 28});
  engine::Image* dot = badge->AddComponent<engine::Image>();
  dot->color = {0.95f, 0.25f, 0.2f, 1};
  dot->raycastTarget = false;
  notifier->_notif = badge;
  opener->_tabNotifier = notifier;
}

PopupTemplate PeekPopup() {
  return PopupTemplate::Of<PlayerProfilePeekPopup>(UiPrefab("PlayerProfilePeekPopup", BuildPeekPopup));
}

}  // namespace ProfileTemplates
