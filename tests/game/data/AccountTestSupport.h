/*
 * Builds by hand the object tree that a scene would otherwise supply, so that account popups can
 * open in a test. The UI manager, popup system and account screens sit on one canvas object, with
 * the popup root and its backdrop beneath it. Popups opened later are looked up in the dictionary
 * filled here from the account templates.
 */
#pragma once
// A live popup system holding the account flows' popup templates, for tests
// that click through the account screens.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/menu/account/AccountPopupTemplates.h"
#include "game/meta/menu/account/CloudSaveAccountDisplay.h"
#include "game/meta/menu/account/MenuAccountScreens.h"
#include "game/ui/screens/PopupSystem.h"

namespace data_testing {

inline PopupSystem* BuildAccountUi() {
  using engine::GameObject;
  GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UIManager");
  ui->AddComponent<engine::Canvas>();
  auto* manager = ui->AddComponent<UIManager>();
  auto* system = ui->AddComponent<PopupSystem>();
  manager->_popupSystem = system;
  ui->AddComponent<MenuAccountScreens>();
  GameObject* root = GameObject::CreateWith<engine::RectTransform>("Popups", &ui->GetTransform());
  // The cast holds because "Popups" was created with a RectTransform as its transform.
  system->_root = static_cast<engine::RectTransform*>(&root->GetTransform());
  GameObject* backdrop = GameObject::CreateWith<engine::RectTransform>("Backdrop", &root->GetTransform());
  backdrop->AddComponent<engine::Image>();
  system->_backdrop = backdrop->AddComponent<engine::Button>();
  system->ResetBackdrop();
  auto dictionary = std::make_shared<PopupDictionnarySO>();
  dictionary->Popups = AccountPopupTemplates::All();
  system->_popupDictionnary = dictionary;
  return system;
}

// The texts of a column's shown rows.
inline std::vector<std::string> ShownRows(const CloudSaveAccountDisplay& display) {
  // Null and hidden rows are skipped, so the result can be shorter than Visuals: three rows with
  // one shown give one text.
  std::vector<std::string> rows;
  for (const auto& visual : display.Visuals)
    if (visual && visual->GetGameObject().ActiveSelf()) rows.push_back(visual->Text->GetText());
  return rows;
}

}  // namespace data_testing
