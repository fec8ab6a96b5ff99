#pragma once
// The game's scenes in build order: 0 is the first scene, which holds the
// context; 1 is "MainScene".
#include <functional>

#include "engine/core/Object.h"

class BrassmoorContext;

namespace Boot {
void RegisterBuildList();

// The first scene's objects around the context component that `addContext`
// puts on the context's object (a test adds a derived context).
void BuildBootScene(const std::function<BrassmoorContext*(engine::GameObject&)>& addContext);
void BuildMainScene();
}  // namespace Boot
