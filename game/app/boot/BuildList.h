#pragma once
// The game's scenes in build order: 0 is the first scene, which holds the
// context; 1 is "MainScene".
#include <functional>

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

class BrassmoorContext;

namespace Boot {
void RegisterBuildList();

// The first scene's objects around the context component that `addContext`
// puts on the context's object (a test adds a derived context).
void BuildBootScene(const std::function<BrassmoorContext*(engine::GameObject&)>& addContext);
void BuildMainScene();
// The update prompt: scaled graphics with an OK and a close button.
engine::Prefab AppUpdatePopupTemplate();
// The transition curtain's animation: "Active" moves it from hidden to shown and back.
std::shared_ptr<const engine::AnimatorController> CurtainController();
}  // namespace Boot
