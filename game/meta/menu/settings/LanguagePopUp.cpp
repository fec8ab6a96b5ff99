/*
 * Lets the player pick another language and applies it after a confirmation. Open builds one
 * button per language on its first call; a press stores the code and opens the confirmation, whose
 * answer either applies or clears it. Applying saves the code, forces the language, closes the
 * popup and the settings menu, and then asks for the scene change.
 */
#include "game/meta/menu/settings/LanguagePopUp.h"

#include "engine/io/Preferences.h"
#include "game/core/localization/Localization.h"
#include "game/core/scenes/ISceneTransitions.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/ui/screens/PopupSystem.h"

namespace Localization = Orvane::Distribution::Localization;

void LanguageSelectionButton::Initialize(const std::string& label, std::function<void()> onClick) {
  if (_languageText) _languageText->SetText(label);
  _onClick = std::move(onClick);
  if (_button) {
    _click = _button->onClick.Subscribe([this] {
      if (_onClick) _onClick();
    });
    _button->SetInteractable(true);
  }
}

void LanguageSelectionButton::SetIsInteractable(bool interactable) {
  if (_button) _button->SetInteractable(interactable);
}

// May be called again on the same popup: the settings menu and the close handler are replaced,
// while the language buttons are built only once.
void LanguagePopUp::Open(UISettingsMenuController* settingsMenu) {
  _settingsMenu = settingsMenu;
  Initialize();
  if (_closeButton) _closeClick = _closeButton->onClick.Subscribe([this] { Close(); });
}

void LanguagePopUp::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  std::string current = Localization::ForcedLanguage();
  // The forced language has precedence; the saved preference is read only when none is forced. If
  // neither matches a listed code, every button stays pressable.
  if (current.empty()) current = engine::Preferences::GetString(kLanguageKey);
  if (!_contentRoot || !_languageSelectionButtonPrefab) return;
  for (const std::string& code : Localization::LanguageCodes()) {
    auto* button =
        engine::Instantiate<LanguageSelectionButton>(_languageSelectionButtonPrefab, &_contentRoot->GetTransform());
    if (!button) continue;
    button->Initialize(Localization::GetTranslation("langName", code), [this, code] { OnLanguageButtonClicked(code); });
    // Has to follow the button's Initialize, which makes it interactable again.
    button->SetIsInteractable(code != current);
    _buttons.emplace_back(button);
  }
}

void LanguagePopUp::OnLanguageButtonClicked(const std::string& code) {
  _selectedLanguage = code;
  // The confirmation is a popup of its own and may outlast this one, so each callback checks the
  // reference before using it.
  engine::Ref<LanguagePopUp> self = this;
  Popup::New<ConfirmationPopup>().OnOpen([self](ConfirmationPopup* confirmation) {
    if (!self) return;
    confirmation->Init(Localization::GetTranslation("changeDesc"), Localization::GetTranslation("l_confirm"),
                       [self] {
                         if (self) self->OnConfirmButtonClicked();
                       },
                       Localization::GetTranslation("l_cancel"), [self] {
                         if (self) self->OnCancelButtonClicked();
                       });
  });
}

void LanguagePopUp::OnConfirmButtonClicked() {
  // The confirmation closes itself after this, selection or not.
  if (!_selectedLanguage) return;
  // The choice is written to storage and forced before the scene change, so the reloaded scene
  // starts with the new language. Without a transition service the choice still holds, but nothing
  // reloads.
  engine::Preferences::SetString(kLanguageKey, *_selectedLanguage);
  engine::Preferences::Save();
  Localization::SetForcedLanguage(*_selectedLanguage);
  Close();
  if (_settingsMenu) _settingsMenu->OnExitButtonPressed();
  if (ISceneTransitions* transitions = ISceneTransitions::Find())
    transitions->TransitionScene(0, 0.5f, engine::LoadSceneMode::Single, nullptr, true, nullptr);
}

// Dropping the code makes a confirm without a new pick do nothing.
void LanguagePopUp::OnCancelButtonClicked() { _selectedLanguage.reset(); }
