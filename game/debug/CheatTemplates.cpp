/*
 * Builds the cheat interface in code instead of from authored scenes: prefabs for control views,
 * module pages and settings switches, then the overlay that holds them. BuildOverlay assembles the
 * menu and hands it those prefabs, which CheatMenu instantiates when it wakes. Separate entry
 * points attach quest buttons and a gear drawer to game screens. The quest buttons share their
 * cheat name with the settings list, which is how a switch in the menu reaches them.
 */
#include "game/debug/CheatTemplates.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/debug/CheatMenu.h"
#include "game/debug/CheatViews.h"
#include "game/debug/CheatWindow.h"
#include "game/debug/GearDrawer.h"
#include "game/debug/LevelPickers.h"
#include "game/debug/SceneCheats.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/ui/screens/TemplateParts.h"

namespace Cheats::CheatTemplates {
namespace {

using engine::GameObject;
using TemplateParts::Child;
using TemplateParts::TextChild;

// A view kind's template: the view on a sized root with its layout element,
// then the kind's own parts.
template <class T, class Parts>
CheatSettings::VisualElement Kind(const char* name, engine::Vector2 size, Parts parts) {
  // The type id is the key under which CheatMenu later files the prefab. Size and parts are
  // captured by value, so the setup function does not depend on this call's locals. The size goes
  // to both the rect and the layout element: a CheatButton of {600, 90} has that rect and also
  // asks a layout group for 600 by 90.
  return {typeid(T), TemplateParts::UiPrefab(name, [size, parts](GameObject& root) {
            auto& rect = static_cast<engine::RectTransform&>(root.GetTransform());
            rect.SetSizeDelta(size);
            T& view = *root.AddComponent<T>();
            view.Root = &rect;
            view.LayoutElement = root.AddComponent<engine::LayoutElement>();
            view.LayoutElement->preferredWidthValue = size.x;
            view.LayoutElement->preferredHeightValue = size.y;
            parts(view, root);
          })};
}

// Takes the base view type, so CheatInputButton can reuse it and then add its own field. The image
// and the button share the root, which makes the whole row the button.
void ButtonParts(CheatButton& view, GameObject& root) {
  root.AddComponent<engine::Image>();
  view.Button = root.AddComponent<engine::Button>();
  view.Text = TextChild(root, "Text");
}

// Shared by the three dropdown kinds. The caption text and caption image are separate children,
// both handed to the dropdown.
void DropdownParts(CheatDropdown& view, GameObject& root) {
  root.AddComponent<engine::Image>();
  view.Dropdown = root.AddComponent<engine::Dropdown>();
  view.Dropdown->captionText = TextChild(root, "Label");
  view.Dropdown->captionImage = Child(root, "Image", {60, 60})->AddComponent<engine::Image>();
}

// Makes the field on a child, not on the parent, so it can sit beside other controls. The typed
// text and the placeholder are two separate text children.
engine::InputField* InputFieldChild(GameObject& parent) {
  GameObject* go = Child(parent, "InputField", {300, 80});
  go->AddComponent<engine::Image>();
  auto* field = go->AddComponent<engine::InputField>();
  field->textComponent = TextChild(*go, "Text");
  field->placeholder = TextChild(*go, "Placeholder");
  return field;
}

// The bank is keyed by exact class, so a derived view is not found under its base. That is why the
// three dropdown kinds each have an entry although their parts are the same. A new view kind needs
// an entry here to get a template.
std::vector<CheatSettings::VisualElement> ViewKinds() {
  std::vector<CheatSettings::VisualElement> kinds;
  kinds.push_back(Kind<CheatButton>("CheatButton", {600, 90}, ButtonParts));
  kinds.push_back(Kind<CheatInputButton>("CheatInputButton", {600, 90}, [](CheatInputButton& view, GameObject& root) {
    ButtonParts(view, root);
    view.InputField = InputFieldChild(root);
  }));
  kinds.push_back(Kind<CheatToggle>("CheatToggle", {600, 80}, [](CheatToggle& view, GameObject& root) {
    view.Toggle = root.AddComponent<engine::Toggle>();
    view.Text = TextChild(root, "Label");
  }));
  kinds.push_back(Kind<CheatLabel>("CheatLabel", {600, 60}, [](CheatLabel& view, GameObject& root) {
    // The text is on the root itself, unlike the toggle and slider, whose text is a child.
    view.Text = root.AddComponent<engine::Text>();
  }));
  kinds.push_back(Kind<CheatSlider>("CheatSlider", {600, 80}, [](CheatSlider& view, GameObject& root) {
    view.Slider = root.AddComponent<engine::Slider>();
    view.Value = TextChild(root, "Value");
  }));
  kinds.push_back(Kind<CheatDropdown>("CheatDropdown", {600, 80}, DropdownParts));
  kinds.push_back(Kind<CheatDropdownWithImage>("CheatDropdownWithImage", {600, 80}, DropdownParts));
  kinds.push_back(Kind<CheatDropdownImage>("CheatDropdownImage", {600, 80}, DropdownParts));
  kinds.push_back(Kind<CheatInputField>("CheatInputField", {600, 80}, [](CheatInputField& view, GameObject& root) {
    view.InputField = InputFieldChild(root);
  }));
  kinds.push_back(Kind<CheatImage>("CheatImage", {120, 120}, [](CheatImage& view, GameObject& root) {
    view.Image = root.AddComponent<engine::Image>();
  }));
  kinds.push_back(Kind<CheatHorizontaleLayout>("CheatHorizontaleLayout", {600, 90},
                                               [](CheatHorizontaleLayout& view, GameObject& root) {
                                                 // The view keeps the row's layout group, while the
                                                 // root's own layout element still reserves 600 by 90
                                                 // for the whole row.
                                                 auto* row = root.AddComponent<engine::HorizontalLayoutGroup>();
                                                 row->spacing = 10;
                                                 view.LayoutGroup = row;
                                               }));
  return kinds;
}

// One module's page: header parts and a vertical list of its controls.
engine::Prefab PageTemplate() {
  return TemplateParts::UiPrefab("CheatModuleWindow", [](GameObject& root) {
    auto& rect = static_cast<engine::RectTransform&>(root.GetTransform());
    rect.SetSizeDelta({640, 1200});
    // CheatMenu instantiates this prefab by its Window component, so that component has to be on
    // the root.
    auto& page = *root.AddComponent<Window>();
    page.Root = &rect;
    page._background = root.AddComponent<engine::Image>();
    page._title = TextChild(root, "Title");
    page._icon = Child(root, "Icon", {80, 80})->AddComponent<engine::Image>();
    auto* list = root.AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    page._layout = list;
  });
}

// CheatMenu::InitSettings relies on this shape: it looks for the Toggle on the root and skips the
// row without one, then writes the cheat's name into the first Text it finds below.
engine::Prefab SettingsSwitchTemplate() {
  return TemplateParts::UiPrefab("CheatSettingsToggle", [](GameObject& root) {
    static_cast<engine::RectTransform&>(root.GetTransform()).SetSizeDelta({600, 80});
    root.AddComponent<engine::Toggle>();
    TextChild(root, "Label");
  });
}

// A tab's panel: a vertical list filling the menu.
GameObject* Panel(GameObject& parent, const char* name) {
  // The two tab panels are also the parents CheatMenu fills, one with module pages and the other
  // with switches, so the layout group here stacks whatever is added later.
  GameObject* panel = Child(parent, name, {1000, 1600});
  panel->AddComponent<engine::VerticalLayoutGroup>()->spacing = 20;
  return panel;
}

// The flat level index picker: a field and its button, over the menu.
GameObject* LevelIndexPicker(GameObject& parent) {
  GameObject* panel = Child(parent, "LevelSelection", {900, 400});
  panel->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
  panel->AddComponent<engine::VerticalLayoutGroup>()->spacing = 20;
  auto* picker = panel->AddComponent<EditorMenuLevelSelectionController>();
  picker->_levelIndexInputField = InputFieldChild(*panel);
  // Limits typing to whole numbers, since the field holds a level index.
  picker->_levelIndexInputField->contentType = engine::InputField::ContentType::IntegerNumber;
  picker->_selectLevelButton = TemplateParts::ButtonChild(*panel, "SelectLevel");
  TextChild(picker->_selectLevelButton->GetGameObject(), "Text")->SetText("Go");
  // Starts hidden; CheatMenu::ActivateLevelSelection shows it, and each HideWindow hides it again.
  panel->SetActive(false);
  return panel;
}

// The chapter, then level, picker: a back button over the list.
GameObject* ChapterPicker(GameObject& parent) {
  GameObject* panel = Child(parent, "PreciseLevelSelection", {900, 1600});
  panel->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
  panel->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
  // The back button is beside the list, not inside it, so it stays apart from the entries placed
  // under spawnTransform.
  engine::Button* back = TemplateParts::ButtonChild(*panel, "Back");
  TextChild(back->GetGameObject(), "Text")->SetText("Back");
  GameObject* list = Child(*panel, "List", {900, 1400});
  list->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
  auto* picker = panel->AddComponent<EditorMenuChapterSelectionController>();
  picker->spawnTransform = &list->GetTransform();
  // The template for one entry of the list. At 800 wide it leaves 100 of the list's 900 free.
  picker->displayButton = TemplateParts::UiPrefab("CheatLevelButton", [](GameObject& root) {
    TemplateParts::RectOf(root).SetSizeDelta({800, 90});
    root.AddComponent<engine::Image>();
    TextChild(root, "Text");
  });
  picker->backButton = back;
  panel->SetActive(false);
  return panel;
}

// A labelled button of a scene cheat.
engine::Button* CheatButtonChild(GameObject& parent, const char* name, const char* label, engine::Vector2 position) {
  engine::Button* button = TemplateParts::ButtonChild(parent, name);
  TemplateParts::RectOf(button->GetGameObject()).SetAnchoredPosition(position);
  TextChild(button->GetGameObject(), "Text")->SetText(label);
  return button;
}

// The object of a scene cheat's buttons under `parent`, hidden by an enabler
// on `parent` until the tester gate opens with the cheat's switch on.
GameObject* EnabledCheat(GameObject& parent, const char* cheat) {
  // The buttons get an object of their own because the enabler switches that object off. The
  // enabler itself is on the parent, where it stays active and can show the object again. Callers
  // add their cheat component and buttons to the returned object, not to the parent.
  GameObject* root = GameObject::CreateWith<engine::RectTransform>(cheat, &parent.GetTransform());
  auto* enabler = parent.AddComponent<CheatEnabler>();
  // This name also forms the preference key, so it must equal an entry in Settings() for a menu
  // switch to control it.
  enabler->_featureDisplayName = cheat;
  enabler->_root = root;
  root->SetActive(false);
  return root;
}

// One constant for the quest rows, the quest screen and the settings list, so a single switch
// governs all the quest buttons.
constexpr const char* kQuestsCheat = "QuestsCheat";

}  // namespace

void AddQuestRowCheats(GameObject& row, QuestItem& item) {
  GameObject* root = EnabledCheat(row, kQuestsCheat);
  auto* cheat = root->AddComponent<QuestsCheat>();
  cheat->_item = &item;
  // Both buttons share x = -250 and sit 35 above and 35 below the middle, so their centres are 70
  // apart.
  cheat->_add25PercentXpButton = CheatButtonChild(*root, "Add25PercentXp", "+25%", {-250, 35});
  cheat->_resetQuestButton = CheatButtonChild(*root, "ResetQuest", "Reset", {-250, -35});
}

void AddQuestScreenCheats(GameObject& screen) {
  GameObject* root = EnabledCheat(screen, kQuestsCheat);
  auto* cheat = root->AddComponent<QuestsMainCheat>();
  // The pair sits side by side at the same height, 160 to either side of the centre.
  cheat->_set5SecondsToTheEnd = CheatButtonChild(*root, "Set5SecondsToTheEnd", "End in 5 s", {-160, -330});
  cheat->_resetAllQuests = CheatButtonChild(*root, "ResetAllQuests", "Reset all", {160, -330});
}

void AddGearDrawer(GameObject& screen) {
  // Used for the drawer and its viewport alike, so the scrolling area covers the drawer exactly.
  constexpr engine::Vector2 kSize{160, 1200};
  GameObject* root = Child(screen, "GearDrawer", kSize);
  root->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
  GameObject* viewport = Child(*root, "Viewport", kSize);
  engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(*viewport, {kSize.x, kSize.y});
  auto* list = scroll->content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  list->spacing = 10;
  // The component goes on the screen, not on the sliding root, so it does not depend on the
  // drawer's own object being active.
  auto* drawer = screen.AddComponent<GearShopCheat>();
  drawer->_root = &TemplateParts::RectOf(*root);
  // The two positions differ by 160, the drawer's width, so opening moves it by exactly its own
  // width. With a centred pivot and anchor on a 1080-wide screen, closed spans -700 to -540, just
  // beyond the left edge, and open spans -540 to -380.
  drawer->_closePosition = {-620, 0};
  drawer->_openPosition = {-460, 0};
  // Starts closed, in line with the position set above.
  drawer->_root->SetAnchoredPosition(drawer->_closePosition);
  drawer->_scrollRect = scroll;
  drawer->_slotPrefab = TemplateParts::UiPrefab("GearSlotCheat", [](GameObject& slot) {
    TemplateParts::RectOf(slot).SetSizeDelta({140, 140});
    // The vertical list needs a preferred height for each slot. A slot is 140 wide in a drawer of
    // 160, which leaves 20 spare.
    slot.AddComponent<engine::LayoutElement>()->preferredHeightValue = 140;
    slot.AddComponent<GearSlotCheat>();
  });
  drawer->_button = CheatButtonChild(screen, "GearDrawerButton", "Gears", {-440, 700});
  // The button starts hidden and no CheatEnabler is attached here, so nothing in this function
  // makes it visible.
  drawer->_button->GetGameObject().SetActive(false);
}

CheatSettings Settings() {
  CheatSettings settings;
  // Each name becomes one switch in the settings tab and one preference key. The view bank stays
  // empty here, because its pointers must refer to the menu's own copy of the elements;
  // CheatMenu::InitCheats fills it.
  settings.Cheats = {kQuestsCheat, "GearShopCheat", "LevelPicker", "CombatBench"};
  settings.CheatVisualElements = ViewKinds();
  return settings;
}

GameObject* BuildOverlay(engine::Transform& parent) {
  using TemplateParts::ButtonChild;
  GameObject* overlay = GameObject::CreateWith<engine::RectTransform>("CheatOverlay", &parent);
  // Switched off before anything is added. CheatMenu::Awake reads the fields assigned at the end
  // of this function, so it must not run before they are set. CheatManager later turns the overlay
  // on through UIManager.
  overlay->SetActive(false);
  // Placed on the overlay, outside the menu object, so it remains available while the menu is
  // hidden.
  engine::Button* open = ButtonChild(*overlay, "OpenCheatMenu");
  static_cast<engine::RectTransform&>(open->GetTransform()).SetAnchoredPosition({-440, 860});
  TextChild(open->GetGameObject(), "Text")->SetText("Cheats");

  GameObject* menu = Child(*overlay, "Menu", {1080, 1920});
  // Made before the menu's other children, so that where siblings are drawn in order it lies
  // beneath them. It is as large as the menu, and the button added to it below closes the menu on
  // a tap outside the controls.
  GameObject* backdrop = Child(*menu, "Backdrop", {1080, 1920});
  backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  engine::Button* exit = ButtonChild(*menu, "Exit");
  static_cast<engine::RectTransform&>(exit->GetTransform()).SetAnchoredPosition({440, 860});
  TextChild(exit->GetGameObject(), "Text")->SetText("X");
  GameObject* tabs = Child(*menu, "Tabs", {1000, 100});
  tabs->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 20;
  engine::Button* cheatsTab = ButtonChild(*tabs, "CheatsTab");
  TextChild(cheatsTab->GetGameObject(), "Text")->SetText("Cheats");
  engine::Button* settingsTab = ButtonChild(*tabs, "SettingsTab");
  TextChild(settingsTab->GetGameObject(), "Text")->SetText("Settings");
  GameObject* cheats = Panel(*menu, "Cheats");
  GameObject* switches = Panel(*menu, "Settings");

  // Lives on the overlay instead of the menu object, because HideWindow switches the menu object
  // off and the component must still hear the open button.
  auto* cheatMenu = overlay->AddComponent<CheatMenu>();
  cheatMenu->_cheatSettings = Settings();
  cheatMenu->_root = menu;
  cheatMenu->_openCheatMenuButton = open;
  cheatMenu->_exitButton = exit;
  cheatMenu->_backdrop = backdrop->AddComponent<engine::Button>();
  // Order matters: CheatMenu::Init selects the first entry, so the menu starts on the cheats tab.
  cheatMenu->_tabs = {{cheatsTab, cheats}, {settingsTab, switches}};
  cheatMenu->_cheatModulesRoot = &cheats->GetTransform();
  cheatMenu->_cheatModuleWindow = PageTemplate();
  cheatMenu->_settingsRoot = &switches->GetTransform();
  cheatMenu->_settingsTogglePrefab = SettingsSwitchTemplate();
  // Both pickers are children of the menu, added after the tab panels, so hiding the menu hides
  // them too.
  cheatMenu->editorMenuLevelSelection = LevelIndexPicker(*menu);
  cheatMenu->editorMenuPreciseLevelSelection = ChapterPicker(*menu);
  return overlay;
}

}  // namespace Cheats::CheatTemplates
