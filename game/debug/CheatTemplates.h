#pragma once
// The cheat menu's authored parts: one template per view kind, the page and
// the settings switch, the scene cheats' names, and the overlay the UI root
// shows while the tester gate is open: a button that opens the menu, and the
// menu (backdrop, exit, a "Cheats" tab with one page per module and a
// "Settings" tab with the switches). Built only with the debug tools.
#include "engine/core/Object.h"
#include "game/debug/CheatSettings.h"

class QuestItem;

namespace Cheats::CheatTemplates {

// The settings of the game's menu: every view kind and the scene cheats.
CheatSettings Settings();
// The quest cheats' buttons, shown by an enabler of "QuestsCheat": on a quest
// row (a quarter of the goal, reset) and on a quest screen (every period ends
// in 5 s, reset all quests).
void AddQuestRowCheats(engine::GameObject& row, QuestItem& item);
void AddQuestScreenCheats(engine::GameObject& screen);
// The drawer of every gear on the battle UI: its button shows once the
// tester gate opens.
void AddGearDrawer(engine::GameObject& screen);
// The overlay under `parent`, inactive: its menu is built when it is first
// shown. The UI root's cheat overlay.
engine::GameObject* BuildOverlay(engine::Transform& parent);

}  // namespace Cheats::CheatTemplates
