#pragma once
// The boss mode's screen and popup templates, registered by resource path.
#include <vector>

#include "engine/core/Templates.h"

class PopupDictionnarySO;

namespace BossViewTemplates {
// Registers every template once per process (again after an engine reset).
void RegisterAll();
// The boss screens, for the UI root's screen system.
const engine::Prefab* BattleScreen();
const engine::Prefab* SelectionScreen();
void AddPopups(PopupDictionnarySO& dictionary);
}  // namespace BossViewTemplates
