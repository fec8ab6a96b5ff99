#include "game/app/boot/BuildList.h"

#include "engine/scene/SceneManager.h"
#include "game/app/context/BrassmoorContext.h"

namespace Boot {

void RegisterBuildList() {
  engine::SceneManager::SetBuildList({
      {"Boot",
       [] {
         engine::GameObject* context = engine::GameObject::Create("GameContext");
         context->AddComponent<BrassmoorContext>();
       }},
      {"MainScene", [] {}},
  });
}

}  // namespace Boot
