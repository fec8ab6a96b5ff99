#pragma once
// The game's scenes in build order: 0 is the first scene, which holds the
// context; 1 is "MainScene".

namespace Boot {
void RegisterBuildList();
}  // namespace Boot
