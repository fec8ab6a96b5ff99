#pragma once
// The quests' templates: the popup with its two screens, a quest row, the
// progress toast, and the menu's quests button with its lock and badge.
#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace QuestTemplates {

inline constexpr const char* kToastPath = "Views/Quests/QuestNotification";

// Registers the toast under kToastPath.
void RegisterAll();
PopupTemplate Popup();
engine::Prefab Row();
// The quests button under the missions lock, with the quests badge.
void AddOpener(engine::GameObject& parent, engine::Vector2 position);

}  // namespace QuestTemplates
