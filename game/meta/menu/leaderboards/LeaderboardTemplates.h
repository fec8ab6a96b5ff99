#pragma once
// The leaderboard popup's template and its list line.
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace LeaderboardTemplates {

engine::Prefab Line();
PopupTemplate Popup();

}  // namespace LeaderboardTemplates
