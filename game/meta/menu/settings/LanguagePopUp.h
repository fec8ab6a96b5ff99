#pragma once
// The language choice of the settings popup: one button per language of the
// localisation set, labelled in its own language; the language in use cannot
// be picked. A pick asks for confirmation, then the choice is kept in the
// preferences, forced at once and the main scene reloads, so that every text
// is translated again.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class UISettingsMenuController;

class LanguageSelectionButton final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _languageText;
  engine::Ref<engine::Button> _button;

  void Initialize(const std::string& label, std::function<void()> onClick);
  void SetIsInteractable(bool interactable);

 private:
  std::function<void()> _onClick;
  engine::Subscription _click;
};

class LanguagePopUp final : public Popup {
 public:
  static constexpr const char* kLanguageKey = "Language";

  // Set by the template.
  engine::Ref<engine::GameObject> _contentRoot;
  engine::Prefab _languageSelectionButtonPrefab;
  engine::Ref<engine::Button> _closeButton;

  void Open(UISettingsMenuController* settingsMenu);
  void OnLanguageButtonClicked(const std::string& code);
  void OnConfirmButtonClicked();
  void OnCancelButtonClicked();

  const std::vector<engine::Ref<LanguageSelectionButton>>& Buttons() const { return _buttons; }
  const std::optional<std::string>& SelectedLanguage() const { return _selectedLanguage; }

 private:
  void Initialize();

  bool _isInitialized = false;
  std::optional<std::string> _selectedLanguage;
  engine::Ref<UISettingsMenuController> _settingsMenu;
  std::vector<engine::Ref<LanguageSelectionButton>> _buttons;
  engine::Subscription _closeClick;
};
