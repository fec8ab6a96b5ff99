#pragma once
// The settings popup's own sections (sliders, language, support, community,
// restore) and the language popup's template.
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

class UISettingsMenuController;

namespace SettingsTemplates {

// The community's invite page.
inline constexpr const char* kCommunityLink = "https://discord.gg/brassmoor";

void AddSections(engine::GameObject& root, UISettingsMenuController& settings);
PopupTemplate LanguagePopup();

}  // namespace SettingsTemplates
